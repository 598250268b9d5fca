#include "reportgen/util/explorer_links.h"

#include <gtest/gtest.h>

namespace reportgen {
namespace {

TEST(ExplorerLinks, EachViewSpellsItsFilterInTheFragment) {
  PatternView pairs;
  pairs.architecture = 5;
  pairs.paired = true;
  pairs.versus = 3;
  pairs.kind = "train";
  pairs.result = "right";
  pairs.versusResult = "wrong";
  EXPECT_EQ(explorerHref("", pairs),
            "explore.html#view=patterns&arch=5&vs=3&kind=train&result=right&vsresult=wrong");
  // Every kind is said: the explorer opens on the test kind.
  PatternView confusion;
  confusion.architecture = 12;
  confusion.target = 0;
  confusion.output = "none";
  confusion.withImage = true;
  EXPECT_EQ(explorerHref("../", confusion),
            "../explore.html#view=patterns&arch=12&kind=all&target=0&output=none&imaged=1");
  // Not paired: the other architecture's answer plays no part.
  PatternView single;
  single.architecture = 1;
  single.versusResult = "wrong";
  EXPECT_EQ(explorerHref("", single), "explore.html#view=patterns&arch=1&kind=all");
  // A kind is a word of the command line, but the fragment holds any text.
  single.kind = "a b&c";
  EXPECT_EQ(explorerHref("", single), "explore.html#view=patterns&arch=1&kind=a%20b%26c");
  // Every architecture's patterns: arch=all.
  PatternView all;
  all.architecture = 7;
  all.allArchitectures = true;
  all.kind = "test";
  all.target = 2;
  all.output = "5";
  EXPECT_EQ(explorerHref("", all),
            "explore.html#view=patterns&arch=all&kind=test&target=2&output=5");
  EXPECT_EQ(explorerHref("", imagesOf(4, -1, -1)), "explore.html#arch=4&kind=all");
  EXPECT_EQ(explorerHref("", imagesOf(4, 100, -1)), "explore.html#arch=4&kind=all&fmin=100");
  EXPECT_EQ(explorerHref("", imagesOf(4, -1, 0)), "explore.html#arch=4&kind=all&fmax=0");
  ImageView images;
  images.allArchitectures = true;
  images.kind = "test";
  images.targetClass = 0;
  images.failedOnce = true;
  EXPECT_EQ(explorerHref("", images), "explore.html#kind=test&class=0&failed=1");
  // The flagged images of all together, then of one architecture, of a
  // given and a suggested class: class 0 is a class, -1 none.
  IssueView issues;
  issues.allArchitectures = true;
  EXPECT_EQ(explorerHref("", issues), "explore.html#view=issues");
  issues.allArchitectures = false;
  issues.architecture = 3;
  issues.givenClass = 0;
  issues.suggestedClass = 7;
  EXPECT_EQ(explorerHref("", issues), "explore.html#view=issues&arch=3&class=0&suggested=7");
  issues.givenClass = -1;
  EXPECT_EQ(explorerHref("../", issues), "../explore.html#view=issues&arch=3&suggested=7");
}

TEST(ExplorerLinks, ACountLinksItsViewWithTheAddressEscaped) {
  EXPECT_EQ(countLink("explore.html#arch=4&fmax=0", 1234),
            "<a class=\"count\" href=\"explore.html#arch=4&amp;fmax=0\">1234</a>");
}

}  // namespace
}  // namespace reportgen
