#include "reportgen/explorer/explorer_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

using ExplorerPage = InFreshFolder;

const EmbeddedFile* builtIn(std::string_view name) {
  for (size_t k = 0; k < kExplorerPageFilesCount; ++k)
    if (name == kExplorerPageFiles[k].name) return &kExplorerPageFiles[k];
  return nullptr;
}

// A built-in file's text as the page holds it: every line ended by CR LF.
std::string asPageLines(const EmbeddedFile& file) {
  std::string out;
  for (size_t i = 0; i < file.size; ++i) {
    const char c = static_cast<char>(file.bytes[i]);
    if (c == '\r') continue;
    if (c == '\n')
      out += "\r\n";
    else
      out.push_back(c);
  }
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  return out;
}

// Each part of the script uses what the parts before it made: a part of
// explorer/page/ missing from the list, or named wrongly in it, leaves the
// page without its view. (Whether the list's order is the one the parts
// need shows in the browser test: the page would not load.)
TEST_F(ExplorerPage, WritesEveryBuiltInScriptOnceInTheListedOrderAfterTheData) {
  size_t scripts = 0;
  for (size_t k = 0; k < kExplorerPageFilesCount; ++k) {
    const std::string_view name = kExplorerPageFiles[k].name;
    if (name.size() < 3 || name.substr(name.size() - 3) != ".js") continue;
    ++scripts;
    EXPECT_EQ(std::count_if(std::begin(kExplorerScripts), std::end(kExplorerScripts),
                            [name](const char* listed) { return name == listed; }),
              1)
        << name;
  }
  EXPECT_EQ(scripts, std::size(kExplorerScripts));

  ASSERT_TRUE(writeExplorerPage("explore.html", {"explore/summary.js"}));
  const std::string page = readFile("explore.html");
  size_t at = page.find("<script src=\"explore/summary.js\" charset=\"utf-8\"></script>\r\n");
  ASSERT_NE(at, std::string::npos);
  at = page.find("<script>\r\n", at);
  ASSERT_NE(at, std::string::npos);
  at += std::string_view("<script>\r\n").size();
  for (const char* name : kExplorerScripts) {
    const EmbeddedFile* file = builtIn(name);
    ASSERT_NE(file, nullptr) << name;
    const std::string text = asPageLines(*file);
    EXPECT_EQ(countOf(page, text), 1u) << name;
    EXPECT_EQ(page.compare(at, text.size(), text), 0)
        << name << " does not follow the part before it";
    at += text.size();
  }
  EXPECT_EQ(page.substr(std::min(at, page.size())), "</script>\r\n</body>\r\n</html>\r\n");
}

}  // namespace
}  // namespace reportgen
