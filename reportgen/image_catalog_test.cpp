/*
 * Checks that names and links are numbered apart: spellings that differ only in drive, blanks or
 * slash direction get their own image numbers but share one link, and the ranks of links take in
 * those registered after an earlier ranking. Each test builds its own catalog, so numbering starts
 * afresh.
 */
#include "image_catalog.h"

#include <gtest/gtest.h>

#include "image_tallies.h"

namespace reportgen {
namespace {

TEST(ImageCatalog, NumbersNamesOnceAndSharesLinksBetweenSpellings) {
  ImageCatalog catalog = makeImageCatalog("u");
  const ImageId a = addImageName(catalog, "C:\\x\\a b.png");
  const ImageId b = addImageName(catalog, "D:/x/ab.png");   // same link
  const ImageId c = addImageName(catalog, "C:\\x\\c.png");
  EXPECT_EQ(addImageName(catalog, "C:\\x\\a b.png"), a);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(imageCount(catalog), 3u);
  EXPECT_EQ(linkCount(catalog), 2u);
  EXPECT_EQ(imageNameText(catalog, b), "D:/x/ab.png");
  EXPECT_EQ(linkOf(catalog, a), linkOf(catalog, b));
  EXPECT_NE(linkOf(catalog, a), linkOf(catalog, c));
  // Everything up to the first colon goes, the blank is dropped and backslashes turn into slashes,
  // which leaves "/x/ab.png" behind the prefix "u".
  EXPECT_EQ(linkText(catalog, linkOf(catalog, a)), "u/x/ab.png");
  EXPECT_EQ(linkText(catalog, linkOf(catalog, c)), imageUrl("C:\\x\\c.png", "u"));
  EXPECT_EQ(findLink(catalog, "u/x/c.png"), linkOf(catalog, c));
  EXPECT_EQ(findLink(catalog, "u/x/d.png"), -1);
}

TEST(ImageCatalog, AnEmptyNameLinksToThePatternUrlAlone) {
  ImageCatalog catalog = makeImageCatalog("../img");
  const ImageId empty = addImageName(catalog, "");
  EXPECT_EQ(imageNameText(catalog, empty), "");
  EXPECT_EQ(linkText(catalog, linkOf(catalog, empty)), "../img");
  // Nothing remains of "C:" after its colon, so it shares the link of the empty name.
  EXPECT_EQ(linkOf(catalog, addImageName(catalog, "C:")), linkOf(catalog, empty));
}

TEST(ImageCatalog, LinkRanksFollowNewLinks) {
  ImageCatalog catalog = makeImageCatalog("u/");
  const LinkId b = linkOf(catalog, addImageName(catalog, "b"));
  const LinkId d = linkOf(catalog, addImageName(catalog, "d"));
  EXPECT_EQ(linkRanks(catalog), (std::vector<int32_t>{0, 1}));
  const LinkId c = linkOf(catalog, addImageName(catalog, "c"));
  addImageName(catalog, "X:c");  // a known link: no new rank
  const std::vector<int32_t>& ranks = linkRanks(catalog);
  ASSERT_EQ(ranks.size(), 3u);
  // The link of c is registered last but sorts between the others, so d moves from rank 1 to 2.
  EXPECT_EQ(ranks[static_cast<size_t>(b)], 0);
  EXPECT_EQ(ranks[static_cast<size_t>(c)], 1);
  EXPECT_EQ(ranks[static_cast<size_t>(d)], 2);
}

}  // namespace
}  // namespace reportgen
