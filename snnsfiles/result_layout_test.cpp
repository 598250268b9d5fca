/*
 * Compares whole files, written through writtenBytes, with literal texts for the header, the
 * one-hot blocks and the blocks of real output values. The block tables spell their texts with CR
 * LF and lf derives the other form, so each case runs with both line ends. Unit counts lie below,
 * at and above a full line of 10. The one-hot blocks also serve as the reference for
 * writeValuesBlock when its values are a single 1 among zeros.
 */
#include "result_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using platform::LineEnd;

const char kDate[] = "Mon Dec 21 08:15:31 2026";

// Works on its own copy, so the table's CR LF text stays as it is for other uses.
std::string lf(std::string text) {
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

TEST(ResultLayout, HeaderAsTheSimulatorWritesIt) {
  const auto write = [](platform::FileWriter& writer) {
    // The 107 must appear twice, as the pattern count and as the end pattern.
    EXPECT_TRUE(snnsfiles::writeResultHeader(writer, 107, 0, 10, kDate));
  };
  EXPECT_EQ(snnsfiles::writtenBytes(write, LineEnd::Lf),
            "SNNS result file V1.4-3D\n"
            "generated at Mon Dec 21 08:15:31 2026\n"
            "\n"
            "No. of patterns     : 107\n"
            "No. of input units  : 0\n"
            "No. of output units : 10\n"
            "startpattern        : 1\n"
            "endpattern          : 107\n"
            "teaching output included\n");
}

// Blocks for unit counts on both sides of the simulator's 10 values per
// line: the wrapping, the extra line end after the output list, the empty
// line it leaves after a full line, and all zeros for a class outside.
TEST(ResultLayout, OneHotBlocksWrapAfterEveryTenthValue) {
  struct Block {
    // 64 bits wide: the last case uses pattern 2147483648, one above the largest int32_t.
    int64_t pattern;
    // Classes count from 0; one outside, such as -1 or 12 with 12 units, must give a list of
    // zeros.
    int32_t target, output;
  };
  struct Case {
    int32_t units;
    std::vector<Block> blocks;
    std::string expected;  // CR LF line ends
  } cases[] = {
      {3,
       {{1, 0, 2}, {12, 2, -1}},
       "#1.1\r\n1 0 0 \r\n0 0 1 \r\n"
       "#12.1\r\n0 0 1 \r\n0 0 0 \r\n"},
      {1, {{1, 0, 0}}, "#1.1\r\n1 \r\n1 \r\n"},
      {10,
       {{1, 6, 8}, {2, 9, 0}},
       "#1.1\r\n0 0 0 0 0 0 1 0 0 0\r\n0 0 0 0 0 0 0 0 1 0\r\n\r\n"
       "#2.1\r\n0 0 0 0 0 0 0 0 0 1\r\n1 0 0 0 0 0 0 0 0 0\r\n\r\n"},
      {12,
       {{7, 10, 9}, {8, 11, 12}},
       "#7.1\r\n0 0 0 0 0 0 0 0 0 0\r\n1 0 \r\n0 0 0 0 0 0 0 0 0 1\r\n0 0 \r\n"
       "#8.1\r\n0 0 0 0 0 0 0 0 0 0\r\n0 1 \r\n0 0 0 0 0 0 0 0 0 0\r\n0 0 \r\n"},
      {20,
       {{2147483648, 19, 0}},
       "#2147483648.1\r\n0 0 0 0 0 0 0 0 0 0\r\n0 0 0 0 0 0 0 0 0 1\r\n"
       "1 0 0 0 0 0 0 0 0 0\r\n0 0 0 0 0 0 0 0 0 0\r\n\r\n"},
  };
  for (const Case& c : cases) {
    for (LineEnd end : {LineEnd::CrLf, LineEnd::Lf}) {
      // Line ends are built into the lists, so one set cannot serve both kinds of writer.
      const snnsfiles::OneHotLists lists = snnsfiles::makeOneHotLists(c.units, end);
      const auto write = [&](platform::FileWriter& writer) {
        for (const Block& b : c.blocks)
          EXPECT_TRUE(snnsfiles::writeOneHotBlock(writer, lists, b.pattern, b.target, b.output));
      };
      const std::string expected = end == LineEnd::CrLf ? c.expected : lf(c.expected);
      EXPECT_EQ(snnsfiles::writtenBytes(write, end), expected) << c.units << " units";
      // The cases from 10 units up outgrow a 64-byte buffer, so it has to be emptied partway
      // through, which must not change the bytes.
      EXPECT_EQ(snnsfiles::writtenBytes(write, end, 64), expected) << c.units << " units";
    }
  }
}

// Output values in place of the one-hot output list: the same wrapping
// after every 10th value and the same line ends after the list, each value
// in the simulator's form.
TEST(ResultLayout, OutputValuesWrapAsTheOneHotListsDo) {
  struct Case {
    // Some values change on the way to text: -2.0 becomes "-2", 0.000004 becomes "0" and 0.123456
    // becomes "0.12346".
    std::vector<double> values;
    int32_t target;
    std::string expected;  // CR LF line ends
  } cases[] = {
      {{0.1, 0.70004, -2.0}, 1, "#5.1\r\n0 1 0 \r\n0.1 0.70004 -2 \r\n"},
      {{0.25}, 0, "#5.1\r\n1 \r\n0.25 \r\n"},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0.000004, 1},
       9,
       "#5.1\r\n0 0 0 0 0 0 0 0 0 1\r\n0 0 0 0 0 0 0 0 0 1\r\n\r\n"},
      {{0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.123456, 12},
       11,
       "#5.1\r\n0 0 0 0 0 0 0 0 0 0\r\n0 1 \r\n0.5 0 0 0 0 0 0 0 0 0\r\n0.12346 12 \r\n"},
  };
  for (const Case& c : cases) {
    const int32_t units = static_cast<int32_t>(c.values.size());
    for (LineEnd end : {LineEnd::CrLf, LineEnd::Lf}) {
      const snnsfiles::OneHotLists lists = snnsfiles::makeOneHotLists(units, end);
      std::string outputs;
      // Starts from an empty string and uses the same line end as the lists and the writer; a mix
      // would end lines differently within one file.
      snnsfiles::appendOutputList(outputs, c.values.data(), units, end);
      const auto write = [&](platform::FileWriter& writer) {
        EXPECT_TRUE(snnsfiles::writeValuesBlock(writer, lists, 5, c.target, outputs));
      };
      const std::string expected = end == LineEnd::CrLf ? c.expected : lf(c.expected);
      EXPECT_EQ(snnsfiles::writtenBytes(write, end), expected) << units << " units";
      // One-hot values give the bytes of the one-hot block.
      std::vector<double> oneHot(c.values.size(), 0.0);
      // The target serves as an index here, so each case must name a class inside its values.
      oneHot[static_cast<size_t>(c.target)] = 1.0;
      std::string oneHotOutputs;
      snnsfiles::appendOutputList(oneHotOutputs, oneHot.data(), units, end);
      const auto writeOneHot = [&](platform::FileWriter& writer) {
        EXPECT_TRUE(snnsfiles::writeValuesBlock(writer, lists, 5, c.target, oneHotOutputs));
      };
      const auto writeReference = [&](platform::FileWriter& writer) {
        // The output class equals the target because the values above hold their 1 at that place.
        EXPECT_TRUE(snnsfiles::writeOneHotBlock(writer, lists, 5, c.target, c.target));
      };
      // Both sides come from the layout code, so this checks that its two paths agree, while the
      // literals above pin the layout itself. The two calls share a file name, which works because
      // writtenBytes removes its file before returning.
      EXPECT_EQ(snnsfiles::writtenBytes(writeOneHot, end),
                snnsfiles::writtenBytes(writeReference, end))
          << units << " units";
    }
  }
}

}  // namespace
