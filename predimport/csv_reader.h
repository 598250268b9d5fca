// Reading a CSV file record by record, as RFC 4180 lays it out: fields
// separated by commas, records by LF or CR LF; a field in double quotes may
// hold commas, line ends and doubled double quotes, which stand for one.
// Fields come unquoted, as views into the reader's buffer. A UTF-8 byte
// order mark at the start is dropped; beyond that the bytes are taken as
// they are. Empty lines between records are skipped.
#ifndef PREDIMPORT_CSV_READER_H
#define PREDIMPORT_CSV_READER_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace predimport {

struct CsvRecord {
  std::vector<std::string_view> fields;  // unquoted; valid until the next read
  std::vector<uint64_t> fieldLines;      // the line each field starts on
  uint64_t line = 0;                     // the line the record starts on
};

enum class CsvProblem {
  None,
  UnclosedQuote,   // the input ends inside a quoted field
  TextAfterQuote,  // a closing quote followed by more than a comma or line end
  ReadError,       // the file could not be read to its end
};

struct CsvReader {
  std::FILE* file = nullptr;  // null for a memory source
  std::vector<char> buffer;   // bytes not yet delivered, from `begin`
  size_t begin = 0;
  size_t end = 0;
  bool sourceDone = false;         // no more bytes will arrive
  bool started = false;            // the byte order mark has been looked for
  uint64_t line = 1;               // the line of the first byte not yet delivered
  size_t chunk = size_t{4} << 20;  // bytes asked for per read (tests make it small)
  CsvProblem problem = CsvProblem::None;
  uint64_t problemLine = 0;     // where the problem lies
  size_t problemField = 0;      // 0-based field of the record it lies in
  std::vector<size_t> doubled;  // fields of the record being read that hold ""
};

// Opens a file (backslash paths are translated where the system needs it).
// False when it cannot be opened.
bool openCsvFile(CsvReader& reader, const std::string& path);

// Reads from a copy of `data` (tests, fuzzers).
void openCsvMemory(CsvReader& reader, std::string_view data);

void closeCsvReader(CsvReader& reader);

// Reads the next record. False at the end of the input and on a problem,
// which reader.problem then names.
bool readCsvRecord(CsvReader& reader, CsvRecord& record);

}  // namespace predimport

#endif
