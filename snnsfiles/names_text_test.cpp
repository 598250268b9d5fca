/*
 * Tests the line splitter, the bound messages and the file reader of the names text. The first two
 * work on strings in memory; the reader is run on a temporary file of about 20 MB, on a path that
 * no longer exists and, outside Windows, on an endless device.
 */
#include "snnsfiles/names_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

using snnsfiles::kMostNamesFileBytes;
using snnsfiles::kMostNamesLineBytes;

// Calls the splitter until the text is used up, so a line end at the very end adds no empty last
// line.
std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) out.emplace_back(snnsfiles::takeNamesLine(text));
  return out;
}

// In "cat\n\rdog" the two ends are separate, as only CR followed by LF pairs up; in "cat\r\r\ndog"
// the first CR stands alone and the second pairs with the LF. Both give one empty name.
TEST(NamesText, EachOfTheThreeLineEndsEndsALine) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"cat\ndog\nbird", {"cat", "dog", "bird"}},
      {"cat\r\ndog\r\nbird\r\n", {"cat", "dog", "bird"}},
      {"cat\rdog\rbird", {"cat", "dog", "bird"}},
      {"cat\rdog\nbird\r\n", {"cat", "dog", "bird"}},
      {"cat\r\rdog", {"cat", "", "dog"}},
      {"cat\n\rdog", {"cat", "", "dog"}},
      {"cat\r\r\ndog", {"cat", "", "dog"}},
      {"\r", {""}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines(c.text), c.lines) << c.text;
}

// At, just above and far above each bound; the line is named.
TEST(NamesText, BoundsOnTheFileAndOnALine) {
  const std::string longest(kMostNamesLineBytes, 'x');
  const std::string lineBeyond =
      "line 2: longer than the 65536 bytes (64 KiB) a line of a names file may have";
  EXPECT_EQ(snnsfiles::namesBoundProblem("cat\n" + longest + "\r\ndog"), "");
  EXPECT_EQ(snnsfiles::namesBoundProblem("cat\n" + longest + "x\ndog"), lineBeyond);
  // The last line is measured too, even with no line end after it.
  EXPECT_EQ(snnsfiles::namesBoundProblem("cat\r" + longest + "x"), lineBeyond);
  // 16 MiB of lines of 1 KiB (with their line end), then one byte more.
  std::string file;
  const std::string kilobyte = std::string(1023, 'n') + "\n";
  while (file.size() < kMostNamesFileBytes) file += kilobyte;
  ASSERT_EQ(file.size(), kMostNamesFileBytes);
  EXPECT_EQ(snnsfiles::namesBoundProblem(file), "");
  EXPECT_EQ(snnsfiles::namesBoundProblem(file + "y"),
            "line 16385: beyond the 16777216 bytes (16 MiB) a names file may have");
}

TEST(NamesText, ReadsAtMostOneByteBeyondTheBound) {
  const std::string path = testing::TempDir() + "names_text_case.txt";
  {
    // Binary mode keeps each line at 1024 bytes where text mode would write CR LF.
    std::ofstream out(platform::nativePath(path), std::ios::binary);
    const std::string kilobyte = std::string(1023, 'n') + "\n";
    for (size_t k = 0; k < 20000; ++k) out << kilobyte;  // 20 MB
  }
  const snnsfiles::NamesText read = snnsfiles::readNamesText(path);
  EXPECT_TRUE(read.opened);
  EXPECT_FALSE(read.readError);
  EXPECT_EQ(read.text.size(), kMostNamesFileBytes + 1);
  EXPECT_EQ(read.beyondBounds,
            "line 16385: beyond the 16777216 bytes (16 MiB) a names file may have");
  // With the file removed, the same path serves as the missing one.
  std::remove(platform::nativePath(path).c_str());
  const snnsfiles::NamesText missing = snnsfiles::readNamesText(path);
  EXPECT_FALSE(missing.opened);
  EXPECT_NE(missing.openError, 0);
}

#ifndef _WIN32
TEST(NamesText, AnEndlessDeviceIsCutAtTheBound) {
  const snnsfiles::NamesText read = snnsfiles::readNamesText("/dev/zero");
  EXPECT_TRUE(read.opened);
  EXPECT_LE(read.text.size(), kMostNamesFileBytes + 1);
  // Zero bytes hold no line end, so everything read is a single line, and its length is checked
  // before the file's size.
  EXPECT_EQ(read.beyondBounds,
            "line 1: longer than the 65536 bytes (64 KiB) a line of a names file may have");
}
#endif

}  // namespace
