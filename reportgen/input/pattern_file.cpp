#include "reportgen/input/pattern_file.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/line_stretches.h"
#include "platform/numbers.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/input/input_problems.h"

namespace reportgen {

namespace {

constexpr std::string_view kInputMarker = "# Patron de entrada ";
constexpr std::string_view kOutputUnitsLabel = "No. of output units : ";
constexpr std::string_view kPatternCountLabel = "No. of patterns : ";
constexpr size_t kHeaderBytes = 64 * 1024;

}  // namespace

namespace {

// Names waiting to be numbered, with the places of the image list (and of
// the remembered names) their numbers go to. The names are copied: the
// reader's lines do not outlive the next read.
struct NameBatch {
  std::string bytes;
  std::vector<size_t> ends;
  std::vector<size_t> listPlaces;
  std::vector<size_t> rememberedPlaces;
  std::vector<std::string_view> names;
  std::vector<ImageId> numbers;
};

constexpr size_t kBatchSize = 64;

void numberBatch(NameBatch& batch, ImageCatalog& catalog, ImageList& list, RememberedNames* next) {
  if (batch.ends.empty()) return;
  batch.names.clear();
  size_t start = 0;
  for (size_t end : batch.ends) {
    batch.names.push_back(std::string_view(batch.bytes).substr(start, end - start));
    start = end;
  }
  batch.numbers.clear();
  addNamesWithoutLinks(catalog, batch.names, batch.numbers);
  for (size_t i = 0; i < batch.numbers.size(); ++i) {
    list[batch.listPlaces[i]] = batch.numbers[i];
    if (next) next->images[batch.rememberedPlaces[i]] = batch.numbers[i];
  }
  batch.bytes.clear();
  batch.ends.clear();
  batch.listPlaces.clear();
  batch.rememberedPlaces.clear();
}

}  // namespace

namespace {

constexpr size_t kNamesPerChunk = 8192;

// The next line that holds the marker of a pattern's image name.
bool nextMarkedLine(platform::LineReader& reader, std::string_view& line) {
  while (!reader.atEnd && platform::readLine(reader, line))
    if (line.find(kInputMarker) != std::string_view::npos) return true;
  return false;
}

// Appends the names of up to kNamesPerChunk marked lines to the (empty)
// chunk, stopping before a marked line that starts at or after `limit`.
// Returns false when the file (or the stretch) holds no further one.
bool scanNames(platform::LineReader& reader, NameChunk& chunk, ImageListReport& report,
               uint64_t limit = UINT64_MAX) {
  std::string_view line;
  while (chunk.ends.size() < kNamesPerChunk) {
    if (!nextMarkedLine(reader, line)) return false;
    if (limit != UINT64_MAX && platform::sourceOffset(reader, line.data()) >= limit) return false;
    ++report.names;
    size_t open = line.find('"');
    std::string_view name;
    if (open == std::string_view::npos) {
      ++report.unquoted;
    } else {
      name = line.substr(open + 1);
      size_t close = name.find('"');
      if (close == std::string_view::npos)
        ++report.unquoted;
      else
        name = name.substr(0, close);
    }
    chunk.bytes.append(name.data(), name.size());
    chunk.ends.push_back(static_cast<uint32_t>(chunk.bytes.size()));
  }
  return true;
}

// Numbers the names of a file's chunks in order, with the names of the
// last reading at hand (see numberImageNames).
struct NameNumbering {
  ImageCatalog& catalog;
  ImageList& list;
  RememberedNames* remembered;
  // While every name so far stood at its remembered place, the names to
  // remember next are the remembered ones' beginning: they are copied only
  // at the first difference, which most readings never meet.
  RememberedNames next;
  bool unchanged;
  NameBatch batch;
  size_t place = 0;
};

// Whether name `place` of this reading is the remembered name there.
bool atItsPlace(const RememberedNames* remembered, size_t place, std::string_view name) {
  if (!remembered || place >= remembered->images.size()) return false;
  const size_t start = place == 0 ? 0 : remembered->ends[place - 1];
  return std::string_view(remembered->bytes).substr(start, remembered->ends[place] - start) == name;
}

void copyRemembered(NameNumbering& n, size_t count) {
  const RememberedNames& remembered = *n.remembered;
  RememberedNames& next = n.next;
  // Room for as much as last time at once.
  next.bytes.reserve(remembered.bytes.size());
  next.ends.reserve(remembered.ends.size());
  next.images.reserve(remembered.images.size());
  next.bytes.assign(remembered.bytes, 0, count == 0 ? 0 : remembered.ends[count - 1]);
  next.ends.assign(remembered.ends.begin(),
                   remembered.ends.begin() + static_cast<std::ptrdiff_t>(count));
  next.images.assign(remembered.images.begin(),
                     remembered.images.begin() + static_cast<std::ptrdiff_t>(count));
  n.unchanged = false;
}

void numberChunk(NameNumbering& n, const NameChunk& chunk) {
  RememberedNames* const remembered = n.remembered;
  const std::string_view bytes = chunk.bytes;
  size_t from = 0;
  for (const uint32_t end : chunk.ends) {
    const std::string_view name = bytes.substr(from, end - from);
    from = end;
    // The same name at the same place as last time: the same number.
    const ImageId image =
        remembered && atItsPlace(remembered, n.place, name) ? remembered->images[n.place] : -1;
    if (image < 0) {
      // Numbered with the batch; names are numbered in the order read.
      n.batch.bytes.append(name.data(), name.size());
      n.batch.ends.push_back(n.batch.bytes.size());
      n.batch.listPlaces.push_back(n.list.size());
      n.batch.rememberedPlaces.push_back(n.place);
    }
    n.list.push_back(image);
    if (remembered) {
      if (n.unchanged && image < 0) copyRemembered(n, n.place);
      if (!n.unchanged) {
        n.next.bytes.append(name.data(), name.size());
        n.next.ends.push_back(n.next.bytes.size());
        n.next.images.push_back(image);
      }
      ++n.place;
    }
    if (n.batch.ends.size() == kBatchSize)
      numberBatch(n.batch, n.catalog, n.list, remembered ? &n.next : nullptr);
  }
}

// What the names of this reading leave to remember next; `changed` false
// when that is what was remembered already.
void finishNumbering(NameNumbering& n, bool& changed) {
  numberBatch(n.batch, n.catalog, n.list, n.remembered ? &n.next : nullptr);
  changed = false;
  if (n.remembered) {
    // Fewer names than last time, all in their places: the beginning stays.
    if (n.unchanged && n.place < n.remembered->images.size()) copyRemembered(n, n.place);
    changed = !n.unchanged;
  }
}

// The links of the names of a reading, in order, a batch at a time: -1
// for a name at its remembered place, whose link is known.
void numberLinks(const ScannedNames& scanned, ImageCatalog& catalog,
                 const RememberedNames* remembered, std::vector<LinkId>& linkAt) {
  std::vector<std::string_view> batch;
  std::vector<size_t> places;
  std::vector<LinkId> numbers;
  auto flush = [&] {
    numbers.clear();
    addLinksOfNames(catalog, batch, numbers);
    for (size_t i = 0; i < numbers.size(); ++i) linkAt[places[i]] = numbers[i];
    batch.clear();
    places.clear();
  };
  size_t place = 0;
  for (const NameChunk& chunk : scanned.chunks) {
    const std::string_view bytes = chunk.bytes;
    size_t from = 0;
    for (const uint32_t end : chunk.ends) {
      const std::string_view name = bytes.substr(from, end - from);
      from = end;
      linkAt.push_back(-1);
      if (!atItsPlace(remembered, place, name)) {
        batch.push_back(name);
        places.push_back(place);
        if (batch.size() == kBatchSize) flush();
      }
      ++place;
    }
  }
  flush();
}

// Stretches of this size at least are worth a job of their own.
constexpr uint64_t kStretchBytes = uint64_t{8} << 20;
constexpr uint64_t kMostStretches = 8;

}  // namespace

// A chunk at a time.
void scanImageNamesFrom(platform::LineReader& reader, ScannedNames& scanned, uint64_t limit) {
  for (bool more = true; more;) {
    NameChunk chunk;
    more = scanNames(reader, chunk, scanned.report, limit);
    if (!chunk.ends.empty()) scanned.chunks.push_back(std::move(chunk));
  }
  scanned.report.readError = scanned.report.readError || reader.readError;
}

ScannedNames scanImageNames(const std::string& path) {
  ScannedNames scanned;
  platform::LineReader reader;
  errno = 0;
  platform::openLineReader(reader, path);
  scanned.report.opened = reader.opened;
  scanned.report.openError = platform::lastErrorCode();
  const std::vector<uint64_t> starts = platform::lineStretches(
      reader.opened ? platform::fileSize(path) : 0, kStretchBytes, kMostStretches);
  if (starts.size() == 1) {
    scanImageNamesFrom(reader, scanned);
    platform::closeLineReader(reader);
    return scanned;
  }
  platform::closeLineReader(reader);
  // Each stretch takes the marked lines that start in it: lines never
  // span two, so the names are those of one reading, in order.
  std::vector<ScannedNames> stretches(starts.size());
  std::vector<platform::Job> jobs;
  for (size_t k = 0; k < starts.size(); ++k) {
    const uint64_t from = starts[k];
    const uint64_t limit = k + 1 < starts.size() ? starts[k + 1] : UINT64_MAX;
    ScannedNames& stretch = stretches[k];
    jobs.push_back({[&path, &stretch, from, limit] {
                      platform::LineReader reader;
                      if (!platform::openLineReaderAtLine(reader, path, from)) {
                        stretch.report.readError = true;
                        return true;
                      }
                      if (!reader.atEnd) scanImageNamesFrom(reader, stretch, limit);
                      stretch.report.readError = stretch.report.readError || reader.readError;
                      platform::closeLineReader(reader);
                      return true;
                    },
                    std::string()});
  }
  platform::runJobs(std::move(jobs));
  for (ScannedNames& stretch : stretches) {
    for (NameChunk& chunk : stretch.chunks) scanned.chunks.push_back(std::move(chunk));
    scanned.report.names += stretch.report.names;
    scanned.report.unquoted += stretch.report.unquoted;
    scanned.report.readError = scanned.report.readError || stretch.report.readError;
  }
  return scanned;
}

void numberImageNames(const ScannedNames& scanned, ImageCatalog& catalog, ImageList& list,
                      RememberedNames* remembered) {
  const size_t base = list.size();
  NameNumbering numbering{catalog, list, remembered, {}, remembered != nullptr, {}, 0};
  bool changed = false;
  std::vector<LinkId> linkAt;
  // The names and their links are numbered side by side: each touches its
  // own part of the catalog, and both read the remembered names only.
  std::vector<platform::Job> jobs;
  jobs.push_back({[&] {
                    for (const NameChunk& chunk : scanned.chunks) numberChunk(numbering, chunk);
                    finishNumbering(numbering, changed);
                    return true;
                  },
                  std::string()});
  jobs.push_back({[&] {
                    numberLinks(scanned, catalog, remembered, linkAt);
                    return true;
                  },
                  std::string()});
  platform::runJobs(std::move(jobs));
  for (size_t p = 0; p < linkAt.size(); ++p)
    if (linkAt[p] >= 0) joinImageLink(catalog, list[base + p], linkAt[p]);
  if (changed) *remembered = std::move(numbering.next);
}

void printImageListProblems(const std::string& path, const ImageListReport& report) {
  reportInputProblems(path, report.opened, report.openError, report.readError);
  if (report.unquoted > 0) {
    platform::printErrorLine("reportgen: " + path + ": " + std::to_string(report.unquoted) +
                             " of " + std::to_string(report.names) +
                             " image names not enclosed in two double quotes (taken as the rest "
                             "of the line)");
  }
}

OutputUnitCount readOutputUnitCount(platform::LineReader& reader) {
  OutputUnitCount result;
  std::string_view line;
  while (!reader.atEnd) {
    if (!platform::readLine(reader, line)) break;
    if (line.find(kOutputUnitsLabel) == std::string_view::npos) continue;
    // The label is expected at the start of the line: whatever the first
    // 22 characters are, they are dropped.
    result.found = true;
    result.count = platform::parseInt(line.substr(kOutputUnitsLabel.size()));
    break;
  }
  return result;
}

int64_t readPatternCount(const std::string& path) {
  std::FILE* file = platform::openFileForReading(path);
  if (!file) return -1;
  std::string head(kHeaderBytes, '\0');
  head.resize(std::fread(head.data(), 1, head.size(), file));
  std::fclose(file);
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, head);
  std::string_view line;
  while (!reader.atEnd && platform::readLine(reader, line)) {
    const size_t at = line.find(kPatternCountLabel);
    if (at != std::string_view::npos) {
      const int32_t count = platform::parseInt(line.substr(at + kPatternCountLabel.size()));
      return count >= 0 ? count : -1;
    }
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    const char c = line[first];
    if (c == '#' || (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') break;
  }
  return -1;
}

MatrixSizeProblem makeConfusionMatrix(const std::string& path, ConfusionMatrix& matrix,
                                      std::string& problemText) {
  platform::LineReader reader;
  errno = 0;
  if (!platform::openLineReader(reader, path)) {
    problemText = "reportgen: cannot open " + path + ": " +
                  platform::errorText(platform::lastErrorCode()) +
                  "; the number of output units is unknown";
    return MatrixSizeProblem::CannotOpen;
  }
  const OutputUnitCount units = readOutputUnitCount(reader);
  platform::closeLineReader(reader);
  if (!units.found) {
    problemText = "reportgen: " + path + " has no line \"" + std::string(kOutputUnitsLabel) +
                  "\"; the number of output units is unknown";
    return MatrixSizeProblem::NoCountLine;
  }
  if (units.count < 1) {
    problemText = "reportgen: " + path + " gives " + std::to_string(units.count) +
                  " output units; at least 1 is needed";
    return MatrixSizeProblem::CountBelowOne;
  }
  if (units.count > kMaxOutputUnits) {
    problemText = "reportgen: " + path + " gives " + std::to_string(units.count) +
                  " output units; at most " + std::to_string(kMaxOutputUnits) + " can be reported";
    return MatrixSizeProblem::CountTooLarge;
  }
  const size_t n = static_cast<size_t>(units.count);
  matrix.assign(n, std::vector<int32_t>(n, 0));
  problemText.clear();
  return MatrixSizeProblem::None;
}

}  // namespace reportgen
