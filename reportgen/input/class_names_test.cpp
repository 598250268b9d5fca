/*
 * Checks parsing and labels on texts held in memory, without reading a file. The parsing cases
 * form a table run by one loop, which compares the unused count and then looks up each class
 * through className. Labels are tested apart, with named, unnamed and out-of-range indices.
 */
#include "reportgen/input/class_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using reportgen::ClassNames;

struct Case {
  const char* label;
  std::string text;
  int32_t classes;
  std::vector<std::string> names;  // by index, "" for no name
  size_t unused;
};

TEST(ClassNames, LinesNameClassesFromZero) {
  // Literals are split where a hex escape is followed by a letter from a to f, as in "cat" or
  // "dog", because the escape would take that letter as a further digit. In the case with surplus
  // names, c, d and e count but the empty line does not, which gives 3.
  const Case cases[] = {
      {"empty file", "", 3, {}, 0},
      {"LF, last line without end", "zero\none\ntwo", 3, {"zero", "one", "two"}, 0},
      {"CR LF", "zero\r\none\r\ntwo\r\n", 3, {"zero", "one", "two"}, 0},
      {"byte order mark at the start only",
       "\xEF\xBB\xBF"
       "cat\ndog\n",
       2,
       {"cat", "dog"},
       0},
      {"a mark later is part of a name",
       "cat\n\xEF\xBB\xBF"
       "dog\n",
       2,
       {"cat",
        "\xEF\xBB\xBF"
        "dog"},
       0},
      {"blanks around a name go, inside stay",
       "  sports car \t\n\tbus\n",
       2,
       {"sports car", "bus"},
       0},
      {"an empty line leaves its class unnamed", "cat\n\nbird\n", 3, {"cat", "", "bird"}, 0},
      {"fewer lines than classes", "cat\n", 3, {"cat"}, 0},
      {"names beyond the classes are counted", "a\nb\nc\nd\n\ne\n", 2, {"a", "b"}, 3},
      {"UTF-8 kept as bytes",
       "ch\xC3\xA2teau\n\xE7\x8C\xAB\n",
       2,
       {"ch\xC3\xA2teau", "\xE7\x8C\xAB"},
       0},
      {"no classes", "a\n", 0, {}, 1},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a count left unset by parseClassNames would show.
    size_t unused = 99;
    const ClassNames got = reportgen::parseClassNames(c.text, c.classes, unused);
    EXPECT_EQ(unused, c.unused) << c.label;
    // One index past the last class is looked up as well: a surplus name such as "c" at index 2
    // must not be stored.
    for (int32_t k = 0; k < c.classes + 1; ++k) {
      const std::string expected =
          static_cast<size_t>(k) < c.names.size() ? c.names[static_cast<size_t>(k)] : "";
      EXPECT_EQ(std::string(reportgen::className(got, k)), expected) << c.label << ", class " << k;
    }
  }
}

TEST(ClassNames, LabelsGiveIndexAndNameOrTheIndexAlone) {
  size_t unused = 0;
  const ClassNames names = reportgen::parseClassNames("zero\n\ntwo\n", 3, unused);
  EXPECT_EQ(reportgen::classLabel(names, 0), "0 zero");
  EXPECT_EQ(reportgen::classLabel(names, 1), "class 1");
  EXPECT_EQ(reportgen::classLabel(names, 2), "2 two");
  EXPECT_EQ(reportgen::classLabel(names, 7), "class 7");
  EXPECT_EQ(reportgen::className(names, -1), "");
  EXPECT_EQ(reportgen::classLabel(ClassNames(), 12), "class 12");
}

}  // namespace
