/*
 * Checks the pattern file byte for byte by writing through writtenBytes and comparing the whole
 * file with a literal. writeTwoBlocks is the shared content, written with CR LF, with LF and
 * through a 64-byte buffer; a second case writes a header with no block after it.
 */
#include "pattern_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

using platform::LineEnd;

const char kDate[] = "Fri Nov  7 16:20:05 2025";

void writeTwoBlocks(platform::FileWriter& writer) {
  EXPECT_TRUE(snnsfiles::writePatternHeader(writer, 2, " 3", " 2", kDate));
  EXPECT_TRUE(snnsfiles::writePatternBlock(writer, "1", "\"C:\\img\\a.png\"", "0.5 1 0", "1 0"));
  // The blank in "3 " must come out before the comma and the colon, and empty input values must
  // still take a line.
  EXPECT_TRUE(snnsfiles::writePatternBlock(writer, "3 ", "\"c,d:e.png\"", "", "0 1"));
}

TEST(PatternLayout, HeaderAndBlocksByteForByte) {
  const std::string crlf =
      "SNNS pattern definition file V3.2\r\n"
      "generated at Fri Nov  7 16:20:05 2025\r\n"
      "\r\n"
      "\r\n"
      "No. of patterns : 2\r\n"
      "No. of input units : 3\r\n"
      "No. of output units : 2\r\n"
      "\r\n"
      "# Patron de entrada 1, Imagen:\"C:\\img\\a.png\"\r\n"
      "0.5 1 0\r\n"
      "# Patron de salida 1:\r\n"
      "1 0\r\n"
      "# Patron de entrada 3 , Imagen:\"c,d:e.png\"\r\n"
      "\r\n"
      "# Patron de salida 3 :\r\n"
      "0 1";
  std::string lf = crlf;
  // Erasing the CR leaves its LF in place, so each pair is found once and the loop ends.
  for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  const auto write = [](platform::FileWriter& writer) { writeTwoBlocks(writer); };
  EXPECT_EQ(snnsfiles::writtenBytes(write, LineEnd::CrLf), crlf);
  EXPECT_EQ(snnsfiles::writtenBytes(write, LineEnd::Lf), lf);
  // A buffer that fills many times gives the same bytes.
  EXPECT_EQ(snnsfiles::writtenBytes(write, LineEnd::CrLf, 64), crlf);
}

TEST(PatternLayout, HeaderAloneEndsAfterTheOutputUnitsLine) {
  const auto write = [](platform::FileWriter& writer) {
    EXPECT_TRUE(snnsfiles::writePatternHeader(writer, 0, " 0", " 10", kDate));
  };
  // Seven line ends and no more: the empty eighth line comes only with a first block.
  EXPECT_EQ(snnsfiles::writtenBytes(write, LineEnd::CrLf),
            "SNNS pattern definition file V3.2\r\n"
            "generated at Fri Nov  7 16:20:05 2025\r\n"
            "\r\n"
            "\r\n"
            "No. of patterns : 0\r\n"
            "No. of input units : 0\r\n"
            "No. of output units : 10\r\n");
}

}  // namespace
