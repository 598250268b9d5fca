#include "reportgen/catalog/image_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportgen/testing/image_names_test_support.h"

namespace reportgen {
namespace {

TEST(ImageUrl, CleansTheNameAndPutsThePatternUrlInFront) {
  struct Case {
    const char* name;
    const char* patternUrl;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\fotos\\gato 01.jpg", "../../imagenes", "../../imagenes/fotos/gato01.jpg"},
      {"a b:c d", "x/", "x/cd"},
      {"", "base", "base"},
      {"D:\\fotos\\gato01.jpg", "u", "u/fotos/gato01.jpg"},  // drive dropped
      {"a  \\b", "", "a/b"},           // both blanks go; the backslash stays one
      {"x:y:z\\w", "", "y:z/w"},       // only up to the first colon
      {"tab\there", "", "tab\there"},  // tabs stay
      {"no colon\\dir", "p:", "p:nocolon/dir"},
      {":", "p", "p"},
  };
  for (const Case& c : cases) {
    std::string appended = "keep";
    appendImageUrl(appended, c.name, c.patternUrl);
    EXPECT_EQ(appended, std::string("keep") + c.expected) << c.name;
  }
}

TEST(ImageCatalog, NumbersNamesOnceAndSharesLinksBetweenSpellings) {
  ImageCatalog catalog = makeImageCatalog("u");
  const ImageId a = addImageName(catalog, "C:\\x\\a b.png");
  const ImageId b = addImageName(catalog, "D:/x/ab.png");  // same link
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
  EXPECT_EQ(linkText(catalog, linkOf(catalog, a)), "u/x/ab.png");
  EXPECT_EQ(linkText(catalog, linkOf(catalog, c)), imageUrl("C:\\x\\c.png", "u"));
  EXPECT_EQ(findLink(catalog, "u/x/c.png"), linkOf(catalog, c));
  EXPECT_EQ(findLink(catalog, "u/x/d.png"), -1);
}

// Links that could run a script are made safe as they are numbered, under
// every URL that leaves their scheme to the name, and counted once each.
TEST(ImageCatalog, LinksThatCouldRunAreMadeSafeAndCountedOnce) {
  struct Case {
    const char* patternUrl;
    std::vector<std::string_view> names;
    std::vector<const char*> links;  // by name
    size_t unsafe;
  };
  const Case cases[] = {
      {"",
       {"x:javascript:alert(1)", "y:javascript:alert(1)", "a.png"},
       {"javascript%3Aalert(1)", "javascript%3Aalert(1)", "a.png"},
       1},
      {"",
       {"x:java	script:a", "x:JAVASCRIPT:b", "x:data:c"},
       {"java	script%3Aa", "JAVASCRIPT%3Ab", "data%3Ac"},
       3},
      // The URL and the name spell the scheme together.
      {"java",
       {"x:script:alert(1)", "x:/script:alert(1)"},
       {"javascript%3Aalert(1)", "java/script:alert(1)"},
       1},
      {" 	", {"x:vbscript:y"}, {" 	vbscript%3Ay"}, 1},
      // A URL that settles the scheme leaves every name as it is.
      {"http://pics.example/",
       {"x:javascript:alert(1)"},
       {"http://pics.example/javascript:alert(1)"},
       0},
      {"../img/", {"x:javascript:alert(1)"}, {"../img/javascript:alert(1)"}, 0},
      {"",
       {"C:\\set\\a.png", "x:http://pics/a.png", "x:C:/a.png"},
       {"/set/a.png", "http://pics/a.png", "C:/a.png"},
       0},
  };
  for (const Case& c : cases) {
    ImageCatalog catalog = makeImageCatalog(c.patternUrl);
    std::vector<ImageId> images;
    addImageNames(catalog, c.names, images);
    ASSERT_EQ(images.size(), c.links.size());
    for (size_t k = 0; k < images.size(); ++k) {
      EXPECT_EQ(linkText(catalog, linkOf(catalog, images[k])), c.links[k]) << c.names[k];
      EXPECT_EQ(imageUrl(c.names[k], c.patternUrl), c.links[k]) << c.names[k];
    }
    EXPECT_EQ(unsafeLinkCount(catalog), c.unsafe) << c.patternUrl;
    // The same names again bring no new link, and no new count.
    addImageNames(catalog, c.names, images);
    EXPECT_EQ(unsafeLinkCount(catalog), c.unsafe) << c.patternUrl;
  }
}

TEST(ImageCatalog, ALinkKeepingBlanksOnlyForANameWithOne) {
  EXPECT_EQ(linkKeepingBlanks("C:\\set\\cat 1.png", "file:///d/"), "file:///d//set/cat 1.png");
  EXPECT_EQ(linkKeepingBlanks("C:\\set\\cat1.png", "file:///d/"), "");
  EXPECT_EQ(linkKeepingBlanks("x:javascript:a b", ""), "javascript%3Aa b");
}

TEST(ImageCatalog, AnEmptyNameLinksToThePatternUrlAlone) {
  ImageCatalog catalog = makeImageCatalog("../img");
  const ImageId empty = addImageName(catalog, "");
  EXPECT_EQ(imageNameText(catalog, empty), "");
  EXPECT_EQ(linkText(catalog, linkOf(catalog, empty)), "../img");
  EXPECT_EQ(linkOf(catalog, addImageName(catalog, "C:")), linkOf(catalog, empty));
}

TEST(ImageCatalog, LinkRanksFollowNewLinks) {
  ImageCatalog catalog = makeImageCatalog("u/");
  const LinkId b = linkOf(catalog, addImageName(catalog, "b"));
  const LinkId d = linkOf(catalog, addImageName(catalog, "d"));
  EXPECT_EQ(linkRanks(catalog), (platform::LargeVector<int32_t>{0, 1}));
  const LinkId c = linkOf(catalog, addImageName(catalog, "c"));
  addImageName(catalog, "X:c");  // a known link: no new rank
  const platform::LargeVector<int32_t>& ranks = linkRanks(catalog);
  ASSERT_EQ(ranks.size(), 3u);
  EXPECT_EQ(ranks[static_cast<size_t>(b)], 0);
  EXPECT_EQ(ranks[static_cast<size_t>(c)], 1);
  EXPECT_EQ(ranks[static_cast<size_t>(d)], 2);
}

// A reader numbers the names and their links side by side, so either step
// may come first; the joined links are those of one name at a time, and a
// name that comes again keeps its first link.
TEST(ImageCatalog, NamesAndLinksNumberedInEitherOrder) {
  const std::vector<std::string_view> names = {"C:\\b.png", "a.png", "D:/b.png", "a.png", "c"};
  for (bool linksFirst : {false, true}) {
    SCOPED_TRACE(linksFirst);
    ImageCatalog catalog = makeImageCatalog("u");
    ImageCatalog single = makeImageCatalog("u");
    addImageName(catalog, "a.png");  // known before
    addImageName(single, "a.png");
    std::vector<ImageId> images;
    std::vector<LinkId> links;
    if (linksFirst) addLinksOfNames(catalog, names, links);
    addNamesWithoutLinks(catalog, names, images);
    if (!linksFirst) addLinksOfNames(catalog, names, links);
    ASSERT_EQ(images.size(), names.size());
    ASSERT_EQ(links.size(), names.size());
    for (size_t k = 0; k < names.size(); ++k) joinImageLink(catalog, images[k], links[k]);
    for (size_t k = 0; k < names.size(); ++k) {
      EXPECT_EQ(images[k], addImageName(single, names[k])) << k;
      EXPECT_EQ(linkOf(catalog, images[k]), linkOf(single, images[k])) << k;
    }
    EXPECT_EQ(imageCount(catalog), 4u);
    EXPECT_EQ(linkCount(catalog), 3u);
    EXPECT_EQ(linkText(catalog, linkOf(catalog, images[0])), "u/b.png");
  }
}

// Batches of every size, with names repeated inside a batch and across
// batches, spellings that share a link, empty names, and enough names for
// the tables to grow in the middle of a batch: numbers, links and link
// texts must be those of one addImageName per name.
TEST(ImageCatalog, BatchesNumberAsOneNameAtATime) {
  {
    ImageCatalog batched = makeImageCatalog("u/");
    ImageCatalog single = makeImageCatalog("u/");
    uint32_t state = 7;
    const size_t sizes[] = {0, 1, 2, 7, 64, 65, 500, 3000, 1, 900, 2048, 9000, 6000};
    for (size_t size : sizes) {
      std::vector<std::string> texts;
      for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        const uint32_t k = (state >> 8) % 25000;
        texts.push_back(k == 0 ? std::string()
                               : (k % 3 ? "C:\\d\\" : "E:/d/") + std::string(k % 5 ? "" : " ") +
                                     std::to_string(k / 2) + ".png");
      }
      const std::vector<std::string_view> names(texts.begin(), texts.end());
      std::vector<ImageId> numbers = {-7};  // appended to, not replaced
      addImageNames(batched, names, numbers);
      ASSERT_EQ(numbers.size(), names.size() + 1);
      EXPECT_EQ(numbers[0], -7);
      for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(numbers[i + 1], addImageName(single, names[i])) << "name " << i << " of " << size;
      ASSERT_EQ(imageCount(batched), imageCount(single));
      ASSERT_EQ(linkCount(batched), linkCount(single));
    }
    // A last few names, new ones among them.
    const std::vector<std::string_view> last = {"F:/last/1.png", "C:\\d\\3.png", "F:/last/2.png"};
    std::vector<ImageId> lastNumbers;
    addImageNames(batched, last, lastNumbers);
    for (size_t i = 0; i < last.size(); ++i)
      ASSERT_EQ(lastNumbers[i], addImageName(single, last[i]));
    ASSERT_EQ(linkCount(batched), linkCount(single));
    for (size_t k = 0; k < imageCount(single); ++k) {
      const ImageId image = static_cast<ImageId>(k);
      EXPECT_EQ(imageNameText(batched, image), imageNameText(single, image));
      ASSERT_EQ(linkOf(batched, image), linkOf(single, image));
      EXPECT_EQ(linkText(batched, linkOf(batched, image)),
                imageUrl(imageNameText(single, image), "u/"));
    }
  }
}

// Pages and CSV files view link texts while later architectures are still
// read into the catalog: a view taken early must still show its text.
TEST(ImageCatalog, LinkTextsStayInPlaceWhileTheCatalogGrows) {
  ImageCatalog catalog = makeImageCatalog("http://host/");
  const std::string_view first = linkText(catalog, linkOf(catalog, addImageName(catalog, "a.png")));
  const char* const where = first.data();
  for (int k = 0; k < 200000; ++k) addImageName(catalog, "img" + std::to_string(k) + ".png");
  EXPECT_EQ(first, "http://host/a.png");
  EXPECT_EQ(linkText(catalog, 0).data(), where);
}

}  // namespace
}  // namespace reportgen
