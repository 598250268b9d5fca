#include "reportgen/explorer/explorer_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/builtins.h"
#include "platform/jobs.h"

namespace reportgen {

int32_t codeWidth(uint64_t largest) {
  int32_t width = 1;
  for (uint64_t room = 64; largest >= room && width < 10; room *= 64) ++width;
  return width;
}

namespace {

// `value` in `width` digits from `at` on, the most significant first.
char* putCode(char* at, uint64_t value, int32_t width) {
  for (int32_t k = width; k-- > 0;) {
    at[k] = kCodeDigits[value & 63];
    value >>= 6;
  }
  return at + width;
}

}  // namespace

void appendCode(std::string& out, uint64_t value, int32_t width) {
  char digits[16];
  out.append(digits, static_cast<size_t>(putCode(digits, value, width) - digits));
}

namespace {

bool needsEscape(unsigned char c) { return c == '"' || c == '\\' || c < 0x20 || c == 0x7f; }

// The bytes as a string literal holds them, without the quotes: runs of
// bytes that need nothing copied at once.
void appendEscaped(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (!needsEscape(byte)) continue;
    out.append(text.data() + from, i - from);
    from = i + 1;
    if (byte == '"' || byte == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(byte));
    } else {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  out.append(text.data() + from, text.size() - from);
}

}  // namespace

void appendJsString(std::string& out, std::string_view text) {
  out.push_back('"');
  appendEscaped(out, text);
  out.push_back('"');
}

namespace {

// valueCode and targetValueCode, inlined where the file's blocks are coded.
inline uint64_t codeOfValue(float value, uint64_t largestCode) {
  // Rounded half up: for values of 0 and more the cast's truncation is the
  // floor of the value + 0.5.
  const double scaled = static_cast<double>(value) * 100000.0 + 0.5;
  // Also infinity; values are never below 0 (a winner's is 0 or more).
  if (!(scaled < static_cast<double>(largestCode))) return largestCode;
  return scaled > 0 ? static_cast<uint64_t>(scaled) : 0;
}

inline uint64_t codeOfTargetValue(float value, uint64_t largestCode) {
  const bool below = value < 0.0f;
  const uint64_t magnitude = codeOfValue(below ? -value : value, largestCode / 2);
  const uint64_t code = 2 * magnitude + (below && magnitude > 0 ? 1 : 0);
  return std::min(code, largestCode - (below ? 0 : largestCode % 2));
}

}  // namespace

uint64_t valueCode(float value, uint64_t largestCode) { return codeOfValue(value, largestCode); }

uint64_t targetValueCode(float value, uint64_t largestCode) {
  return codeOfTargetValue(value, largestCode);
}

namespace {

// The largest code of `width` digits.
uint64_t largestCodeOf(int32_t width) {
  uint64_t room = 1;
  for (int32_t k = 0; k < width; ++k) room *= 64;
  return room - 1;
}

}  // namespace

std::string encodeResultFile(size_t kind, int64_t run, const ResultBlocks& blocks) {
  int32_t largestTarget = 0;
  int64_t largestOutput = 0;  // output + 1
  float largestValue = 0.0f;
  float largestMagnitude = 0.0f;  // of the target values
  bool inOrder = true;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const ResultBlock& b = blocks[i];
    largestTarget = std::max(largestTarget, b.target);
    largestOutput = std::max(largestOutput, static_cast<int64_t>(b.output) + 1);
    largestValue = std::max(largestValue, b.value);
    if (b.output != b.target)
      largestMagnitude = std::max(largestMagnitude, std::fabs(b.targetValue));
    inOrder = inOrder && b.pattern == static_cast<int64_t>(i) + 1;
  }
  const int32_t targetWidth = codeWidth(static_cast<uint64_t>(largestTarget));
  const int32_t outputWidth = codeWidth(static_cast<uint64_t>(largestOutput));
  const uint64_t mostCodes = largestCodeOf(kMostValueDigits);
  const int32_t valueWidth = codeWidth(valueCode(largestValue, mostCodes));
  const uint64_t largestCode = largestCodeOf(valueWidth);
  const int32_t trueWidth = codeWidth(targetValueCode(-largestMagnitude, mostCodes));
  const uint64_t largestTrueCode = largestCodeOf(trueWidth);

  std::string out = "{k:" + std::to_string(kind) + ",r:" + std::to_string(run) +
                    ",n:" + std::to_string(blocks.size()) + ",w:[" + std::to_string(targetWidth) +
                    "," + std::to_string(outputWidth) + "," + std::to_string(valueWidth) + "," +
                    std::to_string(trueWidth) + "],p:";
  if (inOrder) {
    out += "null";
  } else {
    out.push_back('[');
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (i > 0) out.push_back(',');
      out += std::to_string(blocks[i].pattern);
    }
    out.push_back(']');
  }
  // The codes go straight into room made for them at once, each block's
  // into the three strings in one pass. A right block's target value is its
  // winning value: only the wrong blocks have one in the last string.
  const size_t count = blocks.size();
  size_t wrong = 0;
  for (const ResultBlock& b : blocks) wrong += b.output != b.target;
  const size_t classesAt = out.size() + 4;
  const size_t valuesAt = classesAt + count * static_cast<size_t>(targetWidth + outputWidth) + 5;
  const size_t trueAt = valuesAt + count * static_cast<size_t>(valueWidth) + 5;
  out += ",c:\"";
  out.resize(trueAt + wrong * static_cast<size_t>(trueWidth));
  char* classes = &out[classesAt];
  char* values = &out[valuesAt];
  char* trueValues = &out[trueAt];
  for (const ResultBlock& b : blocks) {
    classes = putCode(classes, static_cast<uint64_t>(b.target), targetWidth);
    classes =
        putCode(classes, static_cast<uint64_t>(static_cast<int64_t>(b.output) + 1), outputWidth);
    values = putCode(values, codeOfValue(b.value, largestCode), valueWidth);
    if (b.output != b.target)
      trueValues =
          putCode(trueValues, codeOfTargetValue(b.targetValue, largestTrueCode), trueWidth);
  }
  std::memcpy(classes, "\",v:\"", 5);
  std::memcpy(values, "\",t:\"", 5);
  out += "\"}";
  return out;
}

namespace {

// Texts [from, to) as frontCoded puts them, each after a line end but the
// very first.
void frontCodeStretch(const TextList& texts, size_t from, size_t to, std::string& out) {
  std::string_view before = from > 0 ? texts.at(from - 1) : std::string_view();
  // The texts lie all over the catalog's memory: where they are is asked
  // for well ahead, their bytes a little ahead.
  constexpr size_t kAhead = 8;
  for (size_t k = from; k < to && k < from + 2 * kAhead; ++k) texts.ahead(k);
  for (size_t k = from; k < to; ++k) {
    if (k + 2 * kAhead < to) texts.ahead(k + 2 * kAhead);
    if (k + kAhead < to) {
      const std::string_view later = texts.at(k + kAhead);
      if (!later.empty()) platform::prefetchForReading(later.data());
    }
    const std::string_view text = texts.at(k);
    size_t shared = 0;
    const size_t most = std::min<size_t>({before.size(), text.size(), 63});
    while (shared < most && before[shared] == text[shared] &&
           static_cast<unsigned char>(text[shared]) < 0x80)
      ++shared;
    if (k > 0) out += "\\n";
    out.push_back(kCodeDigits[shared]);
    appendEscaped(out, text.substr(shared));
    before = text;
  }
}

}  // namespace

// A text's code depends only on the one before it, so stretches are coded
// side by side, a round of them at a time (which bounds the memory), and
// handed on in order.
void frontCodeInPieces(const TextList& texts, const std::function<void(std::string_view)>& piece) {
  constexpr size_t kTextsPerStretch = 1 << 15;
  constexpr size_t kStretchesAtOnce = 8;
  const size_t stretches = (texts.count + kTextsPerStretch - 1) / kTextsPerStretch;
  std::vector<std::string> parts(std::min(stretches, kStretchesAtOnce));
  piece("\"");
  for (size_t round = 0; round < stretches; round += kStretchesAtOnce) {
    const size_t count = std::min(kStretchesAtOnce, stretches - round);
    std::vector<platform::Job> jobs;
    for (size_t k = 0; k < count; ++k) {
      const size_t from = (round + k) * kTextsPerStretch;
      jobs.push_back({[&texts, &parts, from, k] {
                        parts[k].clear();
                        frontCodeStretch(texts, from,
                                         std::min(texts.count, from + kTextsPerStretch), parts[k]);
                        return true;
                      },
                      std::string()});
    }
    platform::runJobs(std::move(jobs));
    for (size_t k = 0; k < count; ++k) piece(parts[k]);
  }
  piece("\"");
}

std::string frontCoded(const std::vector<std::string_view>& texts) {
  const TextList list{texts.size(), [&texts](size_t k) { return texts[k]; }, [](size_t) {}};
  std::string out;
  frontCodeInPieces(list,
                    [&out](std::string_view piece) { out.append(piece.data(), piece.size()); });
  return out;
}

}  // namespace reportgen
