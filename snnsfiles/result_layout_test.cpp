#include "result_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

using platform::LineEnd;

const char kDate[] = "Mon Dec 21 08:15:31 2026";

std::string lf(std::string text) {
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

TEST(ResultLayout, HeaderAsTheSimulatorWritesIt) {
  const auto write = [](platform::FileWriter& writer) {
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
    int64_t pattern;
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
      const snnsfiles::OneHotLists lists = snnsfiles::makeOneHotLists(c.units, end);
      const auto write = [&](platform::FileWriter& writer) {
        for (const Block& b : c.blocks)
          EXPECT_TRUE(snnsfiles::writeOneHotBlock(writer, lists, b.pattern, b.target, b.output));
      };
      const std::string expected = end == LineEnd::CrLf ? c.expected : lf(c.expected);
      EXPECT_EQ(snnsfiles::writtenBytes(write, end), expected) << c.units << " units";
      EXPECT_EQ(snnsfiles::writtenBytes(write, end, 64), expected) << c.units << " units";
    }
  }
}

}  // namespace
