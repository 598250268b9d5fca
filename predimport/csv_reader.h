// Reading CSV records front to back, as RFC 4180 lays them out: fields
// separated by commas, records by LF, CR LF or a CR alone (the old Mac OS
// line end, which Python's csv module and pandas read as one too); a field
// in double quotes may hold commas, line ends and doubled double quotes,
// which stand for one. A line holds at most kMostCsvLineBytes bytes, so
// that a file without line ends (a device such as /dev/zero) is refused
// instead of read into memory whole.
// Fields come unquoted; blanks and tabs between a separator and an opening
// quote or between a closing quote and a separator are dropped, as a ", "
// separator leaves them (other blanks stay in the field). Empty lines
// between records are skipped; a UTF-8 byte order mark at the start of the
// input is dropped.
#ifndef PREDIMPORT_CSV_READER_H
#define PREDIMPORT_CSV_READER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace predimport {

// 1 MiB: a row of the 10000 scores a report can hold, each a number of 24
// characters, is 250 KB; a header of 10000 score_<name> columns with
// names of up to 90 bytes fits as well.
constexpr size_t kMostCsvLineBytes = size_t{1} << 20;

struct CsvRecord {
  std::string text;                      // the fields' bytes, one after another
  std::vector<std::string_view> fields;  // views into `text`
  std::vector<size_t> ends;              // where each field ends in `text`
  std::vector<uint64_t> fieldLines;      // the line each field starts on
  uint64_t line = 0;                     // the line the record starts on
};

enum class CsvProblem {
  None,
  UnclosedQuote,   // the input ends inside a quoted field
  TextAfterQuote,  // a closing quote followed by more than a comma or line end
  StrayQuote,      // a double quote inside a field that does not start with one
  LineTooLong,     // a line longer than kMostCsvLineBytes
};

// The bytes of a file (or, without one, of `memory`), read `readSize`
// bytes at a time, and where the reading stands.
struct CsvInput {
  std::FILE* file = nullptr;
  std::string_view memory;  // without a file: the bytes not yet read (tests)
  size_t readSize = size_t{1} << 16;
  std::string buffer;    // the bytes of the last read
  size_t at = 0;         // the first byte of `buffer` not yet taken
  bool started = false;  // the byte order mark has been looked for
  bool ended = false;    // every byte has been read
  bool readError = false;
  uint64_t line = 1;      // the line of the next byte
  size_t lineLength = 0;  // the bytes of that line before it
  bool afterCr = false;   // the last byte was a CR: an LF now ends no other line
  CsvProblem problem = CsvProblem::None;
  uint64_t problemLine = 0;  // where the problem lies
  size_t problemField = 0;   // 0-based field of the record it lies in
};

// What the problem is, as a message tells it.
std::string csvProblemText(CsvProblem problem);

// Reads the next record. False at the end of the input, on a read error
// (input.readError) and on a problem (input.problem).
bool readCsvRecord(CsvInput& input, CsvRecord& record);

}  // namespace predimport

#endif
