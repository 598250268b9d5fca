// Fuzzes the number conversions: they must never crash, on inputs in the
// decimal notation they accept they must agree with the C library's strtod /
// strtol in the "C" locale, and the fast path must agree with both.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/numbers.h"

namespace {

bool decimalOnly(const std::string& s) {
  // strtod also reads "inf", "nan" and hex floats, which these conversions
  // deliberately do not; compare only where both read the same notation.
  for (char c : s) {
    if (c == 'x' || c == 'X' || c == 'i' || c == 'I' || c == 'n' || c == 'N') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  double d = platform::parseDouble(text);
  int32_t i = platform::parseInt(text);
  std::string c = text.substr(0, text.find('\0'));
  if (decimalOnly(c)) {
    double ref = std::strtod(c.c_str(), nullptr);
    if (!(d == ref || (std::isnan(d) && std::isnan(ref)))) std::abort();
  }
  // The exact fast path must agree with the general conversion wherever it
  // takes a text, whole or as a prefix.
  double fast = 0;
  if (platform::parsePlainDecimal(text, fast) && fast != platform::parseDouble(text)) std::abort();
  size_t taken = platform::parsePlainDecimalPrefix(text, fast);
  if (taken > text.size()) std::abort();
  if (taken > 0 && fast != platform::parseDouble(text.substr(0, taken))) std::abort();
  // The word-at-a-time paths, on the text's first bytes with zeros past its
  // end, must agree with the prefix rule wherever they take a text.
  if (!text.empty()) {
    char bytes[8] = {};
    std::memcpy(bytes, text.data(), text.size() < 8 ? text.size() : 8);
    const uint64_t word = platform::littleEndianWord(bytes);
    double wordValue = 0;
    const size_t wordTaken = platform::parseShortDecimalWord(word, wordValue);
    if (wordTaken > 0) {
      double prefixValue = 0;
      if (platform::parsePlainDecimalPrefix(text, prefixValue) != wordTaken) std::abort();
      if (std::memcmp(&wordValue, &prefixValue, sizeof wordValue) != 0) std::abort();
    }
    if (platform::parseFiveDecimalsWord(word, wordValue)) {
      double prefixValue = 0;
      if (text.size() < 7) std::abort();
      if (platform::parsePlainDecimalPrefix(text.substr(0, 7), prefixValue) != 7) std::abort();
      if (std::memcmp(&wordValue, &prefixValue, sizeof wordValue) != 0) std::abort();
    }
  }
  errno = 0;
  long long ref = std::strtoll(c.c_str(), nullptr, 10);
  if (ref > INT32_MAX) ref = INT32_MAX;
  if (ref < INT32_MIN) ref = INT32_MIN;
  if (i != ref) std::abort();
  return 0;
}
