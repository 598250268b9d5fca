/*
 * Runs one table of texts through both ways of escaping. The string form is compared row by row;
 * the writer form puts the rows into one file, which is read back whole.
 */
#include "reportgen/util/html_escape.h"

#include <gtest/gtest.h>

#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

struct EscapeCase {
  const char* text;
  const char* escaped;
};

// Text that already holds an entity is escaped again, and bytes above 0x7F pass unchanged.
const EscapeCase kCases[] = {
    {"", ""},
    {"http://host/img/cat 01.png", "http://host/img/cat 01.png"},
    {"a<script>x</script>&b's.png", "a&lt;script&gt;x&lt;/script&gt;&amp;b&#39;s.png"},
    {"\"", "&quot;"},
    {"&amp;", "&amp;amp;"},
    {"<<>>", "&lt;&lt;&gt;&gt;"},
    {"\xE1\xBA%20=;", "\xE1\xBA%20=;"},
    {"'x'", "&#39;x&#39;"},  // entities at both ends
    {"x>", "x&gt;"},
};

TEST(HtmlEscape, EscapesExactlyTheFiveMarkupCharacters) {
  for (const EscapeCase& c : kCases) EXPECT_EQ(escapeHtml(c.text), c.escaped) << c.text;
}

using HtmlEscapeWriter = InFreshFolder;

TEST_F(HtmlEscapeWriter, WritesTheSameBytesAsTheStringForm) {
  platform::FileWriter page;
  ASSERT_TRUE(platform::createFileWriter(page, "escaped.txt"));
  std::string expected;
  for (const EscapeCase& c : kCases) {
    EXPECT_TRUE(writeEscapedHtml(page, c.text));
    // The bar marks where a row ends, so even the empty first row leaves a trace.
    platform::writeText(page, "|");
    expected += std::string(c.escaped) + "|";
  }
  ASSERT_TRUE(platform::closeFileWriter(page));
  EXPECT_EQ(readFile("escaped.txt"), expected);
}

}  // namespace
}  // namespace reportgen
