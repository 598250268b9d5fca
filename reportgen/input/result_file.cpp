#include "reportgen/input/result_file.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/line_stretches.h"
#include "platform/numbers.h"
#include "platform/word_bytes.h"
#include "reportgen/input/input_problems.h"
#include "snnsfiles/tree_layout.h"

namespace reportgen {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool holdsHash(std::string_view line) { return line.find('#') != std::string_view::npos; }

// The simulator breaks a value list after every 10th value.
constexpr int32_t kValuesPerLine = 10;

// Lines of a result file with room to put one line back: joining wrapped
// value lists must look at a line before knowing whether it belongs to the
// list. A line goes back when a list that could go on meets an empty line
// or a mark instead; with 10 output units or fewer no list looks ahead.
struct ResultLines {
  platform::LineReader& reader;
  std::string pushed;
  bool hasPushed = false;
  uint64_t pushedAt = 0;  // where the pushed line lies in the source
};

// std::getline semantics; reader.atEnd tells whether the input ran out.
bool nextLine(ResultLines& lines, std::string_view& line) {
  if (lines.hasPushed) {
    lines.hasPushed = false;
    line = lines.pushed;
    return true;
  }
  return platform::readLine(lines.reader, line);
}

void putBack(ResultLines& lines, std::string_view line) {
  lines.pushedAt = platform::sourceOffset(lines.reader, line.data());
  lines.pushed.assign(line.data(), line.size());
  lines.hasPushed = true;
}

// Four "0" tokens in a row, the commonest 8 bytes of a wide value list, as
// platform::littleEndianWord reads them.
constexpr uint64_t kFourZeros = 0x2030203020302030;

// The line "0 0 0 0 0 0 0 0 0 0", compared as three words (the last one
// overlaps the second).
bool isTenZeros(std::string_view line) {
  constexpr size_t kLength = 2 * kValuesPerLine - 1;
  if (line.size() != kLength) return false;
  const char* bytes = line.data();
  return platform::littleEndianWord(bytes) == kFourZeros &&
         platform::littleEndianWord(bytes + 8) == kFourZeros &&
         platform::littleEndianWord(bytes + kLength - 8) == (kFourZeros >> 8 | uint64_t{'0'} << 56);
}

// The slot of position p (see HeldValues).
float* slotOf(HeldValues held, int32_t position) {
  return held.slots + std::min(position, held.last);
}

// Ten "0" values from `position` on.
void holdZeros(HeldValues held, int32_t position) {
  std::memset(slotOf(held, position), 0, kValuesPerLine * sizeof(float));
}

// Reads one value list that starts with the next line and decodes it. With
// n above 10, a list that is still short and whose last line held exactly
// 10 values goes on with the next line, if that is non-empty and no mark.
// `line` is left on the list's last line; it stays valid until the next
// read whenever it holds a '#' (no line is put back after such a line).
// `winning` is the best value as the decoder held it (0 without a winner),
// `taken` the number of values the list held; their values are left in
// `held`.
int32_t readValueList(ResultLines& lines, int32_t n, std::string_view& line, bool& lastHoldsHash,
                      float& winning, int32_t& taken, HeldValues held) {
  ClassDecoder decoder;
  nextLine(lines, line);
  int32_t onLine = kValuesPerLine;
  if (isTenZeros(line)) {
    holdZeros(held, 0);
    decoder.values = kValuesPerLine;
    lastHoldsHash = false;
  } else {
    scanClassLine(decoder.best, decoder.result, decoder.values, line, lastHoldsHash, held);
    onLine = decoder.values;
  }
  if (decoder.values >= n || onLine != kValuesPerLine || lastHoldsHash) {
    winning = decoder.best;
    taken = decoder.values;
    return decoder.result;
  }
  // The list's last line so far as its two parts, for the same reason as
  // above; `line` is set once at the end.
  float best = decoder.best;
  int32_t result = decoder.result;
  int32_t values = decoder.values;
  const char* lastData = line.data();
  size_t lastSize = line.size();
  while (values < n && onLine == kValuesPerLine && !lines.reader.atEnd) {
    std::string_view next;
    if (!nextLine(lines, next)) break;  // nothing more: the input has ended
    const char* const data = next.data();
    const size_t size = next.size();
    const std::string_view view(data, size);
    // Most lines of a wide list: ten "0" tokens take ten positions, none of
    // them wins, and the line holds no '#'.
    if (isTenZeros(view)) {
      holdZeros(held, values);
      values += kValuesPerLine;
      lastData = data;
      lastSize = size;
      continue;
    }
    if (size == 0) {
      putBack(lines, view);
      break;
    }
    // The line is decoded while it is searched for a '#'; a mark goes back
    // and leaves the list as it was.
    bool nextHoldsHash = false;
    float nextBest = best;
    int32_t nextResult = result;
    int32_t nextValues = values;
    scanClassLine(nextBest, nextResult, nextValues, view, nextHoldsHash, held);
    if (nextHoldsHash) {
      putBack(lines, view);
      break;
    }
    onLine = nextValues - values;
    best = nextBest;
    result = nextResult;
    values = nextValues;
    lastData = data;
    lastSize = size;
  }
  line = std::string_view(lastData, lastSize);
  winning = best;
  taken = values;
  return result;
}

// The nearest float to a value of 0 or more, rounded by hand beyond
// FLT_MAX, where the cast would be undefined: up to half a float step above
// FLT_MAX the nearest float is FLT_MAX, from there on (ties to even) it is
// infinity.
float nearestFloatOfMagnitude(double value) {
  constexpr double kHalfStepAboveMax = 0x1.ffffffp127;
  return value >= kHalfStepAboveMax             ? HUGE_VALF
         : value > static_cast<double>(FLT_MAX) ? FLT_MAX
                                                : static_cast<float>(value);
}

// The same for any value (parseDouble gives no NaN).
float nearestFloat(double value) {
  return value < 0 ? -nearestFloatOfMagnitude(-value) : nearestFloatOfMagnitude(value);
}

// Lets the value at `position` compete for the winning position.
void considerValue(float& best, int32_t& result, int32_t position, double value) {
  if (value > static_cast<double>(best)) {
    best = nearestFloatOfMagnitude(value);
    result = position;
  }
}

// The same for a value in [0, 10), as the fast paths give them, held as
// `rounded`, its float: the cast is exact to use there, and the value is
// taken without a branch that a random winner would mispredict. Rounding to
// float keeps the order, so the float of a value that beats best is at
// least best, that of any other one at most best, and the new best is the
// larger of the two either way.
void considerSmallValue(float& best, int32_t& result, int32_t position, double value,
                        float rounded) {
  const int32_t wins = -static_cast<int32_t>(value > static_cast<double>(best));
  result = (position & wins) | (result & ~wins);
  best = std::max(best, rounded);
}

// A token that no fast path took, from its first byte up to the next blank
// or the line's end.
struct OtherToken {
  const char* end;
  double value;  // what it competes with
  bool holdsHash;
};

OtherToken readOtherToken(const char* at, const char* end) {
  OtherToken token{at, 0.0, false};
  const char* const start = at;
  // Plain decimals, with a leading minus too (a tanh unit's values), are
  // converted while their end is found; any other token goes to the
  // general conversion. A value at or below 0 never wins (best starts at 0
  // and only grows), but it is held as it is.
  const bool minus = *at == '-';
  at += minus;
  const size_t plain = platform::parsePlainDecimalPrefix(
      std::string_view(at, static_cast<size_t>(end - at)), token.value);
  at += plain;
  if (plain == 0 || (at < end && !isBlank(*at))) {
    while (at < end && !isBlank(*at)) token.holdsHash |= *at++ == '#';
    token.value = platform::parseDouble(std::string_view(start, static_cast<size_t>(at - start)));
  } else if (minus) {
    token.value = -token.value;
  }
  token.end = at;
  return token;
}

// Text after the mark's first character up to the first "."; without a "."
// the digits after the "#" give the number.
int32_t patternNumberOf(std::string_view mark, bool& hadDot) {
  std::string_view rest = mark.substr(1);
  size_t dot = rest.find('.');
  hadDot = dot != std::string_view::npos;
  if (hadDot) return platform::parseInt(rest.substr(0, dot));
  return platform::parseInt(mark.substr(mark.find('#') + 1));
}

void appendCount(std::string& text, int64_t count, const char* what) {
  if (count == 0) return;
  if (text.back() != ':') text += ',';
  text += ' ';
  text += std::to_string(count);
  text += what;
}

// The first bytes of the text at `at` as platform::littleEndianWord reads
// them, zero bytes in place of those past `end`; never touches a byte
// outside the line [begin, end).
uint64_t wordAt(const char* begin, const char* at, const char* end) {
  const size_t remaining = static_cast<size_t>(end - at);
  if (remaining >= 8) return platform::littleEndianWord(at);
  // Near the end of a line: the line's last 8 bytes, shifted down so that
  // `at` comes first.
  if (end - begin >= 8) return platform::littleEndianWord(end - 8) >> (8 * (8 - remaining));
  uint64_t word = 0;
  for (size_t i = 0; i < remaining; ++i)
    word |= uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  return word;
}

}  // namespace

// Every byte that is no blank belongs to a token, and each token path below
// either knows its bytes (digits, points, "0 ") or looks at every one of
// them: so no '#' goes unseen.
void scanClassLine(float& bestSoFar, int32_t& resultSoFar, int32_t& valuesSoFar,
                   std::string_view line, bool& holdsHash, HeldValues held) {
  // The running state lives in locals: stores through the references would
  // have to be redone before every read of the line's bytes, which may
  // alias them.
  float best = bestSoFar;
  int32_t result = resultSoFar;
  int32_t values = valuesSoFar;
  bool hash = false;
  const char* const begin = line.data();
  const char* at = begin;
  const char* const end = at + line.size();
  for (;;) {
    while (at < end && isBlank(*at)) ++at;
    if (at == end) break;  // only blanks were left
    const uint64_t word = wordAt(begin, at, end);
    // "0 " pairs, up to four of them: a "0" token never wins (best starts
    // at 0), so only its position counts. A pair needs two real bytes (the
    // bytes past the line's end read as zero bytes), and the token after
    // the pairs starts right behind them.
    const uint64_t notZeros = word ^ kFourZeros;
    if ((notZeros & 0xFFFF) == 0) {
      const int32_t pairs =
          notZeros == 0 ? 4 : static_cast<int32_t>(platform::firstNonZeroByte(notZeros) / 2);
      // Four zeros whatever the count: the slots after the pairs are
      // written again by the tokens that follow.
      std::memset(slotOf(held, values), 0, 4 * sizeof(float));
      at += 2 * pairs;
      values += pairs;
      continue;
    }
    // A digit, a point, five decimals and a space: the simulator's commonest
    // token. The step to the next token is known without waiting for the
    // token's length, which keeps one token's work off the next one's path.
    double value = 0.0;
    if ((word >> 56) == ' ' && platform::parseFiveDecimalsWord(word, value)) {
      const float rounded = static_cast<float>(value);
      *slotOf(held, values) = rounded;
      considerSmallValue(best, result, values, value, rounded);
      at += 8;
      ++values;
      continue;
    }
    // One digit, or a digit, a point and up to five decimals: the
    // simulator's own values, "0" and "1" among them.
    const size_t length = platform::parseShortDecimalWord(word, value);
    if (length != 0 && (length == static_cast<size_t>(end - at) || isBlank(at[length]))) {
      const float rounded = static_cast<float>(value);
      *slotOf(held, values) = rounded;
      considerSmallValue(best, result, values, value, rounded);
      at += length;
      ++values;
      continue;
    }
    const OtherToken token = readOtherToken(at, end);
    at = token.end;
    hash |= token.holdsHash;
    *slotOf(held, values) = nearestFloat(token.value);
    considerValue(best, result, values, token.value);
    ++values;
  }
  bestSoFar = best;
  resultSoFar = result;
  valuesSoFar = values;
  holdsHash = hash;
}

void scanClassLine(float& best, int32_t& result, int32_t& values, std::string_view line,
                   bool& holdsHash) {
  float slots[kHeldSlack];
  scanClassLine(best, result, values, line, holdsHash, HeldValues{slots, 0});
}

// Where the values lie, one pass over them in two lanes (even and odd
// positions) of operations that wait for nothing before them: the target's
// rank, the comparisons with 0 and 1 on the floats' bits (which order
// positive floats as integers) and the two sums of valueSum. The Brier term
// only for a distribution.
void addValueTerms(const float* held, int32_t taken, int32_t n, ResultBlock& block) {
  const int32_t count = std::min(taken, n);
  const int32_t target = block.target;
  const float targetValue = target < count ? held[target] : 0.0f;
  constexpr uint32_t kMinusZero = 0x80000000u, kOne = 0x3F800000u;
  int32_t above = 0;
  uint32_t negative = 0, beyondOne = 0;
  double even = 0, odd = 0;
  const auto look = [&](float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    above += v > targetValue;
    negative |= bits > kMinusZero;
    beyondOne |= static_cast<int32_t>(bits) > static_cast<int32_t>(kOne);
  };
  int32_t k = 0;
  for (; k + 1 < count; k += 2) {
    look(held[k]);
    look(held[k + 1]);
    even += static_cast<double>(held[k]);
    odd += static_cast<double>(held[k + 1]);
  }
  if (k < count) {
    look(held[k]);
    even += static_cast<double>(held[k]);
  }
  uint16_t facts = 0;
  if (taken >= n) facts |= kAllValues;
  if (negative) facts |= kSomeValueNegative;
  if (!negative && !beyondOne) {
    facts |= kValuesInUnit;
    if (std::fabs((even + odd) - 1.0) <= kSumTolerance) facts |= kValuesSumToOne;
  }
  double squares = 0;
  if (formsDistribution(facts)) {
    for (int32_t c = 0; c < count; ++c) {
      const double d = static_cast<double>(held[c]) - (c == target ? 1.0 : 0.0);
      squares += d * d;
    }
  }
  block.targetValue = targetValue;
  block.rank = static_cast<uint16_t>(std::min(above + 1, int32_t{UINT16_MAX}));
  block.brier = squares;
  block.facts = facts;
}

void keepScoreVector(const float* held, int32_t taken, int32_t n, ResultBlock& block,
                     ScoreVectors& vectors) {
  const size_t at = vectors.size();
  vectors.resize(at + static_cast<size_t>(n), 0.0f);
  if (taken < n || (block.facts & kSomeValueNegative)) return;
  const double sum = valueSum(held, n);
  if (!(sum > 0) || !std::isfinite(sum)) return;
  float* const out = vectors.data() + at;
  for (int32_t k = 0; k < n; ++k) out[k] = static_cast<float>(static_cast<double>(held[k]) / sum);
  block.facts |= kVectorKept;
}

bool hasIrregularities(const ResultFileReport& report) {
  return report.noTarget || report.noOutput || report.noImage || report.markWithoutDot;
}

std::string describeNoWinners(const std::string& path, const ResultFileReport& report) {
  if (report.noWinner == 0) return "";
  return "reportgen: " + path + ": " + std::to_string(report.noWinner) +
         (report.noWinner == 1 ? " pattern" : " patterns") +
         " without a winner (no output value above 0), counted as wrong";
}

std::string describeIrregularities(const std::string& path, const ResultFileReport& report) {
  if (!hasIrregularities(report)) return "";
  std::string text = "reportgen: " + path + ": irregular blocks:";
  appendCount(text, report.noTarget, " without a target class (skipped)");
  appendCount(text, report.noOutput,
              " without an output class (counted as wrong, not in the table)");
  appendCount(text, report.noImage, " with a pattern number outside the image list (no image)");
  appendCount(text, report.markWithoutDot, " with a mark without \".\"");
  return text;
}

namespace {

constexpr uint64_t kInputEnded = UINT64_MAX;

// Where in the source the line delivered last lies (a view of the reader's
// bytes or the line put back).
uint64_t lineOffset(const ResultLines& lines, std::string_view line) {
  if (!lines.pushed.empty() && line.data() == lines.pushed.data()) return lines.pushedAt;
  return platform::sourceOffset(lines.reader, line.data());
}

// One stretch of a result file: the blocks from the first mark its search
// finds on, up to the first mark at or after `limit` that a search finds.
struct FileStretch {
  uint64_t firstMark = kInputEnded;  // where the stretch's first block starts
  uint64_t stoppedAt = kInputEnded;  // the mark it stopped before
  ResultFileReport report;
  ResultBlocks blocks;
  bool keepVectors = false;
  ScoreVectors vectors;
  bool readError = false;
};

// The block loop. With a limit, mark places are followed (kInputEnded: to
// the end, without).
void decodeBlocks(ResultLines& lines, int32_t n, uint64_t limit, FileStretch& stretch) {
  platform::LineReader& reader = lines.reader;
  ResultFileReport& report = stretch.report;
  ResultBlocks& blocks = stretch.blocks;
  const bool followed = limit != kInputEnded;
  bool first = true;
  // Both lists of a block leave their values here; the output list's are
  // looked at once it is complete.
  std::vector<float> slots(static_cast<size_t>(std::max(n, 0)) + kHeldSlack);
  const HeldValues held{slots.data(), std::max(n, 0)};
  std::string_view line;
  nextLine(lines, line);
  bool currentHoldsHash = holdsHash(line);
  while (!reader.atEnd) {
    while (!currentHoldsHash && !reader.atEnd) {
      nextLine(lines, line);
      currentHoldsHash = holdsHash(line);
    }
    // A mark read as the input's last line, without a line end, ends it.
    if (reader.atEnd) break;
    if (followed || first) {
      const uint64_t at = lineOffset(lines, line);
      if (first) stretch.firstMark = at;
      first = false;
      if (at >= limit) {
        stretch.stoppedAt = at;
        return;
      }
    }

    bool hadDot = true;
    const int32_t pattern = patternNumberOf(line, hadDot);
    float value = 0.0f;
    int32_t values = 0;
    const int32_t target = readValueList(lines, n, line, currentHoldsHash, value, values, held);
    // The output list's last line is the current line of the next search.
    const int32_t output = readValueList(lines, n, line, currentHoldsHash, value, values, held);

    ++report.blocks;
    if (!hadDot) ++report.markWithoutDot;
    if (target < 0 || target >= n) {
      ++report.noTarget;
      continue;
    }
    // A whole output list without a value above 0 is the network's answer
    // "none"; a shorter one was cut off.
    if (output < 0 && values >= n)
      ++report.noWinner;
    else if (output < 0 || output >= n)
      ++report.noOutput;
    ResultBlock block;
    block.pattern = pattern;
    block.target = target;
    block.output = output;
    block.value = value;
    addValueTerms(slots.data(), values, n, block);
    if (stretch.keepVectors) keepScoreVector(slots.data(), values, n, block, stretch.vectors);
    blocks.push_back(block);
  }
}

// Reads the stretch from `from` up to the first mark at or after `limit`.
void decodeStretch(const StretchOpener& open, int32_t n, uint64_t from, uint64_t limit,
                   FileStretch& stretch) {
  platform::LineReader reader;
  if (!open(reader, from)) {
    stretch.readError = true;
    stretch.firstMark = kInputEnded - 1;  // matches no stop: the stretch is read again
    return;
  }
  ResultLines lines{reader, std::string(), false};
  if (!reader.atEnd) decodeBlocks(lines, n, limit, stretch);
  stretch.readError = reader.readError;
  platform::closeLineReader(reader);
}

void addReport(ResultFileReport& total, const ResultFileReport& stretch) {
  total.blocks += stretch.blocks;
  total.noTarget += stretch.noTarget;
  total.noOutput += stretch.noOutput;
  total.noWinner += stretch.noWinner;
  total.markWithoutDot += stretch.markWithoutDot;
}

void addStretch(ResultBlocks& blocks, ScoreVectorPieces* vectors, ResultFileReport& report,
                bool& readError, FileStretch& stretch) {
  blocks.insert(blocks.end(), stretch.blocks.begin(), stretch.blocks.end());
  if (vectors) vectors->push_back(std::move(stretch.vectors));
  addReport(report, stretch.report);
  readError |= stretch.readError;
}

// Stretches of this size at least are worth a job of their own.
constexpr uint64_t kStretchBytes = uint64_t{32} << 20;
constexpr uint64_t kMostStretches = 8;

}  // namespace

// Where a stretch did not stop where the next one began (a mark inside a
// value list, say), the rest is read again from there in one piece; so the
// blocks and the report are those of reading the whole in turn.
ResultFileReport decodeResultBlocksInStretches(platform::LineReader& reader,
                                               const StretchOpener& open, int32_t n,
                                               const std::vector<uint64_t>& starts,
                                               ResultBlocks& blocks, bool& readError,
                                               ScoreVectorPieces* vectors) {
  std::vector<FileStretch> stretches(starts.size());
  std::vector<platform::Job> jobs;
  for (size_t k = 0; k < stretches.size(); ++k) {
    const uint64_t limit = k + 1 < starts.size() ? starts[k + 1] : kInputEnded;
    FileStretch& stretch = stretches[k];
    stretch.keepVectors = vectors != nullptr;
    if (k == 0) {
      jobs.push_back({[&reader, n, limit, &stretch] {
                        ResultLines lines{reader, std::string(), false};
                        decodeBlocks(lines, n, limit, stretch);
                        stretch.readError = reader.readError;
                        return true;
                      },
                      std::string()});
    } else {
      jobs.push_back({[&open, n, from = starts[k], limit, &stretch] {
                        decodeStretch(open, n, from, limit, stretch);
                        return true;
                      },
                      std::string()});
    }
  }
  platform::runJobs(std::move(jobs));

  ResultFileReport report;
  report.opened = reader.opened;
  readError = false;
  // Room for every stretch's blocks at once: they are appended in turn.
  // The vectors stay in their stretches' pieces.
  size_t total = 0;
  for (const FileStretch& stretch : stretches) total += stretch.blocks.size();
  blocks = std::move(stretches[0].blocks);
  blocks.reserve(total);
  if (vectors) {
    vectors->clear();
    vectors->push_back(std::move(stretches[0].vectors));
  }
  addReport(report, stretches[0].report);
  readError |= stretches[0].readError;
  uint64_t stoppedAt = stretches[0].stoppedAt;
  for (size_t k = 1; k < stretches.size() && stoppedAt != kInputEnded; ++k) {
    if (stretches[k].firstMark != stoppedAt) {
      FileStretch rest;
      rest.keepVectors = vectors != nullptr;
      decodeStretch(open, n, stoppedAt, kInputEnded, rest);
      addStretch(blocks, vectors, report, readError, rest);
      break;
    }
    addStretch(blocks, vectors, report, readError, stretches[k]);
    stoppedAt = stretches[k].stoppedAt;
  }
  return report;
}

ResultFileReport decodeResultBlocks(platform::LineReader& reader, int32_t classCount,
                                    ResultBlocks& blocks, ScoreVectors* vectors) {
  FileStretch whole;
  whole.blocks = std::move(blocks);
  whole.keepVectors = vectors != nullptr;
  if (vectors) whole.vectors = std::move(*vectors);
  ResultLines lines{reader, std::string(), false};
  decodeBlocks(lines, classCount, kInputEnded, whole);
  blocks = std::move(whole.blocks);
  if (vectors) *vectors = std::move(whole.vectors);
  whole.report.opened = reader.opened;
  return whole.report;
}

// An outcome keeps the target class in 16 bits: the matrix of a report is
// never larger than the class limit.
static_assert(snnsfiles::kMostClasses <= INT16_MAX, "a target class fits an outcome");

void applyResultBlocks(const ResultBlocks& blocks, ConfusionMatrix& matrix,
                       PatternOutcomes& outcomes, const ImageList& images,
                       ResultFileReport& report) {
  const int32_t n = static_cast<int32_t>(matrix.size());
  const int64_t imageCount = static_cast<int64_t>(images.size());
  // A result file usually holds a block per image: room for that many more
  // outcomes, growing at least twofold so that many files still cost
  // linear time.
  const size_t expected = outcomes.size() + std::min(images.size(), blocks.size());
  if (expected > outcomes.capacity()) outcomes.reserve(std::max(expected, 2 * outcomes.capacity()));
  for (const ResultBlock& block : blocks) {
    if (block.output >= 0 && block.output < n) ++matrix[block.target][block.output];
    if (block.pattern < 1 || block.pattern > imageCount) {
      ++report.noImage;
      continue;
    }
    PatternOutcome outcome;
    outcome.image = images[static_cast<size_t>(block.pattern - 1)];
    outcome.target = static_cast<int16_t>(block.target);
    outcome.rank = block.rank;
    outcome.output = block.output;
    outcome.value = block.value;
    outcome.targetValue = block.targetValue;
    outcomes.push_back(outcome);
  }
}

void decodeResultFile(const std::string& path, int32_t classCount, DecodedResultFile& decoded,
                      bool keepVectors) {
  platform::LineReader reader;
  errno = 0;
  platform::openLineReader(reader, path);
  decoded.openError = platform::lastErrorCode();
  decoded.blocks.clear();
  decoded.vectors.clear();
  ScoreVectorPieces* const vectors = keepVectors ? &decoded.vectors : nullptr;
  // A large file is read in stretches side by side.
  const std::vector<uint64_t> starts =
      reader.opened
          ? platform::lineStretches(platform::fileSize(path), kStretchBytes, kMostStretches)
          : std::vector<uint64_t>{0};
  if (starts.size() == 1) {
    if (vectors) vectors->emplace_back();
    decoded.report = decodeResultBlocks(reader, classCount, decoded.blocks,
                                        vectors ? &vectors->back() : nullptr);
    decoded.readError = reader.readError;
  } else {
    const StretchOpener open = [&path](platform::LineReader& stretch, uint64_t from) {
      return platform::openLineReaderAtLine(stretch, path, from);
    };
    decoded.report = decodeResultBlocksInStretches(reader, open, classCount, starts, decoded.blocks,
                                                   decoded.readError, vectors);
  }
  platform::closeLineReader(reader);
}

ResultFileReport applyResultFile(const std::string& path, const DecodedResultFile& decoded,
                                 ConfusionMatrix& matrix, PatternOutcomes& outcomes,
                                 const ImageList& images) {
  platform::printLine("Buscando errores en " + path);
  ResultFileReport report = decoded.report;
  applyResultBlocks(decoded.blocks, matrix, outcomes, images, report);
  reportInputProblems(path, report.opened, decoded.openError, decoded.readError);
  if (hasIrregularities(report)) platform::printErrorLine(describeIrregularities(path, report));
  if (report.noWinner > 0) platform::printErrorLine(describeNoWinners(path, report));
  return report;
}

}  // namespace reportgen
