// Rows of the report's CSV files (RFC 4180): fields separated by commas,
// a field that holds a comma, a double quote, CR or LF enclosed in double
// quotes with inner quotes doubled; texts are the bytes read, numbers in
// forms that read back the same whatever the reader's locale
// (formatShortest, number_format.h).
#ifndef REPORTGEN_CSV_ROW_H
#define REPORTGEN_CSV_ROW_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reportgen {

// The fields as one row, without its line end.
std::string csvRow(const std::vector<std::string>& fields);

// A field as the row holds it (quoted when it must be).
void appendCsvField(std::string& row, std::string_view field);

}  // namespace reportgen

#endif
