// Reading CSV records from bytes in memory, as RFC 4180 lays them out:
// fields separated by commas, records by LF or CR LF; a field in double
// quotes may hold commas, line ends and doubled double quotes, which stand
// for one. Fields come unquoted, as views into the bytes (a field with
// doubled quotes is undoubled in place). Empty lines between records are
// skipped. A double quote may only open a field: in a valid file a line end
// then ends a record exactly when an even number of double quotes comes
// before it, which lets a large file be cut into stretches that are read
// side by side (csv_pieces.h).
#ifndef PREDIMPORT_CSV_READER_H
#define PREDIMPORT_CSV_READER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace predimport {

struct CsvRecord {
  std::vector<std::string_view> fields;  // unquoted; valid while the bytes are
  std::vector<uint64_t> fieldLines;      // the line each field starts on
  uint64_t line = 0;                     // the line the record starts on
};

enum class CsvProblem {
  None,
  UnclosedQuote,   // the bytes end inside a quoted field
  TextAfterQuote,  // a closing quote followed by more than a comma or line end
  StrayQuote,      // a double quote inside a field that does not start with one
};

// Records from `size` bytes at `data`, which end where the input ends or
// right after a record.
struct CsvCursor {
  char* data = nullptr;
  size_t size = 0;
  size_t at = 0;      // the first byte not yet read
  uint64_t line = 1;  // the line of that byte
  CsvProblem problem = CsvProblem::None;
  uint64_t problemLine = 0;     // where the problem lies
  size_t problemField = 0;      // 0-based field of the record it lies in
  std::vector<size_t> doubled;  // fields of the record being read that hold ""
};

// What the problem is, as a message tells it.
std::string csvProblemText(CsvProblem problem);

// A cursor at the start of the bytes, whose first line is `firstLine`.
CsvCursor csvCursor(char* data, size_t size, uint64_t firstLine = 1);

// Reads the next record. False at the end of the bytes and on a problem,
// which cursor.problem then names.
bool readCsvRecord(CsvCursor& cursor, CsvRecord& record);

}  // namespace predimport

#endif
