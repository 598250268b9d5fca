#include "reportgen/csv/csv_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace reportgen {
namespace {

TEST(CsvRow, QuotesOnlyTheFieldsThatNeedIt) {
  struct Case {
    std::vector<std::string> fields;
    const char* row;
  };
  const Case cases[] = {
      {{"1", "test", "a b.png"}, "1,test,a b.png"},      // a blank needs no quotes
      {{"a,b"}, "\"a,b\""},                              // a comma
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},            // quotes, doubled
      {{"cr\rlf\n"}, "\"cr\rlf\n\""},                    // line end characters
      {{"", "x", ""}, ",x,"},                            // empty fields stay empty
      {{"\xe4\xb8\xad,\xff"}, "\"\xe4\xb8\xad,\xff\""},  // bytes as read
      {{"img, \"1\" .png", "2"}, "\"img, \"\"1\"\" .png\",2"},
  };
  for (const Case& c : cases) EXPECT_EQ(csvRow(c.fields), c.row);
}

// The field as RFC 4180 wants it, worked out byte by byte: quoted when it
// holds a comma, a double quote, CR or LF, inner quotes doubled.
std::string quotedAsTheFormatSays(const std::string& field) {
  bool special = false;
  for (char c : field) special = special || c == ',' || c == '"' || c == '\r' || c == '\n';
  if (!special) return field;
  std::string out = "\"";
  for (char c : field) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// Fields are looked at eight bytes at a time: a special byte at any place
// of fields of every length around one, two and three words (and wherever
// the field starts in memory) makes it quoted; bytes that differ from the
// special ones in one bit only leave it as it is.
TEST(CsvRow, ASpecialByteAnywhereInAFieldOfAnyLengthQuotesIt) {
  const char specials[] = {'"', ',', '\r', '\n'};
  // Bytes one bit away from a special one (the high bit among them).
  const char others[] = {'#',    ' ',    '\x02', '\xa2', '-',    '$',   '\x0c',
                         '\xac', '\x0f', '\x8d', '\x0b', '\x0e', '\x8a'};
  const std::string memory = "0123456789abcdef" + std::string(40, 'x');
  for (size_t length = 0; length <= 25; ++length) {
    for (size_t offset = 0; offset < 8; ++offset) {
      // The field inside a longer text, starting `offset` bytes in.
      std::string text = memory;
      const std::string_view plain(text.data() + offset, length);
      std::string row;
      appendCsvField(row, plain);
      EXPECT_EQ(row, std::string(plain)) << "length " << length << ", offset " << offset;
      for (size_t at = 0; at < length; ++at) {
        for (char other : others) {
          std::string t = text;
          t[offset + at] = other;
          std::string unquoted;
          appendCsvField(unquoted, std::string_view(t.data() + offset, length));
          EXPECT_EQ(unquoted, t.substr(offset, length))
              << "byte " << static_cast<int>(static_cast<unsigned char>(other)) << " at " << at
              << " of " << length;
        }
        for (char special : specials) {
          std::string t = text;
          t[offset + at] = special;
          const std::string field = t.substr(offset, length);
          std::string quoted;
          appendCsvField(quoted, std::string_view(t.data() + offset, length));
          EXPECT_EQ(quoted, quotedAsTheFormatSays(field))
              << "byte " << static_cast<int>(special) << " at " << at << " of " << length
              << ", offset " << offset;
          // In a row, between other fields.
          EXPECT_EQ(csvRow({"a", field, "b"}), "a," + quotedAsTheFormatSays(field) + ",b");
        }
      }
    }
  }
  // Quotes at every place at once, and a field of quotes only.
  for (size_t length = 1; length <= 17; ++length) {
    const std::string quotes(length, '"');
    EXPECT_EQ(csvRow({quotes}), "\"" + std::string(2 * length, '"') + "\"") << length;
  }
  EXPECT_EQ(csvRow({"a\"b"}), "\"a\"\"b\"");
}

}  // namespace
}  // namespace reportgen
