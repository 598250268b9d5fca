#include "csv_reader.h"

#include <algorithm>

namespace predimport {

namespace {

// Reads the next bytes into the buffer. False when none are left.
bool fill(CsvInput& input) {
  if (input.ended) return false;
  // The first read holds the byte order mark whole, if there is one.
  const size_t want = std::max<size_t>(input.readSize, input.started ? 1 : 3);
  if (input.file) {
    input.buffer.resize(want);
    const size_t got = std::fread(&input.buffer[0], 1, want, input.file);
    input.buffer.resize(got);
    input.ended = got < want;
    input.readError = input.ended && std::ferror(input.file) != 0;
  } else {
    input.buffer.assign(input.memory.substr(0, want));
    input.memory.remove_prefix(input.buffer.size());
    input.ended = input.memory.empty();
  }
  input.at = 0;
  if (!input.started) {
    input.started = true;
    if (input.buffer.compare(0, 3, "\xEF\xBB\xBF") == 0) input.at = 3;
  }
  return true;
}

// The next byte, or -1 at the end of the input.
int peek(CsvInput& input) {
  while (input.at == input.buffer.size())
    if (!fill(input)) return -1;
  return static_cast<unsigned char>(input.buffer[input.at]);
}

// Counts a byte into the lines: a CR ends one, an LF one unless it comes
// right after a CR.
void count(CsvInput& input, char c) {
  if (c == '\r' || (c == '\n' && !input.afterCr)) {
    ++input.line;
    input.lineLength = 0;
  } else if (c != '\n') {
    ++input.lineLength;
  }
  input.afterCr = c == '\r';
}

// Takes the byte that peek returned, counting the lines.
void take(CsvInput& input, int c) {
  ++input.at;
  count(input, static_cast<char>(c));
}

// What ends the text of a quoted and of an unquoted field; an unquoted
// field holds no line end.
const auto kQuotedEnd = [](char c) { return c == '"'; };
const auto kUnquotedEnd = [](char c) { return c == ',' || c == '\n' || c == '\r' || c == '"'; };

// What takeUntil returns when the line grew beyond kMostCsvLineBytes.
constexpr int kLineTooLong = -2;

// Appends the bytes before the next for which `stops` holds (or the end of
// the input) to `text`, counting their lines, and returns that byte, -1 at
// the end of the input, or kLineTooLong. Only a quoted field's bytes
// (`withLineEnds`) may hold line ends.
template <typename Stops>
int takeUntil(CsvInput& input, Stops stops, std::string& text, bool withLineEnds) {
  for (int c; (c = peek(input)) >= 0;) {
    const char* const from = input.buffer.data() + input.at;
    const char* const end = input.buffer.data() + input.buffer.size();
    const char* const stop = std::find_if(from, end, stops);
    text.append(from, stop);
    if (withLineEnds) {
      for (const char* p = from; p != stop; ++p) count(input, *p);
    } else if (stop != from) {
      input.lineLength += static_cast<size_t>(stop - from);
      input.afterCr = false;
    }
    input.at += static_cast<size_t>(stop - from);
    if (input.lineLength > kMostCsvLineBytes) return kLineTooLong;
    if (stop != end) return static_cast<unsigned char>(*stop);
  }
  return -1;
}

bool fail(CsvInput& input, CsvProblem problem, uint64_t line, size_t field) {
  input.problem = problem;
  input.problemLine = line;
  input.problemField = field;
  return false;
}

// Skips the line ends before a record. False at the end of the input.
bool skipEmptyLines(CsvInput& input) {
  for (;;) {
    const int c = peek(input);
    if (c < 0) return false;
    if (c != '\n' && c != '\r') return true;
    take(input, c);
  }
}

// After a CR that ended a record: the LF of a CR LF goes with it.
void takeLinefeedAfter(CsvInput& input, int c) {
  if (c == '\r' && peek(input) == '\n') take(input, '\n');
}

}  // namespace

std::string csvProblemText(CsvProblem problem) {
  switch (problem) {
    case CsvProblem::UnclosedQuote:
      return "a quoted field that the end of the file leaves open";
    case CsvProblem::TextAfterQuote:
      return "text after the closing double quote (a quote inside a quoted field is written "
             "twice)";
    case CsvProblem::StrayQuote:
      return "a double quote inside a field that does not start with one (such a field is "
             "quoted, its quotes written twice)";
    case CsvProblem::LineTooLong:
      return "a line longer than the " + std::to_string(kMostCsvLineBytes) +
             " bytes (1 MiB) a line may have";
    case CsvProblem::None:
      break;
  }
  return std::string();
}

bool readCsvRecord(CsvInput& input, CsvRecord& record) {
  if (input.problem != CsvProblem::None) return false;
  if (!skipEmptyLines(input)) return false;
  record.text.clear();
  record.fieldLines.clear();
  record.line = input.line;
  record.ends.clear();
  for (bool recordEnds = false; !recordEnds;) {
    const size_t field = record.ends.size();
    const size_t start = record.text.size();
    const uint64_t line = input.line;
    record.fieldLines.push_back(line);
    if (input.lineLength > kMostCsvLineBytes)
      return fail(input, CsvProblem::LineTooLong, input.line, field);
    int c = peek(input);
    // Blanks before an opening quote, as a ", " separator leaves them, are
    // no part of the field; before anything else they are.
    if (c == ' ' || c == '\t') {
      do {
        record.text += static_cast<char>(c);
        take(input, c);
        if (input.lineLength > kMostCsvLineBytes)
          return fail(input, CsvProblem::LineTooLong, input.line, field);
      } while ((c = peek(input)) == ' ' || c == '\t');
      if (c == '"') record.text.resize(start);
    }
    if (c == '"') {
      take(input, c);
      for (;;) {
        const int stop = takeUntil(input, kQuotedEnd, record.text, true);
        if (stop == kLineTooLong) return fail(input, CsvProblem::LineTooLong, input.line, field);
        if (stop < 0) return fail(input, CsvProblem::UnclosedQuote, line, field);
        take(input, '"');
        if (peek(input) != '"') break;
        take(input, '"');
        record.text += '"';
      }
      // After the closing quote and any blanks: a comma, a line end or the
      // end of the input.
      while ((c = peek(input)) == ' ' || c == '\t') take(input, c);
      if (c >= 0 && c != ',' && c != '\n' && c != '\r')
        return fail(input, CsvProblem::TextAfterQuote, line, field);
    } else {
      c = takeUntil(input, kUnquotedEnd, record.text, false);
      if (c == kLineTooLong) return fail(input, CsvProblem::LineTooLong, input.line, field);
      if (c == '"') return fail(input, CsvProblem::StrayQuote, line, field);
    }
    if (c >= 0) take(input, c);
    takeLinefeedAfter(input, c);
    recordEnds = c != ',';
    record.ends.push_back(record.text.size());
  }
  record.fields.clear();
  for (size_t k = 0, from = 0; k < record.ends.size(); from = record.ends[k++])
    record.fields.push_back(std::string_view(record.text).substr(from, record.ends[k] - from));
  return true;
}

}  // namespace predimport
