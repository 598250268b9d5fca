// Fuzzes the result-file reader with its class decoding. The first byte
// picks the matrix size (1 to 32 classes, so wrapped lists of 11 and more
// values are read too) and the second how many image names the matching
// pattern file had; the rest is the result file. Every block must come out
// as a plain reader without any fast path reads it.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_reader.h"
#include "platform/numbers.h"
#include "reportgen/image_catalog.h"
#include "reportgen/result_file.h"

namespace {

// Each token between blanks and tabs takes a position and competes with its
// parseDouble value, compared in double against the best so far as a float.
struct ReferenceDecoder {
  float best = 0.0f;
  int32_t result = -1;
  int32_t values = 0;
};

int32_t referenceAddLine(ReferenceDecoder& decoder, std::string_view line) {
  int32_t taken = 0;
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    const double value = platform::parseDouble(line.substr(start, at - start));
    if (value > static_cast<double>(decoder.best)) {
      decoder.best = value >= 0x1.ffffffp127               ? HUGE_VALF
                     : value > static_cast<double>(FLT_MAX) ? FLT_MAX
                                                            : static_cast<float>(value);
      decoder.result = decoder.values;
    }
    ++decoder.values;
    ++taken;
  }
  return taken;
}

// Lines cut at LF with a CR before it dropped, getline's end-of-input flag,
// and one line of room to put back.
struct ReferenceLines {
  std::vector<std::string_view> lines;
  bool lastUnended = false;
  size_t next = 0;
  bool atEnd = false;
};

bool referenceRead(ReferenceLines& lines, std::string_view& line) {
  line = std::string_view();
  if (lines.next == lines.lines.size()) {
    lines.atEnd = true;
    return false;
  }
  line = lines.lines[lines.next++];
  if (lines.next == lines.lines.size() && lines.lastUnended) lines.atEnd = true;
  return true;
}

bool holdsMark(std::string_view line) { return line.find('#') != std::string_view::npos; }

// A list goes on while it is short, its last line held exactly 10 values and
// no '#', and the next line is non-empty without '#' (else that line goes
// back).
int32_t referenceList(ReferenceLines& lines, int32_t n, std::string_view& line) {
  ReferenceDecoder decoder;
  referenceRead(lines, line);
  int32_t onLine = referenceAddLine(decoder, line);
  while (decoder.values < n && onLine == 10 && !holdsMark(line) && !lines.atEnd) {
    std::string_view next;
    if (!referenceRead(lines, next)) break;
    if (next.empty() || holdsMark(next)) {
      --lines.next;
      break;
    }
    onLine = referenceAddLine(decoder, next);
    line = next;
  }
  return decoder.result;
}

struct Block {
  int32_t pattern, target, output;
};

std::vector<Block> referenceBlocks(std::string_view text, int32_t n) {
  ReferenceLines lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.lines.push_back(text.substr(start));
      lines.lastUnended = true;
      break;
    }
    size_t length = lf - start;
    if (length > 0 && text[lf - 1] == '\r') --length;
    lines.lines.push_back(text.substr(start, length));
    start = lf + 1;
  }
  std::vector<Block> blocks;
  std::string_view line;
  referenceRead(lines, line);
  while (!lines.atEnd) {
    while (!holdsMark(line) && !lines.atEnd) referenceRead(lines, line);
    if (lines.atEnd) break;
    const size_t dot = line.find('.', 1);
    const int32_t pattern = dot != std::string_view::npos
                                ? platform::parseInt(line.substr(1, dot - 1))
                                : platform::parseInt(line.substr(line.find('#') + 1));
    const int32_t target = referenceList(lines, n, line);
    const int32_t output = referenceList(lines, n, line);
    blocks.push_back({pattern, target, output});
  }
  return blocks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t n = 1 + data[0] % 32;
  const size_t names = data[1];
  std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

  reportgen::ConfusionMatrix matrix(n, std::vector<int32_t>(n, 0));
  reportgen::ImageCatalog catalog = reportgen::makeImageCatalog("");
  reportgen::ImageList images;
  for (size_t i = 0; i < names; ++i)
    images.push_back(reportgen::addImageName(catalog, "img" + std::to_string(i)));
  reportgen::PatternOutcomes outcomes;
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, bytes);
  reportgen::ResultFileReport report =
      reportgen::readResultFile(reader, matrix, outcomes, images);

  if (matrix.size() != n) std::abort();
  int64_t counted = 0;
  for (const auto& row : matrix) {
    if (row.size() != n) std::abort();
    for (int32_t c : row) {
      if (c < 0) std::abort();
      counted += c;
    }
  }
  // Every block is counted at most once, in the matrix and in the list.
  if (counted > report.blocks) std::abort();
  if (static_cast<int64_t>(outcomes.size()) > report.blocks) std::abort();
  for (const reportgen::PatternOutcome& o : outcomes) {
    if (o.target < 0 || o.target >= static_cast<int32_t>(n)) std::abort();
    // An output class beyond the matrix is kept as a wrong answer.
    if (o.output < -1) std::abort();
    if (o.patternNumber < 1 || o.patternNumber > static_cast<int32_t>(names)) std::abort();
  }
  (void)reportgen::describeIrregularities(".\\res\\fuzz.res", report);

  // The same blocks, counts and outcomes as the plain reader.
  const int32_t units = static_cast<int32_t>(n);
  const std::vector<Block> blocks = referenceBlocks(bytes, units);
  if (report.blocks != static_cast<int64_t>(blocks.size())) std::abort();
  reportgen::ConfusionMatrix expected(n, std::vector<int32_t>(n, 0));
  size_t next = 0;
  for (const Block& b : blocks) {
    if (b.target < 0 || b.target >= units) continue;
    if (b.output >= 0 && b.output < units) ++expected[b.target][b.output];
    if (b.pattern < 1 || b.pattern > static_cast<int32_t>(names)) continue;
    if (next == outcomes.size()) std::abort();
    const reportgen::PatternOutcome& o = outcomes[next++];
    if (o.patternNumber != b.pattern || o.target != b.target || o.output != b.output)
      std::abort();
  }
  if (next != outcomes.size() || matrix != expected) std::abort();

  // Each line on its own through decodeClass: a position or -1.
  platform::openMemoryLineReader(reader, bytes);
  std::string_view line;
  while (platform::readLine(reader, line)) {
    int32_t c = reportgen::decodeClass(line);
    if (c < -1 || c > static_cast<int32_t>(line.size())) std::abort();
  }
  return 0;
}
