/*
 * Checks shownName with a table of names on both sides of the 1000-byte limit, in one-byte and
 * three-byte characters.
 */
#include "reportgen/util/shown_name.h"

#include <gtest/gtest.h>

#include <string>

namespace reportgen {
namespace {

// With 998 x's and the euro sign, byte 1000 is the sign's third byte, so the cut steps back to
// 998; with 997 it falls just after the sign, which stays.
TEST(ShownName, WholeUpTo1000BytesThenCutBetweenCharacters) {
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"cat", "cat"},
      {std::string(1000, 'x'), std::string(1000, 'x')},
      {std::string(1001, 'x'), std::string(1000, 'x') + ellipsis},
      {std::string(10 << 20, 'y'), std::string(1000, 'y') + ellipsis},
      // A character across byte 1000 is left out whole.
      {std::string(997, 'x') + euro, std::string(997, 'x') + euro},  // 1000 bytes
      {std::string(999, 'x') + euro, std::string(999, 'x') + ellipsis},
      {std::string(998, 'x') + euro, std::string(998, 'x') + ellipsis},
      {std::string(998, 'x') + euro + "z", std::string(998, 'x') + ellipsis},
      {std::string(997, 'x') + euro + "z", std::string(997, 'x') + euro + ellipsis},
  };
  for (const Case& c : cases) EXPECT_EQ(shownName(c.name), c.shown) << c.name.size() << " bytes";
}

}  // namespace
}  // namespace reportgen
