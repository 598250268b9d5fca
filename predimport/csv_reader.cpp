#include "csv_reader.h"

#include <algorithm>
#include <cstring>

namespace predimport {

namespace {

bool fail(CsvCursor& cursor, CsvProblem problem, uint64_t line, size_t field) {
  cursor.problem = problem;
  cursor.problemLine = line;
  cursor.problemField = field;
  return false;
}

// Replaces each doubled quote of a quoted field's text by one, in place.
std::string_view undouble(char* text, size_t size) {
  size_t to = 0;
  for (size_t from = 0; from < size; ++from, ++to) {
    text[to] = text[from];
    if (text[from] == '"') ++from;  // the second of the pair
  }
  return std::string_view(text, to);
}

// Where an unquoted field ends: the first comma, LF or double quote from
// `at`, or `end`. Most fields are a few bytes long: they are looked at byte
// by byte, a long one eight bytes at a time after its first 16.
size_t unquotedEnd(const char* base, size_t at, size_t end) {
  const auto ends = [](char c) { return c == ',' || c == '\n' || c == '"'; };
  const size_t shortEnd = end - at < 16 ? end : at + 16;
  for (; at < shortEnd; ++at)
    if (ends(base[at])) return at;
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHigh = kOnes * 0x80;
  for (; at + 8 <= end; at += 8) {
    uint64_t word;
    std::memcpy(&word, base + at, 8);
    const uint64_t comma = word ^ (kOnes * ',');
    const uint64_t lf = word ^ (kOnes * '\n');
    const uint64_t quote = word ^ (kOnes * '"');
    // A byte that is zero in any of them: a byte that ends the field.
    const uint64_t marks =
        ((comma - kOnes) & ~comma) | ((lf - kOnes) & ~lf) | ((quote - kOnes) & ~quote);
    if ((marks & kHigh) != 0) break;
  }
  while (at < end && !ends(base[at])) ++at;
  return at;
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
    case CsvProblem::None:
      break;
  }
  return std::string();
}

CsvCursor csvCursor(char* data, size_t size, uint64_t firstLine) {
  CsvCursor cursor;
  cursor.data = data;
  cursor.size = size;
  cursor.line = firstLine;
  return cursor;
}

bool readCsvRecord(CsvCursor& cursor, CsvRecord& record) {
  if (cursor.problem != CsvProblem::None) return false;
  char* const base = cursor.data;
  const size_t end = cursor.size;
  size_t at = cursor.at;
  uint64_t line = cursor.line;
  // Empty lines belong to no record.
  for (;;) {
    if (at == end) {
      cursor.at = at;
      cursor.line = line;
      return false;
    }
    if (base[at] == '\n') {
      ++at;
      ++line;
    } else if (base[at] == '\r' && (at + 1 == end || base[at + 1] == '\n')) {
      at += at + 1 == end ? 1 : 2;
      line += base[at - 1] == '\n';
    } else {
      break;
    }
  }

  record.fields.clear();
  record.fieldLines.clear();
  record.line = line;
  cursor.doubled.clear();
  for (;;) {
    const uint64_t fieldLine = line;
    const size_t field = record.fields.size();
    if (at < end && base[at] == '"') {
      const size_t from = ++at;
      bool hasDoubled = false;
      for (;;) {
        const void* quote = std::memchr(base + at, '"', end - at);
        if (!quote) return fail(cursor, CsvProblem::UnclosedQuote, fieldLine, field);
        const size_t q = static_cast<size_t>(static_cast<const char*>(quote) - base);
        line += static_cast<uint64_t>(std::count(base + at, base + q, '\n'));
        at = q + 1;
        if (at < end && base[at] == '"') {
          hasDoubled = true;
          ++at;
          continue;
        }
        break;
      }
      record.fields.emplace_back(base + from, at - 1 - from);
      record.fieldLines.push_back(fieldLine);
      if (hasDoubled) cursor.doubled.push_back(field);
      if (at == end) break;
      if (base[at] == ',') {
        ++at;
        continue;
      }
      if (base[at] == '\n') {
        ++at;
        ++line;
        break;
      }
      if (base[at] == '\r' && (at + 1 == end || base[at + 1] == '\n')) {
        at += at + 1 == end ? 1 : 2;
        line += base[at - 1] == '\n';
        break;
      }
      return fail(cursor, CsvProblem::TextAfterQuote, fieldLine, field);
    }
    const size_t from = at;
    at = unquotedEnd(base, at, end);
    if (at < end && base[at] == '"') return fail(cursor, CsvProblem::StrayQuote, fieldLine, field);
    size_t size = at - from;
    const bool recordEnds = at == end || base[at] == '\n';
    if (recordEnds && size > 0 && base[at - 1] == '\r') --size;
    record.fields.emplace_back(base + from, size);
    record.fieldLines.push_back(fieldLine);
    if (at == end) break;
    ++at;
    if (recordEnds) {
      ++line;
      break;
    }
  }
  for (size_t field : cursor.doubled) {
    std::string_view& text = record.fields[field];
    text = undouble(base + (text.data() - base), text.size());
  }
  cursor.at = at;
  cursor.line = line;
  return true;
}

}  // namespace predimport
