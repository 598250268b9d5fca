#include "reportgen/input/result_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/testing/image_names_test_support.h"
#include "reportgen/testing/result_file_reference.h"
#include "reportgen/testing/result_file_test_support.h"

namespace reportgen {
namespace {

TEST(DecodeClass, PicksTheLargestValueAboveZeroWithTheFloatTieRules) {
  struct Case {
    const char* line;
    int32_t expected;
  };
  const Case cases[] = {
      {"0 0 1 0", 2},
      {"x 0.3", 1},        // a word still takes a position
      {"0.1 0.9 0.9", 2},  // float(0.9) < 0.9: the later equal one wins
      {"0.7 0.2 0.7", 2},
      {"0.95 0.95", 1},
      {"1 1", 0},  // exact in a float: the first wins
      {"0.5 0.5", 0},
      {"0.3 0.3", 0},  // float(0.3) > 0.3: the first wins
      {"0.8 0.1 0.8", 0},
      {"", -1},
      {"   \t ", -1},
      {"0 0 0", -1},
      {"-1 -0.5", -1},
      {"a b c", -1},
      {"\t 0.2\t0.7  ", 1},  // leading and trailing blanks shift nothing
      {"0.2\t\t 0.7", 1},
      {"0.9x 0.5", 0},   // atof takes the leading number
      {"1,5 1.2", 1},    // "1,5" reads as 1
      {"1e400 5", 0},    // infinity beats everything after it
      {"3e38 4e38", 1},  // beyond float range, still ranked
      // Just above FLT_MAX the nearest float is FLT_MAX itself, which a
      // later, larger value still beats; half a step above, infinity.
      {"3.4028235e38 3.40282355e38", 1},
      {"3.40282357e38 5e38", 0},
      // Exactly half a step above (0x1.ffffffp127) is a tie, which goes to
      // infinity, the even neighbour; the doubles next to it go either way.
      {"3.4028235677973362e38 5e38", 1},                    // the double below the half step
      {"3.4028235677973366e38 5e38", 0},                    // the half step itself
      {"340282356779733661637539395458142568448 5e38", 0},  // the same, all digits
      {"3.402823567797337e38 5e38", 0},                     // the double above
      {"0 0 0 0 0 0 0 0 0 0 0 1", 11},
      {"0 -0 0.0 00 -7 0", -1},  // zeros and negatives never win
      {"-5 0.1", 1},
      {"-x 0.1", 1},
      {".5 5. 0.5", 1},                            // short forms read like atof
      {"0.00001 0.00000000000000000000002 0", 0},  // 23 decimals: general path
      {"0.1 1e-1 0.10000", 0},                     // equal values in three spellings
      {"0.9 9e-1 0.90000", 2},
      {"9007199254740993 9007199254740992", 0},  // 17 digits round to 2^53
  };
  for (const Case& c : cases) EXPECT_EQ(decodeClass(c.line), c.expected) << c.line;
}

TEST(DecodeClass, ContinuesPositionsAcrossLinesOfOneList) {
  ClassDecoder decoder;
  EXPECT_EQ(addClassLine(decoder, "0 0 0 0 0 0 0 0 0 0.5 "), 10);
  EXPECT_EQ(decoder.result, 9);
  EXPECT_EQ(addClassLine(decoder, "0.2 0.9"), 2);
  EXPECT_EQ(decoder.result, 11);
  EXPECT_EQ(decoder.values, 12);
}

// The image names of every test, numbered in one catalog.
// A line that ends exactly where its memory ends, so that the sanitizer
// build notices any read past it.
TEST(DecodeClass, ReadsNothingPastTheEndOfTheLine) {
  const struct {
    const char* line;
    int32_t values;
    int32_t result;
  } cases[] = {
      {"0 0 0 0 ", 4, -1},
      {"0 0 0 0 0 0 0 0 ", 8, -1},
      {"0 0 0 0 0", 5, -1},
      {"0 0 0 0 1", 5, 4},
      {"0", 1, -1},
      {"0.5", 1, 0},
      {"-", 1, -1},
      {"5#", 1, 0},
      // The last token of a line of 8 bytes or more is read from the line's
      // last 8 bytes; shorter lines byte by byte.
      {"0 0 0 0 0.53403", 5, 4},
      {"0.5 0.25", 2, 0},
      {"0.25 0.5", 2, 1},
      {"12345678 0.5", 2, 0},
      {"0.1 0.12345", 2, 1},
      {"0.5 1", 2, 1},
      {"1.", 1, 0},
      {"0.1234", 1, 0},
  };
  for (const auto& c : cases) {
    const size_t size = std::strlen(c.line);
    std::unique_ptr<char[]> bytes(new char[size]);
    std::memcpy(bytes.get(), c.line, size);
    ClassDecoder decoder;
    EXPECT_EQ(addClassLine(decoder, std::string_view(bytes.get(), size)), c.values) << c.line;
    EXPECT_EQ(decoder.result, c.result) << c.line;
  }
}

// The rule every fast path must reproduce is in result_file_reference.h.

// A token as the simulator writes it, or one of the forms that must leave
// the fast paths (or take them only where they give the general answer).
std::string randomToken(std::mt19937& random) {
  // Held as strings: the token with a NUL in it must keep its NUL (and a
  // pointer into a temporary string would not outlive the first call).
  static const std::string kTricky[] = {
      "0.", ".5", "00.5", "1e5", "0x10", "-0", "+1", "0.5#", "#", "1.5.5", "9.99999", "0.000005",
      "1e39", "3.4028236e38", "10.5", "0.99999999999999999", "-0.5", "5.#", "0.1234567",
      "0.12345678", "1.00000", "0.0", "7", "0.5e1", "\r0.5", "0.5\r", "0.5\v",
      std::string("0.5\0#", 5),
      // Half a float step above FLT_MAX, and the doubles either side of it.
      "3.4028235677973362e38", "3.4028235677973366e38", "3.402823567797337e38"};
  const char* const alphabet = "0123456789.-+eE#x\r";
  switch (random() % 6) {
    case 0:
      return "0";
    case 1:
      return "1";
    case 2:
    case 3: {  // a digit, a point and up to seven decimals
      std::string token(1, static_cast<char>('0' + random() % 10));
      const unsigned decimals = random() % 8;
      if (decimals > 0 || random() % 4 == 0) token += '.';
      for (unsigned i = 0; i < decimals; ++i) token += static_cast<char>('0' + random() % 10);
      return token;
    }
    case 4:
      return kTricky[random() % (sizeof kTricky / sizeof kTricky[0])];
    default: {
      std::string token;
      const unsigned length = 1 + random() % 12;
      for (unsigned i = 0; i < length; ++i) token += alphabet[random() % std::strlen(alphabet)];
      return token;
    }
  }
}

std::string randomLine(std::mt19937& random) {
  static const char* const kBlanks[] = {" ", " ", " ", " ", "\t", "  ", " \t "};
  std::string line;
  if (random() % 8 == 0) line += kBlanks[random() % 7];
  const unsigned tokens = random() % 14;
  for (unsigned i = 0; i < tokens; ++i) {
    if (i > 0) line += kBlanks[random() % 7];
    line += random() % 3 == 0 ? std::string("0 0 0 0") : randomToken(random);
  }
  if (random() % 8 == 0) line += kBlanks[random() % 7];
  return line;
}

// Lines as big as their bytes, so that the sanitizer build notices a read
// past the end of one.
// The bits of a float: equal floats, not nearly equal ones (-0 and 0 apart).
uint32_t floatBits(float value) {
  uint32_t word = 0;
  std::memcpy(&word, &value, sizeof word);
  return word;
}

// The slots of HeldValues up to `last` (and the shared last one) hold the
// values the reference holds, position by position, whichever fast path
// took them.
TEST(DecodeClass, AgreesWithTheGeneralRuleOnGeneratedLines) {
  std::mt19937 random(8);
  for (int i = 0; i < 40000; ++i) {
    const std::string first = randomLine(random);
    const std::string second = randomLine(random);
    std::unique_ptr<char[]> bytes(new char[first.size() + second.size()]);
    std::memcpy(bytes.get(), first.data(), first.size());
    std::memcpy(bytes.get() + first.size(), second.data(), second.size());
    // One list spread over both lines: the second starts from the first's state.
    ClassDecoder decoder;
    ReferenceDecoder reference;
    const int32_t last = static_cast<int32_t>(random() % 40);
    std::vector<float> slots(static_cast<size_t>(last + kHeldSlack), -7.0f);
    const HeldValues held{slots.data(), last};
    bool hash = false;
    scanClassLine(decoder.best, decoder.result, decoder.values,
                  std::string_view(bytes.get(), first.size()), hash, held);
    referenceAddLine(reference, first);
    ASSERT_EQ(decoder.values, reference.values) << first;
    scanClassLine(decoder.best, decoder.result, decoder.values,
                  std::string_view(bytes.get() + first.size(), second.size()), hash, held);
    referenceAddLine(reference, second);
    ASSERT_EQ(decoder.result, reference.result) << first << " | " << second;
    ASSERT_EQ(decoder.values, reference.values) << first << " | " << second;
    ASSERT_EQ(decoder.best, reference.best) << first << " | " << second;
    for (int32_t k = 0; k < std::min(last, decoder.values); ++k) {
      ASSERT_EQ(floatBits(slots[static_cast<size_t>(k)]),
                floatBits(reference.held[static_cast<size_t>(k)]))
          << "position " << k << " of " << first << " | " << second;
    }
    // The positions from `last` on share a slot, which holds the last of them.
    if (decoder.values > last) {
      ASSERT_EQ(floatBits(slots[static_cast<size_t>(last)]), floatBits(reference.held.back()))
          << first << " | " << second;
    }
  }
}

// Ties and near-ties between the spellings the fast paths read and those
// the general conversion reads, next to each other in both orders.
TEST(DecodeClass, MixedSpellingsOfOneValueKeepTheFirstOrLaterWinner) {
  struct Case {
    const char* line;
    int32_t expected;
  };
  const Case cases[] = {
      {"0.30000 0.3 0.300000", 0},                       // equal; float(0.3) > 0.3: the first stays
      {"0.3 0.30000", 0},           {"0.90000 0.9", 1},  // float(0.9) < 0.9: a later equal one wins
      {"0.9 0.900000", 1},          {"0.12345 0.123450", 0},  // float(0.12345) > 0.12345
      {"0.99999 0.999990", 1},                                // float(0.99999) < 0.99999
      {"0.123451 0.12345", 0},      {"9.99999 9.999990000 10", 2},
      {"1 1.00000 1.", 0},          {"0.00001 1e-5", 1},                 // float(1e-5) < 1e-5
      {"0.5\t0.50000\t5e-1", 0},    {"0.99999 0.99999999999999999", 1},  // rounds to 1.0
      {"0.99999999999999999 1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeClass(c.line), c.expected) << c.line;
}

ImageCatalog& testCatalog() {
  static ImageCatalog catalog = makeImageCatalog("");
  return catalog;
}

ImageList names(const std::vector<std::string>& list) {
  ImageList images;
  for (const std::string& name : list) images.push_back(addImageName(testCatalog(), name));
  return images;
}

std::string nameOf(const PatternOutcome& outcome) {
  return std::string(imageNameText(testCatalog(), outcome.image));
}

struct Read {
  ConfusionMatrix matrix;
  PatternOutcomes outcomes;
  ResultFileReport report;
};

Read readText(const std::string& text, size_t n, const ImageList& images) {
  Read read;
  read.matrix.assign(n, std::vector<int32_t>(n, 0));
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, text);
  read.report = readResultFile(reader, read.matrix, read.outcomes, images);
  return read;
}

std::string joinLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

const std::vector<std::string> kTwoBlocks = {"SNNS result file V1.4-3D",
                                             "generated at Mon Dec 21 08:15:31 2026",
                                             "",
                                             "No. of output units : 3",
                                             "teaching output included",
                                             "#2.1",
                                             "0 1 0",
                                             "0.1 0.8 0.3",
                                             "",
                                             "#1.1",
                                             "0 0 1",
                                             "0.7 0.2 0.1",
                                             ""};

TEST(ReadResultFile, CountsBlocksAndNamesThemByPatternNumber) {
  const ImageList images = names({"first.png", "second.png"});
  std::string crlf;
  for (const std::string& line : kTwoBlocks) crlf += line + "\r\n";
  std::string noLastEnd = joinLf(kTwoBlocks);
  noLastEnd.erase(noLastEnd.size() - 2);  // drops the empty line and its end
  for (const std::string& text : {joinLf(kTwoBlocks), crlf, noLastEnd}) {
    Read read = readText(text, 3, images);
    EXPECT_EQ(read.matrix, (ConfusionMatrix{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}));
    ASSERT_EQ(read.outcomes.size(), 2u);
    EXPECT_EQ(nameOf(read.outcomes[0]), "second.png");
    EXPECT_EQ(read.outcomes[0].target, 1);
    EXPECT_EQ(read.outcomes[0].output, 1);
    EXPECT_EQ(read.outcomes[0].value, 0.8f);
    EXPECT_EQ(nameOf(read.outcomes[1]), "first.png");
    EXPECT_EQ(read.outcomes[1].target, 2);
    EXPECT_EQ(read.outcomes[1].output, 0);
    EXPECT_EQ(read.outcomes[1].value, 0.7f);
    EXPECT_EQ(read.report.blocks, 2);
    EXPECT_FALSE(hasIrregularities(read.report));
  }
}

// The winner's value is the one the float rule picked it by, in single
// precision; a block without a winner keeps 0.
TEST(ReadResultFile, KeepsTheWinningValueAsTheDecoderHeldIt) {
  const ImageList images = names({"a"});
  struct Case {
    const char* what;
    int32_t n;
    std::string outputs;
    int32_t output;
    float value;
  };
  const Case cases[] = {
      {"the simulator's five decimals", 3, "0.00025 0.89133 0.03794", 1, 0.89133f},
      {"a later equal 0.9 wins and is the value", 3, "0.1 0.9 0.9", 2, 0.9f},
      {"an earlier equal 0.3 stays", 3, "0.3 0.3 0.1", 0, 0.3f},
      {"no value above 0: no winner, value 0", 3, "0 -0.5 0", -1, 0.0f},
      {"beyond the float range: the largest float", 2, "3.4028235e38 1", 0, FLT_MAX},
      {"far beyond: infinity", 2, "1 1e39", 1, HUGE_VALF},
      {"an index beyond the classes keeps its value", 2, "0.1 0.2 0.7", 2, 0.7f},
      {"a wrapped list's winner on its second line", 12, "0.1 0 0 0 0 0 0 0 0 0\n0 0.61", 11,
       0.61f},
      // Above 0, so it wins; below the smallest float, so it is held as 0.
      {"a winner below the smallest float: held as 0", 10, "0 0 0 0 0 0 0 0 0 6e-66", 9, 0.0f},
      // Every later value above 0 is above the 0 held: the last of them wins.
      {"the later of two such values", 3, "2e-50 1e-50 0", 1, 0.0f},
      {"a later float above 0 wins with its value", 3, "1e-50 0 1e-44", 2, 1e-44f},
  };
  for (const Case& c : cases) {
    std::string target = "1";
    for (int32_t i = 1; i < c.n; ++i) target += " 0";
    Read read =
        readText("#1.1\n" + target + "\n" + c.outputs + "\n", static_cast<size_t>(c.n), images);
    ASSERT_EQ(read.outcomes.size(), 1u) << c.what;
    EXPECT_EQ(read.outcomes[0].output, c.output) << c.what;
    EXPECT_EQ(read.outcomes[0].value, c.value) << c.what;
  }
}

// Beside the winner, each block keeps its target's value and rank and the
// terms of the figures that need every value, from the first n values as
// the decoder holds them.
TEST(ReadResultFile, KeepsTheTargetsValueAndRankAndWhetherTheValuesFormADistribution) {
  struct Case {
    const char* what;
    int32_t n;
    int32_t target;
    std::string outputs;
    float targetValue;
    int32_t rank;
    double brier;
    uint16_t facts;
  };
  constexpr uint16_t kDistribution = kAllValues | kValuesInUnit | kValuesSumToOne;
  const double f02 = 0.2f, f05 = 0.5f, f03 = 0.3f, f06 = 0.6f;
  const Case cases[] = {
      {"the winner is the target", 3, 1, "0.2 0.5 0.3", 0.5f, 1,
       f02 * f02 + (f05 - 1) * (f05 - 1) + f03 * f03, kDistribution},
      {"an equal value before the target wins, the target keeps rank 1", 3, 1, "0.5 0.5 0", 0.5f, 1,
       f05 * f05 + (f05 - 1) * (f05 - 1), kDistribution},
      {"equal values after a larger one: rank 2", 3, 2, "0.6 0.2 0.2", 0.2f, 2,
       f06 * f06 + f02 * f02 + (f02 - 1) * (f02 - 1), kDistribution},
      {"a target value of 0 read by the zero path", 3, 1, "1 0 0", 0.0f, 2, 1 + 1, kDistribution},
      {"a sum of 1.3 is no distribution and has no Brier term", 3, 0, "0.5 0.7 0.1", 0.5f, 2, 0,
       kAllValues | kValuesInUnit},
      {"a sum of 1.0001 is within the tolerance; an equal value after", 3, 0,
       "0.3334 0.3333 0.3334", 0.3334f, 1,
       (double{0.3334f} - 1) * (double{0.3334f} - 1) + double{0.3333f} * double{0.3333f} +
           double{0.3334f} * double{0.3334f},
       kDistribution},
      // The tolerance is 0.001 either way: 1.005 and 0.998 are off it.
      {"a sum of 1.005 is beyond the tolerance", 3, 0, "0.335 0.335 0.335", 0.335f, 1, 0,
       kAllValues | kValuesInUnit},
      {"a sum of 0.998 is beyond the tolerance", 3, 1, "0.5 0.3 0.198", 0.3f, 2, 0,
       kAllValues | kValuesInUnit},
      {"a value above 1 and one below 0: their sum of 1 does not count", 3, 2, "1.5 -0.5 0", 0.0f,
       2, 0, kAllValues | kSomeValueNegative},
      {"negative values keep their order", 3, 0, "-0.5 -0.2 -0.9", -0.5f, 2, 0,
       kAllValues | kSomeValueNegative},
      {"a list cut short before the target: value 0, no Brier term", 3, 2, "0.9 0.1", 0.0f, 3, 0,
       kValuesInUnit | kValuesSumToOne},
      {"values beyond the classes play no part", 2, 0, "0.4 0.6 0.9", 0.4f, 2,
       (double{0.4f} - 1) * (double{0.4f} - 1) + f06 * f06, kDistribution},
      {"a wrapped list's target on its second line", 12, 11, "0.1 0 0 0 0 0 0 0 0 0\n0 0.9", 0.9f,
       1, double{0.1f} * double{0.1f} + (double{0.9f} - 1) * (double{0.9f} - 1), kDistribution},
  };
  for (const Case& c : cases) {
    std::string target;
    for (int32_t i = 0; i < c.n; ++i)
      target += std::string(i ? " " : "") + (i == c.target ? "1" : "0");
    platform::LineReader reader;
    const std::string text = "#1.1\n" + target + "\n" + c.outputs + "\n";
    platform::openMemoryLineReader(reader, text);
    ResultBlocks blocks;
    decodeResultBlocks(reader, c.n, blocks);
    ASSERT_EQ(blocks.size(), 1u) << c.what;
    EXPECT_EQ(floatBits(blocks[0].targetValue), floatBits(c.targetValue)) << c.what;
    EXPECT_EQ(blocks[0].rank, c.rank) << c.what;
    EXPECT_DOUBLE_EQ(blocks[0].brier, c.brier) << c.what;
    EXPECT_EQ(blocks[0].facts, c.facts) << c.what;
    EXPECT_EQ(formsDistribution(blocks[0].facts), c.facts == kDistribution) << c.what;
    // The outcome keeps the value and the rank.
    Read read = readText(text, static_cast<size_t>(c.n), names({"a"}));
    ASSERT_EQ(read.outcomes.size(), 1u) << c.what;
    EXPECT_EQ(floatBits(read.outcomes[0].targetValue), floatBits(c.targetValue)) << c.what;
    EXPECT_EQ(read.outcomes[0].rank, c.rank) << c.what;
  }
}

// Each block's values divided by their sum, where there are all n of
// them, none below 0 and a sum above 0 that is finite; zeros elsewhere.
TEST(ReadResultFile, KeepsEachBlocksNormalisedVectorWhereItHasOne) {
  struct Case {
    const char* what;
    std::string outputs;
    bool kept;
    std::vector<float> vector;
  };
  const double sum = double{0.2f} + double{0.6f} + double{0.2f};
  const Case cases[] = {
      {"a distribution",
       "0.2 0.6 0.2",
       true,
       {static_cast<float>(double{0.2f} / sum), static_cast<float>(double{0.6f} / sum),
        static_cast<float>(double{0.2f} / sum)}},
      {"values of any size", "2 6 2", true, {0.2f, 0.6f, 0.2f}},
      {"a value of 0 is no bar", "0 4 0", true, {0.0f, 1.0f, 0.0f}},
      {"values summing to 0", "0 0 0", false, {0, 0, 0}},
      {"a value below 0", "-0.1 0.5 0.6", false, {0, 0, 0}},
      {"a list cut short", "0.5 0.5", false, {0, 0, 0}},
      {"a sum beyond the float range", "1e39 1 1", false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    platform::LineReader reader;
    const std::string text = "#1.1\n0 1 0\n" + c.outputs + "\n";
    platform::openMemoryLineReader(reader, text);
    ResultBlocks blocks;
    ScoreVectors vectors;
    decodeResultBlocks(reader, 3, blocks, &vectors);
    ASSERT_EQ(blocks.size(), 1u) << c.what;
    EXPECT_EQ((blocks[0].facts & kVectorKept) != 0, c.kept) << c.what;
    ASSERT_EQ(vectors.size(), 3u) << c.what;
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(vectors[k], c.vector[k]) << c.what << ", class " << k;
  }
}

TEST(ReadResultFile, ReadsTheLayoutsAtTheEdgesOfTheFormat) {
  const ImageList images = names({"a", "b", "c"});
  struct Case {
    const char* what;
    std::string text;
    int64_t blocks;
    std::vector<int32_t> patterns;  // of the outcomes, in order
  };
  const Case cases[] = {
      {"header only", "SNNS result file\nNo. of patterns : 3\n", 0, {}},
      {"empty file", "", 0, {}},
      {"extra lines between blocks",
       "#1.1\n1 0\n1 0\nnoise\n\n\nmore noise\n#3.1\n0 1\n0 1\n",
       2,
       {1, 3}},
      {"text after the dot plays no part", "#3.77 x\n1 0\n1 0\n", 1, {3}},
      {"a mark anywhere in the line; the first character is dropped",
       "  #2.1\n1 0\n1 0\nx3.1 #\n1 0\n0 1\n",
       2,
       {3}},  // p 0, then 3
      {"last line is an output line without a line end", "#1.1\n1 0\n0 1", 1, {1}},
      {"a mark as the last line without a line end is not read", "#1.1\n1 0\n0 1\n#2.1", 1, {1}},
      {"an output line holding '#' is the next mark", "#1.1\n1 0\n#2.1\n0 1\n0 1\n", 2, {1, 2}},
  };
  for (const Case& c : cases) {
    Read read = readText(c.text, 2, images);
    EXPECT_EQ(read.report.blocks, c.blocks) << c.what;
    // The names are distinct: an outcome's image gives its pattern number.
    std::vector<int32_t> patterns;
    for (const PatternOutcome& o : read.outcomes)
      patterns.push_back(static_cast<int32_t>(std::find(images.begin(), images.end(), o.image) -
                                              images.begin() + 1));
    EXPECT_EQ(patterns, c.patterns) << c.what;
  }
}

TEST(ReadResultFile, KeepsIrregularBlocksInsideTheTableAndTheList) {
  const ImageList images = names({"a", "b"});
  const std::string text = joinLf({
      "#1.1", "0 0",   "0 1",    // no target: skipped
      "#1.1", "0 0 1", "1 0",    // target 2 >= n: skipped
      "#2.1", "0 1",   "0 0",    // no winner: kept as wrong, not in the table
      "#2.1", "1 0",   "0 0 7",  // output 2 >= n: the same, and irregular
      "#1.1", "1 0",   "0",      // an output list cut short: the same
      "#0.1", "1 0",   "1 0",    // pattern 0: in the table, no outcome
      "#3.1", "0 1",   "1 0",    // pattern 3 > 2 names: the same
      "#2",   "1 0",   "1 0",    // no dot: the digits after '#'
      "#1.1",                    // cut off at the end: no target
  });
  Read read = readText(text, 2, images);
  EXPECT_EQ(read.matrix, (ConfusionMatrix{{2, 0}, {1, 0}}));
  ASSERT_EQ(read.outcomes.size(), 4u);
  EXPECT_EQ(nameOf(read.outcomes[0]), "b");
  EXPECT_EQ(read.outcomes[0].target, 1);
  EXPECT_EQ(read.outcomes[0].output, -1);
  EXPECT_EQ(read.outcomes[1].target, 0);
  EXPECT_EQ(read.outcomes[1].output, 2);
  EXPECT_EQ(nameOf(read.outcomes[2]), "a");
  EXPECT_EQ(read.outcomes[2].output, -1);
  EXPECT_EQ(nameOf(read.outcomes[3]), "b");  // pattern 2
  EXPECT_EQ(read.outcomes[3].output, 0);
  EXPECT_EQ(read.report.blocks, 9);
  EXPECT_EQ(read.report.noTarget, 3);
  EXPECT_EQ(read.report.noOutput, 2);
  EXPECT_EQ(read.report.noWinner, 1);
  EXPECT_EQ(read.report.noImage, 2);
  EXPECT_EQ(read.report.markWithoutDot, 1);
  EXPECT_EQ(describeIrregularities(".\\res\\x1_1.res", read.report),
            "reportgen: .\\res\\x1_1.res: irregular blocks: 3 without a target "
            "class (skipped), 2 without an output class (counted as wrong, not "
            "in the table), 2 with a pattern number outside the image list (no "
            "image), 1 with a mark without \".\"");
  EXPECT_EQ(describeNoWinners(".\\res\\x1_1.res", read.report),
            "reportgen: .\\res\\x1_1.res: 1 pattern without a winner (no output value above "
            "0), counted as wrong");
}

// A whole output list without a value above 0 is an answer, not an
// irregularity: a file of such blocks has one line of its own, with their
// count, and no "irregular blocks" line. An output list with fewer values
// than classes (a wrapped list cut by a mark, a last line cut short) stays
// irregular.
TEST(ReadResultFile, BlocksWithoutAWinnerAreCountedApartFromIrregularOnes) {
  const ImageList images = names({"a", "b", "c"});
  const std::string zeros12 = "0 0 0 0 0 0 0 0 0 0\n0 0";
  const std::string target12 = "1 0 0 0 0 0 0 0 0 0\n0 0";
  struct Case {
    const char* what;
    int32_t n;
    std::string text;
    int64_t noWinner, noOutput;
  };
  const Case cases[] = {
      {"three lists of zeros", 2, "#1.1\n1 0\n0 0\n#2.1\n0 1\n0 0\n#3.1\n1 0\n-1 0\n", 3, 0},
      {"more values than classes, none above 0", 2, "#1.1\n1 0\n0 0 0\n", 1, 0},
      {"a wrapped list of zeros", 12, "#1.1\n" + target12 + "\n" + zeros12 + "\n", 1, 0},
      {"a wrapped list cut by the next mark", 12,
       "#1.1\n" + target12 + "\n0 0 0 0 0 0 0 0 0 0\n#2.1\n" + target12 + "\n" + zeros12 + "\n", 1,
       1},
      {"the last list cut short", 3, "#1.1\n1 0 0\n0 0 0\n#2.1\n1 0 0\n0 0", 1, 1},
      {"the file ends before the output", 3, "#1.1\n1 0 0\n0 0 0\n#2.1\n1 0 0\n", 1, 1},
      {"a winner in a short list is no problem", 3, "#1.1\n1 0 0\n0.9\n", 0, 0},
  };
  for (const Case& c : cases) {
    const Read read = readText(c.text, static_cast<size_t>(c.n), images);
    EXPECT_EQ(read.report.noWinner, c.noWinner) << c.what;
    EXPECT_EQ(read.report.noOutput, c.noOutput) << c.what;
    EXPECT_EQ(hasIrregularities(read.report), c.noOutput > 0) << c.what;
  }
  ResultFileReport report;
  EXPECT_EQ(describeNoWinners(".\\res\\test1_1.res", report), "");
  report.noWinner = 26;
  EXPECT_EQ(describeNoWinners(".\\res\\test1_1.res", report),
            "reportgen: .\\res\\test1_1.res: 26 patterns without a winner (no output value above "
            "0), counted as wrong");
}

TEST(ReadResultFile, NoImagesMeansNoOutcomesButFullCounts) {
  Read read = readText("#1.1\n1 0\n1 0\n", 2, {});
  EXPECT_EQ(read.matrix, (ConfusionMatrix{{1, 0}, {0, 0}}));
  EXPECT_TRUE(read.outcomes.empty());
  EXPECT_EQ(read.report.noImage, 1);
}

// Value lists as the simulator writes them for 12 output units: at most 10
// values per line; the network output ends with one more line end.
TEST(ReadResultFile, JoinsValueListsWrappedAfterTenValues) {
  const ImageList images = names({"a", "b", "c"});
  const std::string text = joinLf({
      "SNNS result file V1.4-3D",
      "No. of output units : 12",
      "teaching output included",
      "#1.1",
      "0 0 0 0 0 0 0 0 0 0",
      "0 1",
      "0.1 0.2 0.1 0.9 0.1 0.1 0.1 0.1 0.1 0.1",
      "0.1 0.3",
      "",
      "#2.1",
      "0 0 0 0 0 0 0 0 0 0",
      "1 0",
      "0.1 0.2 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1",
      "0.95 0.3",
      "",
      "#3.1",
      "0 0 0 1 0 0 0 0 0 0",
      "0 0",
      "0 0 0 0.8 0 0 0 0 0 0",
      "0 0",
      "",
  });
  Read read = readText(text, 12, images);
  ASSERT_EQ(read.outcomes.size(), 3u);
  EXPECT_EQ(read.outcomes[0].target, 11);
  EXPECT_EQ(read.outcomes[0].output, 3);
  EXPECT_EQ(read.outcomes[1].target, 10);
  EXPECT_EQ(read.outcomes[1].output, 10);
  EXPECT_EQ(read.outcomes[2].target, 3);
  EXPECT_EQ(read.outcomes[2].output, 3);
  EXPECT_EQ(read.matrix[11][3], 1);
  EXPECT_EQ(read.matrix[10][10], 1);
  EXPECT_EQ(read.matrix[3][3], 1);
  EXPECT_FALSE(hasIrregularities(read.report));
}

// Reads `text` from memory of exactly its size (so that the sanitizer build
// notices a read past it) and checks the matrix, the outcomes and the block
// count against the reference rule.
// The bits of a double, for the same reason as floatBits.
uint64_t doubleBits(double value) {
  uint64_t word = 0;
  std::memcpy(&word, &value, sizeof word);
  return word;
}

// Every block's terms beyond the winner as the reference works them out
// from the output list's held values.
void expectTermsAsReference(const std::string& text, int32_t n, const std::string& what) {
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, text);
  ResultBlocks blocks;
  ScoreVectors vectors;
  decodeResultBlocks(reader, n, blocks, &vectors);
  ASSERT_EQ(vectors.size(), blocks.size() * static_cast<size_t>(n)) << what;
  size_t next = 0;
  for (const ReferenceBlock& b : referenceBlocks(text, n)) {
    if (b.target < 0 || b.target >= n) continue;
    ASSERT_LT(next, blocks.size()) << what;
    const ResultBlock& got = blocks[next++];
    const ReferenceTerms terms = referenceTerms(b.held, n, b.target);
    ASSERT_EQ(floatBits(got.targetValue), floatBits(terms.targetValue)) << "block " << next << what;
    ASSERT_EQ(got.rank, terms.rank) << "block " << next << what;
    ASSERT_EQ(doubleBits(got.brier), doubleBits(terms.brier)) << "block " << next << what;
    ASSERT_EQ((got.facts & kAllValues) != 0, terms.allValues) << "block " << next << what;
    ASSERT_EQ((got.facts & kValuesInUnit) != 0, terms.inUnit) << "block " << next << what;
    ASSERT_EQ((got.facts & kValuesSumToOne) != 0, terms.sumsToOne) << "block " << next << what;
    ASSERT_EQ((got.facts & kSomeValueNegative) != 0, terms.negative) << "block " << next << what;
    // The normalised vector, or zeros where there is none.
    const std::vector<float> vector = referenceVector(b.held, n);
    ASSERT_EQ((got.facts & kVectorKept) != 0, !vector.empty()) << "block " << next << what;
    for (int32_t k = 0; k < n; ++k) {
      const float want = vector.empty() ? 0.0f : vector[static_cast<size_t>(k)];
      ASSERT_EQ(floatBits(vectors[(next - 1) * static_cast<size_t>(n) + static_cast<size_t>(k)]),
                floatBits(want))
          << "block " << next << ", class " << k << what;
    }
  }
  ASSERT_EQ(next, blocks.size()) << what;
}

void expectReadAsReference(const std::string& text, int32_t n, const ImageList& images,
                           const std::string& what) {
  std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
  std::memcpy(bytes.get(), text.data(), text.size());
  ConfusionMatrix matrix(static_cast<size_t>(n), std::vector<int32_t>(static_cast<size_t>(n), 0));
  PatternOutcomes outcomes;
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, std::string_view(bytes.get(), text.size()));
  const ResultFileReport report = readResultFile(reader, matrix, outcomes, images);

  const std::vector<ReferenceBlock> blocks = referenceBlocks(text, n);
  ConfusionMatrix expectedMatrix(matrix.size(), std::vector<int32_t>(matrix.size(), 0));
  // The value compared by its bits: equal floats, not nearly equal ones.
  auto bits = [](float value) {
    uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    return static_cast<int64_t>(word);
  };
  std::vector<std::vector<int64_t>> expected, got;
  int64_t noWinner = 0, noOutput = 0;
  for (const ReferenceBlock& b : blocks) {
    if (b.target < 0 || b.target >= n) continue;
    if (b.output < 0 && b.outputValues >= n)
      ++noWinner;
    else if (b.output < 0 || b.output >= n)
      ++noOutput;
    if (b.output >= 0 && b.output < n) ++expectedMatrix[b.target][b.output];
    if (b.pattern >= 1 && b.pattern <= static_cast<int32_t>(images.size()))
      expected.push_back(
          {images[static_cast<size_t>(b.pattern - 1)], b.target, b.output, bits(b.value)});
  }
  for (const PatternOutcome& o : outcomes)
    got.push_back({o.image, o.target, o.output, bits(o.value)});
  ASSERT_EQ(report.blocks, static_cast<int64_t>(blocks.size())) << what;
  ASSERT_EQ(got, expected) << what;
  ASSERT_EQ(matrix, expectedMatrix) << what;
  ASSERT_EQ(report.noWinner, noWinner) << what;
  ASSERT_EQ(report.noOutput, noOutput) << what;
  expectTermsAsReference(text, n, what);
}

std::string tenZerosWith(int32_t place, const char* token) {
  std::string line;
  for (int32_t i = 0; i < 10; ++i) {
    if (i > 0) line += ' ';
    line += i == place ? token : "0";
  }
  return line;
}

// A wrapped list as the simulator writes it: 10 values a line, a "1" or a
// small value at `winner`.
std::vector<std::string> wrappedList(int32_t n, int32_t winner, const char* value) {
  std::vector<std::string> lines;
  for (int32_t first = 0; first < n; first += 10) {
    std::string line;
    for (int32_t i = first; i < std::min(n, first + 10); ++i) {
      if (i > first) line += ' ';
      line += i == winner ? value : "0";
    }
    lines.push_back(line);
  }
  return lines;
}

std::string blockText(int32_t pattern, const std::vector<std::string>& target,
                      const std::vector<std::string>& output) {
  std::string text = "#" + std::to_string(pattern) + ".1\n";
  for (const std::string& line : target) text += line + "\n";
  for (const std::string& line : output) text += line + "\n";
  return text + "\n";
}

// Value lists wrapped after ten values are joined only in the simulator's
// own layout: each case's outcomes, and the same blocks as the reference
// rule gives.
TEST(ReadResultFile, JoinsWrappedListsOnlyInTheSimulatorsLayout) {
  const ImageList images = names({"a", "b", "c"});
  const std::string zeros = "0 0 0 0 0 0 0 0 0 0";
  struct Case {
    const char* what;
    int32_t n;
    std::string text;
    std::vector<int32_t> targets;  // of the outcomes, in order
    std::vector<int32_t> outputs;
  };
  const Case cases[] = {
      {"10 units: a 10-value line never takes the next one",
       10,
       "#1.1\n0 0 0 0 0 0 0 0 0 1\n0 0 0 0 0 0 0 0 1 0\n",
       {9},
       {8}},
      {"12 values on one line need no joining",
       12,
       "#1.1\n0 0 0 0 0 0 0 0 0 0 0 1\n0 0 0 0 0 0 0 0 0 0 1 0\n",
       {11},
       {10}},
      {"an empty line ends a short list and is read as the output",
       12,
       "#1.1\n0 0 0 0 0 0 0 0 0 1\n\n0 0 0 0 0 0 0 0 0 0 0 1\n",
       {9},
       {-1}},
      {"a mark ends a short list and is read as the output",
       12,
       "#1.1\n0 0 0 0 0 0 0 0 1 0\n#1.1\n1\n1\n",
       {8, 0},
       {-1, 0}},
      {"a short list takes any non-empty line without '#'",
       12,
       "#1.1\n0 0 0 0 0 0 0 0 0 0 0 1\n0 0 1 0 0 0 0 0 0 0\nnoise 5\n",
       {11},
       {11}},
      // Joined wrongly, each of these would move the target to 11 or beyond.
      {"a '#' inside a token of the next line makes it a mark",
       12,
       "#1.1\n0 0 0 0 0 0 0 0 0 1\n0 5#\n",
       {9},
       {1}},
      {"a '#' in a token with a leading minus",
       12,
       "#1.1\n0 0 0 0 0 0 0 0 0 1\n-#\n0 1\n",
       {9},
       {-1}},
      {"a '#' after a run of zeros",
       12,
       "#1.1\n0 0 0 0 0 0 0 0 0 1\n0 0 0 0 0 0 0 0 0 7#\n",
       {9},
       {9}},
      // Right after the values the fast paths read whole, and at the end
      // of a line read from its last 8 bytes.
      {"a '#' after five decimals", 12, "#1.1\n0 0 0 0 0 0 0 0 0 1\n0.12345# 0.5\n", {9}, {1}},
      {"a '#' after a short value at a line's end",
       12,
       "#1.1\n0 0 0 0 0 0 0 0 0 1\n0.5 0.25 0.1#\n",
       {9},
       {0}},
      {"a '#' after a point", 12, "#1.1\n0 0 0 0 0 0 0 0 0 1\n0 0 0 0 0 0 0 0 0 5.#\n", {9}, {9}},
      {"runs of zeros, a tab, \"00\" and \"0.0\" keep every position",
       30,
       joinLf({"#1.1", "0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0.0 1",
               "0 0 0 0\t0 0 0 0 00 0.5", "0 0 0 0 0.75 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0"}),
       {29},
       {14}},
      {"20 units: two full lines each, then the empty line",
       20,
       joinLf({"#1.1", "0 0 0 0 0 0 0 0 0 0", "0 0 0 0 1 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0",
               "0 0 0 0 0 0 0 0 0 0.6", "", "#1.1", "1", "0.2", ""}),
       {14, 0},
       {19, 0}},
      // Lists as the simulator wraps them, and at the edges of the rule.
      {"1000 units, the winner on the last line",
       1000,
       blockText(1, wrappedList(1000, 999, "1"), wrappedList(1000, 998, "0.5")) +
           blockText(2, wrappedList(1000, 0, "1"), wrappedList(1000, 501, "0.00001")),
       {999, 0},
       {998, 501}},
      {"11 units: a line of one value after a full one",
       11,
       blockText(1, wrappedList(11, 10, "1"), wrappedList(11, 3, "0.2")),
       {10},
       {3}},
      {"20 units: two full lines, then the empty line",
       20,
       blockText(3, wrappedList(20, 19, "1"), wrappedList(20, 10, "0.7")),
       {19},
       {10}},
      {"21 units",
       21,
       blockText(1, wrappedList(21, 20, "1"), wrappedList(21, 20, "0.5")),
       {20},
       {20}},
      // After ten zeros the list goes on; after nine or eleven values it ends
      // and the next line is the output list.
      {"a continuation of nine values",
       30,
       "#1.1\n" + zeros + "\n0 0 0 0 0 0 0 0 1\n" + zeros + "\n0 1\n",
       {18},
       {11}},
      {"a continuation of eleven values",
       30,
       "#1.1\n" + zeros + "\n0 0 0 0 0 0 0 0 0 0 1\n" + zeros + "\n0 1\n",
       {20},
       {11}},
      {"ten zeros with a trailing blank still join",
       30,
       "#1.1\n" + zeros + " \n" + zeros + "\t\n" + tenZerosWith(5, "1") + "\n0 0 1\n",
       {25},
       {2}},
      {"an empty line where a continuation could be",
       20,
       "#1.1\n" + tenZerosWith(3, "1") + "\n\n0 0 0 0 0 0 0 0 0 0 0 0 1\n",
       {3},
       {-1}},
      {"a '#' line where a continuation could be is the next mark",
       20,
       "#1.1\n" + tenZerosWith(4, "1") + "\n#2.1\n" + zeros + "\n0 0 1\n0 1\n" + zeros + "\n",
       {4, 12},
       {-1, 1}},
      {"ten zeros and a '#' are a mark",
       20,
       "#1.1\n" + tenZerosWith(4, "1") + "\n" + zeros + "#\n" + zeros + "\n0 1\n",
       {4},
       {-1}},
      {"a '#' line put back as the output starts the next search",
       20,
       "#1.1\n" + zeros + "\n" + tenZerosWith(0, "1") + "\n" + tenZerosWith(1, "1") +
           "\n#3.1\n0 1\n" + zeros + "\n0 1\n",
       {10, 1},
       {1, 11}},
      {"CR LF line ends",
       20,
       "#1.1\r\n" + zeros + "\r\n0 0 0 1 0 0 0 0 0 0\r\n" + tenZerosWith(9, "0.5") +
           "\r\n0 0.9\r\n\r\n",
       {13},
       {11}},
      {"CR LF: an all-zero line with its CR is not cut short",
       20,
       "#1.1\r\n" + zeros + "\r\n" + tenZerosWith(9, "1") + "\r\n" + zeros + "\r\n0 1\r\n",
       {19},
       {11}},
      {"the last line without a line end",
       20,
       "#2.1\n" + tenZerosWith(2, "1") + "\n" + zeros + "\n" + zeros + "\n" + zeros,
       {2},
       {-1}},
      {"the last line without a line end is a continuation",
       20,
       "#2.1\n" + tenZerosWith(2, "1") + "\n" + zeros + "\n" + zeros + "\n0 0 0 0.5",
       {2},
       {13}},
      {"a mark without a line end put back as the output",
       20,
       "#2.1\n" + tenZerosWith(2, "1") + "\n#3.1",
       {2},
       {-1}},
      {"near-copies of the all-zero line",
       50,
       "#1.1\n" + zeros + "\n0 0 0 0 0 0 0 0 0 00\n0 0 0 0 0 0 0 0 0 0.\n" +
           "0\t0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 1\n" + zeros + "\n",
       {49},
       {-1}},
      {"one short of ten zeros ends the list",
       40,
       "#1.1\n" + tenZerosWith(7, "1") + "\n0 0 0 0 0 0 0 0 0\n1\n",
       {7},
       {0}},
  };
  for (const Case& c : cases) {
    Read read = readText(c.text, static_cast<size_t>(c.n), images);
    std::vector<int32_t> targets, outputs;
    for (const PatternOutcome& o : read.outcomes) {
      targets.push_back(o.target);
      outputs.push_back(o.output);
    }
    EXPECT_EQ(targets, c.targets) << c.what;
    EXPECT_EQ(outputs, c.outputs) << c.what;
    expectReadAsReference(c.text, c.n, images, c.what);
  }
}

// Wrapped lists with lines dropped, doubled, cut, joined and replaced by
// empty lines, marks and near-copies of the all-zero line, against the
// reference rule.
// A result file of one to four blocks with wrapped value lists, some lines
// replaced by odd ones, doubled or cut, some CR LF line ends, sometimes cut
// off at the end.
std::string randomResultText(std::mt19937& random, int32_t n) {
  static const char* const kOddLines[] = {
      "",
      "#2.1",
      "0 0 0 0 0 0 0 0 0 0#",
      "0 0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0 0 0 ",
      "0 0 0 0 0 0 0 0 0 00",
      " 0 0 0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0 0 1",
      "x",
      "0 0 0 0 0 0 0 0 0 0\r",
      "#3.1 0 0",
      "0 0 0 0 0 0 0 0 0 0.",
  };
  std::string text = "SNNS result file V1.4-3D\n";
  const unsigned blocks = 1 + random() % 4;
  for (unsigned b = 0; b < blocks; ++b) {
    std::vector<std::string> lines = {"#" + std::to_string(random() % 6) + ".1"};
    for (int list = 0; list < 2; ++list) {
      const char* values[] = {"1", "0.5", "0.00012", "0.9"};
      for (std::string& line :
           wrappedList(n, static_cast<int32_t>(random() % n), values[random() % 4]))
        lines.push_back(line);
    }
    lines.push_back("");
    for (std::string& line : lines) {
      switch (random() % 16) {
        case 0:
          line = kOddLines[random() % (sizeof kOddLines / sizeof kOddLines[0])];
          break;
        case 1:
          line = randomLine(random);
          break;
        case 2:
          line += "\n" + line;  // doubled
          break;
        case 3:
          line = line.substr(0, random() % (line.size() + 1));  // cut
          break;
        default:
          break;
      }
    }
    for (const std::string& line : lines) text += line + (random() % 8 == 0 ? "\r\n" : "\n");
  }
  if (random() % 4 == 0) text.erase(text.size() - 1 - random() % std::min<size_t>(text.size(), 30));
  return text;
}

TEST(ReadResultFile, AgreesWithTheReferenceRuleOnGeneratedWrappedFiles) {
  const ImageList images = names({"a", "b", "c", "d"});
  const int32_t sizes[] = {11, 12, 19, 20, 21, 30, 100};
  std::mt19937 random(10);
  for (int i = 0; i < 3000; ++i) {
    const int32_t n = sizes[random() % (sizeof sizes / sizeof sizes[0])];
    const std::string text = randomResultText(random, n);
    expectReadAsReference(text, n, images, text);
    if (HasFatalFailure()) return;
  }
}

// Large files are read in stretches side by side, each from the first mark
// after its start; wherever the stretches start (inside a line, on a mark,
// inside a wrapped list, on a mark that is a value line to the reading in
// turn, in the last line), the blocks and counts are those of one reading.
TEST(DecodeResultBlocksInStretches, GivesTheBlocksOfOneReadingWhereverTheStretchesStart) {
  auto expectSame = [](const std::string& text, int32_t n, const std::vector<uint64_t>& starts) {
    platform::LineReader reader;
    platform::openMemoryLineReader(reader, text);
    ResultBlocks whole;
    ScoreVectors wholeVectors, stretchVectors;
    const ResultFileReport expected = decodeResultBlocks(reader, n, whole, &wholeVectors);
    ResultBlocks stretches;
    const ResultFileReport got =
        decodeMemoryInStretches(text, n, starts, stretches, &stretchVectors);
    std::string where;
    for (uint64_t start : starts) where += " " + std::to_string(start);
    ASSERT_EQ(stretches.size(), whole.size()) << "starts" << where << " in:\n" << text;
    for (size_t k = 0; k < whole.size(); ++k) {
      ASSERT_EQ(stretches[k].pattern, whole[k].pattern) << "block " << k << ", starts" << where;
      ASSERT_EQ(stretches[k].target, whole[k].target) << "block " << k << ", starts" << where;
      ASSERT_EQ(stretches[k].output, whole[k].output) << "block " << k << ", starts" << where;
      ASSERT_EQ(stretches[k].value, whole[k].value) << "block " << k << ", starts" << where;
      ASSERT_EQ(stretches[k].facts, whole[k].facts) << "block " << k << ", starts" << where;
    }
    ASSERT_EQ(stretchVectors.size(), wholeVectors.size()) << "starts" << where;
    for (size_t k = 0; k < wholeVectors.size(); ++k)
      ASSERT_EQ(floatBits(stretchVectors[k]), floatBits(wholeVectors[k])) << "value " << k << where;
    EXPECT_EQ(got.blocks, expected.blocks) << "starts" << where;
    EXPECT_EQ(got.noTarget, expected.noTarget) << "starts" << where;
    EXPECT_EQ(got.noOutput, expected.noOutput) << "starts" << where;
    EXPECT_EQ(got.noWinner, expected.noWinner) << "starts" << where;
    EXPECT_EQ(got.markWithoutDot, expected.markWithoutDot) << "starts" << where;
    EXPECT_TRUE(got.opened);
  };
  const int32_t sizes[] = {2, 10, 11, 20};
  std::mt19937 random(12);
  // Every single start in small files.
  for (int i = 0; i < 24; ++i) {
    const int32_t n = sizes[random() % (sizeof sizes / sizeof sizes[0])];
    const std::string text = randomResultText(random, n);
    for (uint64_t start = 1; start < text.size(); ++start) {
      expectSame(text, n, {0, start});
      if (HasFatalFailure()) return;
    }
  }
  // Several starts, some close together.
  for (int i = 0; i < 400; ++i) {
    const int32_t n = sizes[random() % (sizeof sizes / sizeof sizes[0])];
    const std::string text = randomResultText(random, n);
    std::vector<uint64_t> starts = {0};
    uint64_t at = 0;
    for (int k = 0; k < 4 && text.size() > at + 1; ++k) {
      at += 1 + random() % std::min<uint64_t>(text.size() - at - 1, k % 2 ? 3 : 200);
      if (at < text.size()) starts.push_back(at);
    }
    expectSame(text, n, starts);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace reportgen
