#include "reportgen/csv/csv_row.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace reportgen {

namespace {

// Whether any byte of the word is `byte` (the classic test for a zero byte
// in a word, applied to the word with `byte` cleared).
constexpr uint64_t kOnes = 0x0101010101010101;
inline bool holdsByte(uint64_t word, unsigned char byte) {
  const uint64_t x = word ^ (kOnes * byte);
  return ((x - kOnes) & ~x & (kOnes * 0x80)) != 0;
}

// A comma, a double quote, CR or LF anywhere in the field; eight bytes at
// a time, as the image names of a large report are millions of fields.
bool needsQuotes(std::string_view field) {
  const char* at = field.data();
  const char* const end = at + field.size();
  for (; end - at >= 8; at += 8) {
    uint64_t word;
    std::memcpy(&word, at, 8);
    if (holdsByte(word, ',') || holdsByte(word, '"') || holdsByte(word, '\r') ||
        holdsByte(word, '\n'))
      return true;
  }
  for (; at < end; ++at)
    if (*at == ',' || *at == '"' || *at == '\r' || *at == '\n') return true;
  return false;
}

}  // namespace

void appendCsvField(std::string& row, std::string_view field) {
  if (!needsQuotes(field)) {
    row.append(field.data(), field.size());
    return;
  }
  row.push_back('"');
  for (char c : field) {
    if (c == '"') row.push_back('"');
    row.push_back(c);
  }
  row.push_back('"');
}

std::string csvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) row.push_back(',');
    appendCsvField(row, fields[k]);
  }
  return row;
}

std::string csvNumber(double value) {
  if (std::isnan(value)) return std::string();
  char digits[64];
  // The shortest text that reads back as the same double, in the C locale's
  // form whatever the process locale.
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, written.ptr);
}

}  // namespace reportgen
