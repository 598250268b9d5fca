/*
 * Checks the hints against a made-up file system: a set of path strings whose lookup is handed to
 * linkHints as `exists`, so each test decides which files there are, and a path counts only when
 * spelled exactly as in the set. chartFiles fills the set with the chart scripts, which keeps the
 * chart hint out of the tests about where image links lead. The chart test turns this round with
 * an empty link, so that a hint can come only from the scripts.
 */
#include "reportgen/pages/link_hints.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace reportgen {
namespace {

// A relative link is looked up as this folder, a backslash and the link, with its .. parts left in
// place.
const char* const kFolder = ".\\html\\Architecture_3";

// With this whole set present, linkHints has nothing to say about the charts; a test takes one
// name out to get that hint.
std::set<std::string> chartFiles() {
  std::set<std::string> files;
  for (const char* name : {"Base_002.js", "Iter.js", "Format.js", "DOM.js", "Color.js", "Base.js",
                           "Layout.js", "Canvas.js", "SweetCanvas.js", "injection_graph_func.js",
                           "injection_nh_graph.css", "skypeplugin_dropdownmenu.css"})
    files.insert(std::string(".\\dat\\js\\") + name);
  return files;
}

TEST(LinkHints, ImageLinksThatLeadNowhere) {
  std::set<std::string> files = chartFiles();
  files.insert("/home/me/my images/class1/a.png");
  files.insert(".\\html\\Architecture_3\\../../images/class1/a.png");
  files.insert("/srv/images/class1/a.png");
  const auto exists = [&files](const std::string& path) { return files.count(path) > 0; };
  struct Case {
    const char* link;
    bool hint;
  };
  // The first row's %20 becomes a blank and matches the first image path put in above; the fourth
  // row lacks the "my " and finds nothing. images/class1/a.png is sought under kFolder, where the
  // set has no such path. The upper-case FILE row expects a hint, so the scheme has to be
  // recognised in capitals too.
  const Case cases[] = {
      {"file:///home/me/my%20images/class1/a.png", false},  // escapes decoded
      {"file:///home/me/my images/class1/a.png", false},
      {"file://localhost/home/me/my%20images/class1/a.png", false},
      {"file:///home/me/images/class1/a.png", true},
      {"FILE:///nowhere/a.png", true},
      {"../../images/class1/a.png", false},  // relative to the pages' folder
      {"images/class1/a.png", true},
      {"/srv/images/class1/a.png", false},  // from the root, as it stands
      {"/srv/a.png", true},
      {"http://pics.example/a.png", false},  // not checked
      {"https://pics.example/a.png", false},
      {"ftp://pics.example/a.png", false},
      {"", false},  // no image read
  };
  for (const Case& c : cases) {
    const std::vector<std::string> hints = linkHints(c.link, kFolder, true, exists);
    EXPECT_EQ(hints.size(), c.hint ? 1u : 0u) << c.link;
    // EXPECT_EQ lets the test run on after a failure, so an empty list must be ruled out before
    // hints[0] is read.
    if (c.hint && !hints.empty()) {
      EXPECT_EQ(hints[0].rfind("reportgen: hint: the image links will not show: the first one, \"" +
                                   std::string(c.link) + "\"",
                               0),
                0u)
          << hints[0];
    }
  }
  const std::vector<std::string> relative = linkHints("imgs/a.png", kFolder, true, exists);
  ASSERT_EQ(relative.size(), 1u);
  EXPECT_EQ(relative[0],
            "reportgen: hint: the image links will not show: the first one, \"imgs/a.png\", leads "
            "to no file from .\\html\\Architecture_3, where the pages are; give the image URL (the "
            "fourth argument) as an absolute file:// or http:// prefix, for example "
            "file:///home/me/experiment/images");
  // A damaged pattern file's megabyte of a name is shown by its start.
  const std::vector<std::string> long_ =
      linkHints(std::string(1 << 20, 'x'), kFolder, true, exists);
  ASSERT_EQ(long_.size(), 1u);
  EXPECT_LT(long_[0].size(), 500u);
  EXPECT_NE(long_[0].find(std::string(120, 'x') + "...\""), std::string::npos);
}

// A link is shown whole up to 120 characters; a longer one by its first
// 120 and "...", so that nothing cut is taken for the whole link.
TEST(LinkHints, ALinkIsShortenedOnlyBeyond120Characters) {
  // Nothing exists here, so every link draws a hint; the false for the distribution page keeps the
  // missing scripts from adding a second.
  const auto nothing = [](const std::string&) { return false; };
  struct Case {
    size_t length;
    bool shortened;
  };
  const Case cases[] = {{1, false}, {119, false}, {120, false}, {121, true}, {122, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("a link of " + std::to_string(c.length) + " characters");
    // Characters that differ from place to place, so that a cut in the
    // wrong place shows.
    std::string link;
    // The letters repeat every 26 places: index 119 gives p and index 120 gives q, so a cut one
    // place off changes the last letter shown.
    for (size_t i = 0; i < c.length; ++i) link += static_cast<char>('a' + i % 26);
    // Relative, and as a file: URL of the same length.
    std::vector<std::string> spellings = {link};
    // The prefix is eight characters long and takes the place of the link's first eight, which
    // keeps the length: 121 stays 8 + 113. The one-character link has no room for it.
    if (c.length > 8) spellings.push_back("file:///" + link.substr(8));
    for (const std::string& spelled : spellings) {
      const std::vector<std::string> hints = linkHints(spelled, kFolder, false, nothing);
      ASSERT_EQ(hints.size(), 1u);
      const std::string open = "the first one, \"";
      const size_t from = hints[0].find(open);
      ASSERT_NE(from, std::string::npos) << hints[0];
      // The links hold only letters, a colon and slashes, so the first quote after the opening one
      // ends the shown link.
      const size_t to = hints[0].find("\", ", from + open.size());
      ASSERT_NE(to, std::string::npos) << hints[0];
      const std::string shown = hints[0].substr(from + open.size(), to - from - open.size());
      EXPECT_EQ(shown, c.shortened ? spelled.substr(0, 120) + "..." : spelled);
    }
  }
}

// When the link leads nowhere only because the blanks of the file's name
// were dropped, the hint says so instead of blaming the URL; when the
// blank-kept link leads nowhere either, the URL is blamed as before.
TEST(LinkHints, ADroppedBlankNamedWhenItIsTheCause) {
  std::set<std::string> files = chartFiles();
  files.insert("/data/set/cat 1.png");
  files.insert(".\\html\\Architecture_3\\../img/cat 1.png");
  const auto exists = [&files](const std::string& path) { return files.count(path) > 0; };
  struct Case {
    const char* link;
    const char* withBlanks;
    bool blankHint;
    bool urlHint;
  } cases[] = {
      {"file:///data/set/cat1.png", "file:///data/set/cat 1.png", true, false},
      {"../img/cat1.png", "../img/cat 1.png", true, false},
      {"file:///elsewhere/cat1.png", "file:///elsewhere/cat 1.png", false, true},
      {"file:///data/set/cat1.png", "", false, true},
      {"http://pics/cat1.png", "http://pics/cat 1.png", false, false},
  };
  // In the third row both spellings lead nowhere, the fourth has no blank-kept link to try, and
  // the http row is not checked at all, though a blank-kept link is given.
  for (const Case& c : cases) {
    const std::vector<std::string> hints = linkHints(c.link, kFolder, true, exists, c.withBlanks);
    ASSERT_EQ(hints.size(), c.blankHint || c.urlHint ? 1u : 0u) << c.link;
    if (hints.empty()) continue;
    // Each wording has a phrase the other lacks, so these two checks tell which of the hints came.
    EXPECT_EQ(hints[0].find("image URL") != std::string::npos, c.urlHint) << hints[0];
    EXPECT_EQ(hints[0].find("blank") != std::string::npos, c.blankHint) << hints[0];
  }
  // Indexing without a size check relies on the loop above, whose second row asserted one hint for
  // these same arguments.
  EXPECT_EQ(linkHints("../img/cat1.png", kFolder, true, exists, "../img/cat 1.png")[0],
            "reportgen: hint: the image links will not show: the first one, \"../img/cat1.png\", "
            "leaves out the blank of its image's name, as every link does (names that differ only "
            "by blanks are one image), while the file is \"../img/cat 1.png\"; give the images "
            "names without blanks");
}

TEST(LinkHints, LinksMadeSafeAreCountedInOneLine) {
  EXPECT_EQ(unsafeLinksNote(0), "");
  EXPECT_EQ(unsafeLinksNote(1),
            "reportgen: 1 image link has a scheme other than http:, https: or file: (javascript:, "
            "say), which a browser could run when clicked; the pages write it with that colon as "
            "%3A, so that it leads nowhere and runs nothing");
  EXPECT_EQ(unsafeLinksNote(12),
            "reportgen: 12 image links have a scheme other than http:, https: or file: "
            "(javascript:, say), which a browser could run when clicked; the pages write them with "
            "that colon as %3A, so that they lead nowhere and run nothing");
}

TEST(LinkHints, ChartScriptsMissing) {
  std::set<std::string> files = chartFiles();
  const auto exists = [&files](const std::string& path) { return files.count(path) > 0; };
  EXPECT_TRUE(linkHints("", kFolder, true, exists).empty());
  // The lambda holds the set by reference, so the next call sees the script gone.
  files.erase(".\\dat\\js\\Layout.js");
  const std::vector<std::string> hints = linkHints("", kFolder, true, exists);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0],
            "reportgen: hint: the charts of distribution.html will stay blank: .\\dat\\js\\ lacks "
            "Layout.js, one of the chart scripts they load from ../../dat/js/; copy them there "
            "from share/snns-report-tools/dat/js of the installation or chart/dat/js of the "
            "source tree");
  // No chart page, no hint.
  EXPECT_TRUE(linkHints("", kFolder, false, exists).empty());
}

}  // namespace
}  // namespace reportgen
