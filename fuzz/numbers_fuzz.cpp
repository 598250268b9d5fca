// Fuzzes the number conversions: they must never crash, and on inputs in
// the decimal notation they accept they must agree with the C library's
// strtod / strtol in the "C" locale.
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
    if (c == 'x' || c == 'X' || c == 'i' || c == 'I' || c == 'n' || c == 'N')
      return false;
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
  errno = 0;
  long long ref = std::strtoll(c.c_str(), nullptr, 10);
  if (ref > INT32_MAX) ref = INT32_MAX;
  if (ref < INT32_MIN) ref = INT32_MIN;
  if (i != ref) std::abort();
  return 0;
}
