#include "output_values.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::string textOf(double value) {
  std::string text = "[";
  snnsfiles::appendOutputValue(text, value);
  return text + "]";
}

TEST(OutputValues, WrittenWithFiveDecimalsAndTheTrailingZerosCut) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {0.89133, "[0.89133]"},
      {0.0444, "[0.0444]"},
      {0.008, "[0.008]"},
      {0.0, "[0]"},
      {1.0, "[1]"},
      {10.0, "[10]"},
      {12.5, "[12.5]"},
      {-0.3, "[-0.3]"},
      {0.000001, "[0]"},
      {-0.000001, "[0]"},
      {-0.0, "[0]"},
      {0.000005, "[0.00001]"},
      {0.123456789, "[0.12346]"},
      {2.5e-5, "[0.00003]"},
      {99999.999999, "[100000]"},
      {1e20, "[100000000000000000000]"},
  };
  for (const Case& c : cases) EXPECT_EQ(textOf(c.value), c.expected) << c.value;
  // The largest double has every one of its 309 digits written.
  const std::string largest = textOf(DBL_MAX);
  EXPECT_EQ(largest.size(), 309u + 2);
  EXPECT_EQ(largest.substr(0, 6), "[17976");
}

// The positions of the winners of lists of values, as the report decodes
// them: the texts of the simulator's form, read back.
int32_t winnerOf(const std::vector<const char*>& texts) {
  snnsfiles::OutputWinner winner;
  for (size_t k = 0; k < texts.size(); ++k)
    snnsfiles::considerOutput(winner, static_cast<int32_t>(k), snnsfiles::outputValueOf(texts[k]));
  return winner.position;
}

TEST(OutputValues, TheWinnerAsTheReportDecodesIt) {
  struct Case {
    std::vector<const char*> texts;
    int32_t expected;
  } cases[] = {
      {{"0.1", "0.7", "0.2"}, 1},
      {{"1", "1"}, 0},             // exact in a float: the first
      {{"0.5", "0.5", "0.5"}, 0},  // likewise
      {{"0.3", "0.3"}, 0},         // its float lies above 0.3: the first
      {{"0.1", "0.9", "0.9"}, 2},  // its float lies below 0.9: the last
      {{"0.7", "0.7", "0.2", "0.7"}, 3},
      {{"0", "0", "0"}, -1},  // nothing above 0
      {{"-1.5", "-1.5", "-2"}, -1},
      {{"0", "0.00001"}, 1},
      // Two doubles with one nearest float: the second is above the first
      // in double precision, but not above the float the first left.
      {{"0.10000000000000001", "0.100000001"}, 0},
      {{"1e39", "1e40"}, 0},  // both beyond the floats: infinity
      {{"3.4028234e38", "3.40282357e38"}, 1},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* t : c.texts) shown += std::string(t) + " ";
    EXPECT_EQ(winnerOf(c.texts), c.expected) << shown;
  }
}

// The values one unit of the fifth decimal below a written one, and the
// largest written one at or below any value: the texts they read back as.
TEST(OutputValues, OneUnitBelowAndAtOrBelow) {
  struct Case {
    double value;
    const char* below;      // outputValueBelow
    const char* atOrBelow;  // outputValueAtOrBelow
  } cases[] = {
      {0.7, "[0.69999]", "[0.7]"},
      {1.0, "[0.99999]", "[1]"},
      {10.0, "[9.99999]", "[10]"},
      {0.00001, "[0]", "[0.00001]"},
      {0.001, "[0.00099]", "[0.001]"},
      {12.5, "[12.49999]", "[12.5]"},
      {0.0, "[0]", "[0]"},
      // Where the doubles lie farther apart than 0.00001 the text one unit
      // below reads back as the value itself.
      {1e20, "[100000000000000000000]", "[100000000000000000000]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textOf(snnsfiles::outputValueBelow(c.value)), c.below) << c.value;
    EXPECT_EQ(textOf(snnsfiles::outputValueAtOrBelow(c.value)), c.atOrBelow) << c.value;
  }
  // At or below: never the value rounded up.
  struct Rounded {
    double value;
    const char* expected;
  } rounded[] = {
      {0.699996, "[0.69999]"}, {0.700004, "[0.7]"},      {0.000009, "[0]"},
      {0.999999, "[0.99999]"}, {0.1234549, "[0.12345]"},
  };
  for (const Rounded& c : rounded) {
    EXPECT_EQ(textOf(snnsfiles::outputValueAtOrBelow(c.value)), c.expected) << c.value;
    EXPECT_LE(snnsfiles::outputValueAtOrBelow(c.value), c.value) << c.value;
  }
  // Each reads back as itself once written, and lies below the value.
  for (double value : {0.7, 0.123456, 255.99999, 1000.00005, 1e9 + 0.5}) {
    const double below = snnsfiles::outputValueBelow(snnsfiles::writtenOutputValue(value));
    EXPECT_EQ(snnsfiles::writtenOutputValue(below), below) << value;
    EXPECT_LT(below, snnsfiles::writtenOutputValue(value)) << value;
  }
}

// Every value the simulator's form can carry below 2, read back, is the
// value rounded to five decimals.
TEST(OutputValues, TextsReadBackAsTheValueAtFiveDecimals) {
  for (int k = 0; k < 200000; k += 7) {
    const double value = k / 100000.0;
    std::string text;
    snnsfiles::appendOutputValue(text, value);
    EXPECT_EQ(snnsfiles::outputValueOf(text), value) << text;
  }
}

}  // namespace
