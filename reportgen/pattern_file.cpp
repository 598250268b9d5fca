#include "pattern_file.h"

#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "image_catalog.h"
#include "input_problems.h"
#include "platform/console.h"
#include "platform/console_segments.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/numbers.h"

namespace reportgen {

namespace {

constexpr std::string_view kInputMarker = "# Patron de entrada ";
constexpr std::string_view kOutputUnitsLabel = "No. of output units : ";
constexpr std::string_view kPatternsLabel = "No. of patterns : ";

// The pattern count the file's head declares, at most kMostExpected; 0 when
// its first block holds none. Only a hint for making room: a wrong count
// changes nothing but speed, and the bound keeps a false one cheap.
constexpr int32_t kMostExpected = 1 << 20;

size_t declaredPatternCount(const std::string& path) {
  std::FILE* file = platform::openFileForReading(path);
  if (!file) return 0;
  char head[4096];
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  const std::string_view text(head, got);
  const size_t at = text.find(kPatternsLabel);
  if (at == std::string_view::npos) return 0;
  std::string_view rest = text.substr(at + kPatternsLabel.size());
  rest = rest.substr(0, rest.find('\n'));
  const int32_t count = platform::parseInt(rest);
  if (count <= 0) return 0;
  return static_cast<size_t>(count < kMostExpected ? count : kMostExpected);
}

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
  addImageNames(catalog, batch.names, batch.numbers);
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

// Names as a pattern file gives them, a chunk at a time: finding them in
// the file and numbering them can go on side by side.
struct NameChunk {
  std::string bytes;
  std::vector<uint32_t> ends;  // name k ends at ends[k]
};

constexpr size_t kNamesPerChunk = 8192;

// Appends the names of up to kNamesPerChunk marked lines to the (empty)
// chunk. Returns false when the file holds no further marked line.
bool scanNames(platform::LineReader& reader, NameChunk& chunk, ImageListReport& report) {
  std::string_view line;
  while (chunk.ends.size() < kNamesPerChunk) {
    if (reader.atEnd || !platform::readLineHolding(reader, kInputMarker, line)) return false;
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
// last reading at hand (see readImageList).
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
    ImageId image = -1;
    if (remembered && n.place < remembered->images.size()) {
      const size_t start = n.place == 0 ? 0 : remembered->ends[n.place - 1];
      if (std::string_view(remembered->bytes).substr(start, remembered->ends[n.place] - start) ==
          name)
        image = remembered->images[n.place];
    }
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

void finishNumbering(NameNumbering& n) {
  numberBatch(n.batch, n.catalog, n.list, n.remembered ? &n.next : nullptr);
  if (n.remembered) {
    // Fewer names than last time, all in their places: the beginning stays.
    if (n.unchanged && n.place < n.remembered->images.size()) copyRemembered(n, n.place);
    if (!n.unchanged) *n.remembered = std::move(n.next);
  }
}

// Chunks on their way from the thread that finds the names to the one that
// numbers them; a few at most, handed back empty for reuse.
struct NamePipe {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<NameChunk> full;
  std::vector<NameChunk> empty;
  bool done = false;
};

constexpr size_t kChunksInFlight = 4;

void scanIntoPipe(platform::LineReader& reader, NamePipe& pipe, ImageListReport& report) {
  platform::keepConsoleQuiet();
  for (bool more = true; more;) {
    NameChunk chunk;
    {
      std::unique_lock<std::mutex> lock(pipe.mutex);
      pipe.changed.wait(lock, [&] { return pipe.full.size() < kChunksInFlight; });
      if (!pipe.empty.empty()) {
        chunk = std::move(pipe.empty.back());
        pipe.empty.pop_back();
      }
    }
    chunk.bytes.clear();
    chunk.ends.clear();
    more = scanNames(reader, chunk, report);
    std::lock_guard<std::mutex> lock(pipe.mutex);
    if (!chunk.ends.empty()) pipe.full.push_back(std::move(chunk));
    pipe.done = !more;
    pipe.changed.notify_all();
  }
}

// Below this many declared patterns a second thread costs more than it saves.
constexpr size_t kPipedFrom = 20000;

}  // namespace

ImageListReport readImageList(platform::LineReader& reader, ImageCatalog& catalog, ImageList& list,
                              RememberedNames* remembered) {
  NameNumbering numbering{catalog, list, remembered, {}, remembered != nullptr, {}, 0};
  ImageListReport report;
  report.opened = reader.opened;
  NameChunk chunk;
  for (bool more = true; more;) {
    chunk.bytes.clear();
    chunk.ends.clear();
    more = scanNames(reader, chunk, report);
    numberChunk(numbering, chunk);
  }
  finishNumbering(numbering);
  return report;
}

ImageListReport readImageListPiped(platform::LineReader& reader, ImageCatalog& catalog,
                                   ImageList& list, RememberedNames* remembered) {
  NameNumbering numbering{catalog, list, remembered, {}, remembered != nullptr, {}, 0};
  ImageListReport report;
  report.opened = reader.opened;
  NamePipe pipe;
  std::thread scanner;
  try {
    scanner = std::thread(scanIntoPipe, std::ref(reader), std::ref(pipe), std::ref(report));
  } catch (const std::system_error&) {
    return readImageList(reader, catalog, list, remembered);  // no thread to be had
  }
  for (;;) {
    NameChunk chunk;
    {
      std::unique_lock<std::mutex> lock(pipe.mutex);
      pipe.changed.wait(lock, [&] { return !pipe.full.empty() || pipe.done; });
      if (pipe.full.empty()) break;
      chunk = std::move(pipe.full.front());
      pipe.full.pop_front();
      pipe.changed.notify_all();
    }
    numberChunk(numbering, chunk);
    std::lock_guard<std::mutex> lock(pipe.mutex);
    pipe.empty.push_back(std::move(chunk));
  }
  scanner.join();
  finishNumbering(numbering);
  return report;
}

ImageListReport readImageList(const std::string& path, ImageCatalog& catalog, ImageList& list,
                              RememberedNames* remembered) {
  // Most pattern files bring their images to the catalog: room for them
  // at once spares growing its tables step by step.
  const size_t expected = declaredPatternCount(path);
  reserveImages(catalog, expected);
  platform::LineReader reader;
  errno = 0;
  platform::openLineReader(reader, path);
  const int error = platform::lastErrorCode();
  // Large files are read by a second thread while their names are numbered.
  const bool piped = expected >= kPipedFrom && platform::jobHelpers() > 0;
  // Their links are made by a third.
  if (piped) startLinkHelper(catalog);
  ImageListReport report = piped ? readImageListPiped(reader, catalog, list, remembered)
                                 : readImageList(reader, catalog, list, remembered);
  finishLinkHelper(catalog);
  report.openError = error;
  report.readError = reader.readError;
  platform::closeLineReader(reader);
  return report;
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
