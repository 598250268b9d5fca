#include "reportgen/csv/csv_row.h"

namespace reportgen {

namespace {

// A comma, a double quote, CR or LF anywhere in the field. (Testing eight
// bytes at a time gained nothing measurable on a report of 800 000 rows.)
bool needsQuotes(std::string_view field) {
  for (const char c : field)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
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

}  // namespace reportgen
