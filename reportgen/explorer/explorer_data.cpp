#include "reportgen/explorer/explorer_data.h"

#include <algorithm>
#include <cmath>

namespace reportgen {

int32_t codeWidth(uint64_t largest) {
  int32_t width = 1;
  for (uint64_t room = 64; largest >= room && width < 10; room *= 64) ++width;
  return width;
}

void appendCode(std::string& out, uint64_t value, int32_t width) {
  const size_t end = out.size() + static_cast<size_t>(width);
  out.resize(end);
  for (size_t at = end; at-- > end - static_cast<size_t>(width);) {
    out[at] = kCodeDigits[value % 64];
    value /= 64;
  }
}

void appendJsString(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

uint64_t valueCode(float value, uint64_t largestCode) {
  const double scaled = std::floor(static_cast<double>(value) * 100000.0 + 0.5);
  // Also infinity; values are never below 0 (a winner's is above 0).
  if (!(scaled < static_cast<double>(largestCode))) return largestCode;
  return scaled > 0 ? static_cast<uint64_t>(scaled) : 0;
}

std::string encodeResultFile(size_t kind, int64_t run, const ResultBlocks& blocks) {
  int32_t largestTarget = 0;
  int64_t largestOutput = 0;  // output + 1
  float largestValue = 0.0f;
  bool inOrder = true;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const ResultBlock& b = blocks[i];
    largestTarget = std::max(largestTarget, b.target);
    largestOutput = std::max(largestOutput, static_cast<int64_t>(b.output) + 1);
    largestValue = std::max(largestValue, b.value);
    inOrder = inOrder && b.pattern == static_cast<int64_t>(i) + 1;
  }
  const int32_t targetWidth = codeWidth(static_cast<uint64_t>(largestTarget));
  const int32_t outputWidth = codeWidth(static_cast<uint64_t>(largestOutput));
  uint64_t mostCodes = 1;
  for (int32_t k = 0; k < kMostValueDigits; ++k) mostCodes *= 64;
  const int32_t valueWidth = codeWidth(valueCode(largestValue, mostCodes - 1));
  uint64_t largestCode = 1;
  for (int32_t k = 0; k < valueWidth; ++k) largestCode *= 64;
  --largestCode;

  std::string out = "{k:" + std::to_string(kind) + ",r:" + std::to_string(run) +
                    ",n:" + std::to_string(blocks.size()) + ",w:[" + std::to_string(targetWidth) +
                    "," + std::to_string(outputWidth) + "," + std::to_string(valueWidth) + "],p:";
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
  out += ",c:\"";
  out.reserve(out.size() +
              blocks.size() * static_cast<size_t>(targetWidth + outputWidth + valueWidth) + 16);
  for (const ResultBlock& b : blocks) {
    appendCode(out, static_cast<uint64_t>(b.target), targetWidth);
    appendCode(out, static_cast<uint64_t>(static_cast<int64_t>(b.output) + 1), outputWidth);
  }
  out += "\",v:\"";
  for (const ResultBlock& b : blocks) appendCode(out, valueCode(b.value, largestCode), valueWidth);
  out += "\"}";
  return out;
}

std::string frontCoded(const std::vector<std::string_view>& texts) {
  std::string out;
  out.push_back('"');
  std::string_view before;
  std::string piece;
  for (size_t k = 0; k < texts.size(); ++k) {
    const std::string_view text = texts[k];
    size_t shared = 0;
    const size_t most = std::min<size_t>({before.size(), text.size(), 63});
    while (shared < most && before[shared] == text[shared] &&
           static_cast<unsigned char>(text[shared]) < 0x80)
      ++shared;
    if (k > 0) out += "\\n";
    out.push_back(kCodeDigits[shared]);
    piece.clear();
    appendJsString(piece, text.substr(shared));
    out.append(piece, 1, piece.size() - 2);  // without its quotes
    before = text;
  }
  out.push_back('"');
  return out;
}

}  // namespace reportgen
