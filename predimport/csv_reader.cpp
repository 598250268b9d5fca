#include "csv_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace predimport {

namespace {

// Moves the bytes not yet delivered to the front and reads more behind
// them; the buffer grows when one record fills it. False when nothing
// more came.
bool refill(CsvReader& reader) {
  if (reader.sourceDone) return false;
  std::vector<char>& buffer = reader.buffer;
  if (reader.begin > 0) {
    std::memmove(buffer.data(), buffer.data() + reader.begin, reader.end - reader.begin);
    reader.end -= reader.begin;
    reader.begin = 0;
  }
  if (reader.end == buffer.size()) buffer.resize(std::max(reader.chunk, 2 * buffer.size()));
  const size_t room = std::min(reader.chunk, buffer.size() - reader.end);
  const size_t got = std::fread(buffer.data() + reader.end, 1, room, reader.file);
  if (got == 0) {
    if (std::ferror(reader.file)) reader.problem = CsvProblem::ReadError;
    reader.sourceDone = true;
    return false;
  }
  reader.end += got;
  return true;
}

enum class Parse { Record, Incomplete, End, Problem };

Parse fail(CsvReader& reader, CsvProblem problem, uint64_t line, size_t field) {
  reader.problem = problem;
  reader.problemLine = line;
  reader.problemField = field;
  return Parse::Problem;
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

// Parses the record at reader.begin. Incomplete when the buffer ends before
// the record does and more input may come: the caller then refills and
// parses the record again from its start, so nothing of the reader changes
// before the record is complete.
Parse parseRecord(CsvReader& reader, CsvRecord& record, std::vector<size_t>& doubled) {
  char* const base = reader.buffer.data();
  const size_t end = reader.end;
  const bool last = reader.sourceDone;  // the buffer's end is the input's end
  size_t at = reader.begin;
  uint64_t line = reader.line;
  // Empty lines belong to no record.
  for (;;) {
    if (at == end) {
      reader.begin = at;
      reader.line = line;
      return last ? Parse::End : Parse::Incomplete;
    }
    if (base[at] == '\n') {
      ++at;
      ++line;
    } else if (base[at] == '\r' && at + 1 < end && base[at + 1] == '\n') {
      at += 2;
      ++line;
    } else if (base[at] == '\r' && at + 1 == end) {
      if (!last) {
        reader.begin = at;
        reader.line = line;
        return Parse::Incomplete;
      }
      ++at;  // a last line of a lone CR is empty too
    } else {
      break;
    }
  }
  reader.begin = at;
  reader.line = line;

  record.fields.clear();
  record.fieldLines.clear();
  record.line = line;
  doubled.clear();
  for (;;) {
    const uint64_t fieldLine = line;
    const size_t field = record.fields.size();
    if (at < end && base[at] == '"') {
      const size_t from = ++at;
      bool hasDoubled = false;
      for (;;) {
        const void* quote = std::memchr(base + at, '"', end - at);
        if (!quote) {
          if (!last) return Parse::Incomplete;
          return fail(reader, CsvProblem::UnclosedQuote, fieldLine, field);
        }
        const size_t q = static_cast<size_t>(static_cast<const char*>(quote) - base);
        line += static_cast<uint64_t>(std::count(base + at, base + q, '\n'));
        at = q + 1;
        if (at == end && !last) return Parse::Incomplete;
        if (at < end && base[at] == '"') {
          hasDoubled = true;
          ++at;
          continue;
        }
        break;
      }
      record.fields.emplace_back(base + from, at - 1 - from);
      record.fieldLines.push_back(fieldLine);
      if (hasDoubled) doubled.push_back(field);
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
      if (base[at] == '\r') {
        if (at + 1 == end) {
          if (!last) return Parse::Incomplete;
          ++at;
          break;
        }
        if (base[at + 1] == '\n') {
          at += 2;
          ++line;
          break;
        }
      }
      return fail(reader, CsvProblem::TextAfterQuote, fieldLine, field);
    }
    const size_t from = at;
    while (at < end && base[at] != ',' && base[at] != '\n') ++at;
    if (at == end) {
      if (!last) return Parse::Incomplete;
      size_t size = at - from;
      if (size > 0 && base[at - 1] == '\r') --size;
      record.fields.emplace_back(base + from, size);
      record.fieldLines.push_back(fieldLine);
      break;
    }
    if (base[at] == ',') {
      record.fields.emplace_back(base + from, at - from);
      record.fieldLines.push_back(fieldLine);
      ++at;
      continue;
    }
    size_t size = at - from;
    if (size > 0 && base[at - 1] == '\r') --size;
    record.fields.emplace_back(base + from, size);
    record.fieldLines.push_back(fieldLine);
    ++at;
    ++line;
    break;
  }
  for (size_t field : doubled) {
    std::string_view& text = record.fields[field];
    text = undouble(base + (text.data() - base), text.size());
  }
  reader.begin = at;
  reader.line = line;
  return Parse::Record;
}

// Drops a UTF-8 byte order mark before the first record.
void skipByteOrderMark(CsvReader& reader) {
  reader.started = true;
  while (reader.end - reader.begin < 3 && refill(reader)) {
  }
  if (reader.end - reader.begin >= 3 &&
      std::memcmp(reader.buffer.data() + reader.begin, "\xEF\xBB\xBF", 3) == 0)
    reader.begin += 3;
}

}  // namespace

bool openCsvFile(CsvReader& reader, const std::string& path) {
  closeCsvReader(reader);
  reader = CsvReader();
  reader.file = platform::openFileForReading(path);
  if (!reader.file) reader.sourceDone = true;
  return reader.file != nullptr;
}

void openCsvMemory(CsvReader& reader, std::string_view data) {
  closeCsvReader(reader);
  reader = CsvReader();
  reader.buffer.assign(data.begin(), data.end());
  reader.end = data.size();
  reader.sourceDone = true;
}

void closeCsvReader(CsvReader& reader) {
  if (reader.file) std::fclose(reader.file);
  reader.file = nullptr;
}

bool readCsvRecord(CsvReader& reader, CsvRecord& record) {
  if (reader.problem != CsvProblem::None) return false;
  if (!reader.started) skipByteOrderMark(reader);
  for (;;) {
    switch (parseRecord(reader, record, reader.doubled)) {
      case Parse::Record:
        return true;
      case Parse::End:
      case Parse::Problem:
        return false;
      case Parse::Incomplete:
        refill(reader);
        if (reader.problem != CsvProblem::None) {
          reader.problemLine = reader.line;
          reader.problemField = 0;
          return false;
        }
        break;
    }
  }
}

}  // namespace predimport
