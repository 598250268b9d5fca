#include "reportgen/util/link_safety.h"

#include <gtest/gtest.h>

#include <string>

namespace reportgen {
namespace {

// Each link with what a browser's URL parser makes of its scheme, and how
// a page writes it.
TEST(LinkSafety, SchemesAsABrowserReadsThem) {
  struct Case {
    std::string link;
    bool found;
    const char* scheme;
    std::string written;  // "": as it is
  };
  const std::string nul(1, '\0');
  const Case cases[] = {
      // Relative links, whatever colons come later.
      {"images/a.png", false, "", ""},
      {"../../images/a:b.png", false, "", ""},
      {"a b/c.png", false, "", ""},
      {"", false, "", ""},
      {":javascript:x", false, "", ""},
      {"1javascript:x", false, "", ""},
      {"java script:x", false, "", ""},     // a blank inside ends a scheme
      {"java\x01script:x", false, "", ""},  // so does a control character
      {"javascript%3Aalert(1)", false, "", ""},
      {"javascript", false, "", ""},
      {"/javascript:x", false, "", ""},
      // The allowed schemes, a drive letter.
      {"http://pics.example/a.png", true, "http", ""},
      {"HTTPS://pics.example/a.png", true, "https", ""},
      {"file:///home/me/a.png", true, "file", ""},
      {" \tFiLe:///a.png", true, "file", ""},
      {"C:/set/a.png", true, "c", ""},
      {"d:\\set\\a.png", true, "d", ""},
      // What could run, in every spelling a browser still reads as it.
      {"javascript:alert(1)", true, "javascript", "javascript%3Aalert(1)"},
      {"JavaScript:alert(1)", true, "javascript", "JavaScript%3Aalert(1)"},
      {"java\tscript:alert(1)", true, "javascript", "java\tscript%3Aalert(1)"},
      {"java\nscr\ript:alert(1)", true, "javascript", "java\nscr\ript%3Aalert(1)"},
      {"\x01javascript:alert(1)", true, "javascript", "\x01javascript%3Aalert(1)"},
      {" \x1f javascript:x", true, "javascript", " \x1f javascript%3Ax"},
      // A NUL counts among the characters dropped at the start (a browser's
      // HTML parser would make it U+FFFD, which ends a scheme): the safe side.
      {nul + "javascript:x", true, "javascript", nul + "javascript%3Ax"},
      {"javascript\t:x", true, "javascript", "javascript\t%3Ax"},
      {"vbscript:msgbox(1)", true, "vbscript", "vbscript%3Amsgbox(1)"},
      {"data:text/html,<script>", true, "data", "data%3Atext/html,<script>"},
      {"ht-tp+1.x:y", true, "ht-tp+1.x", "ht-tp+1.x%3Ay"},
      {"ms-settings:", true, "ms-settings", "ms-settings%3A"},
      {"httpx://a", true, "httpx", "httpx%3A//a"},
      {"fil:e", true, "fil", "fil%3Ae"},
  };
  for (const Case& c : cases) {
    const LinkScheme scheme = linkScheme(c.link);
    EXPECT_EQ(scheme.found, c.found) << c.link;
    EXPECT_EQ(scheme.name, c.scheme) << c.link;
    std::string written = c.link;
    const bool changed = makeLinkSafe(written);
    EXPECT_EQ(changed, !c.written.empty()) << c.link;
    EXPECT_EQ(written, c.written.empty() ? c.link : c.written) << c.link;
    EXPECT_EQ(linkIsSafe(c.link), c.written.empty()) << c.link;
    // What is written has no scheme left that could run.
    EXPECT_TRUE(linkIsSafe(written)) << written;
  }
}

TEST(LinkSafety, OnlyTheLinkAfterItsStartIsChanged) {
  std::string text = "javascript:first|";
  const size_t from = text.size();
  text += "javascript:x";
  EXPECT_TRUE(makeLinkSafe(text, from));
  EXPECT_EQ(text, "javascript:first|javascript%3Ax");
  EXPECT_FALSE(makeLinkSafe(text, from));
}

TEST(LinkSafety, APrefixSettlesTheSchemeOnlyWhenNothingAfterItCanChangeIt) {
  struct Case {
    const char* prefix;
    bool settles;
  } cases[] = {
      {"http://pics.example/", true},
      {"file:///home/me/", true},
      {"C:", true},
      {"../images/", true},
      {"images/", true},
      {"/srv/", true},
      {"javascript:", true},  // settled, and refused as an image URL
      {"", false},
      {"images", false},
      {" \t", false},
      {"java\tscript", false},
      {"a.b-c+d", false},
  };
  for (const Case& c : cases) EXPECT_EQ(prefixSettlesScheme(c.prefix), c.settles) << c.prefix;
}

}  // namespace
}  // namespace reportgen
