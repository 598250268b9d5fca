#include "platform/line_stretches.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/jobs.h"

namespace {

TEST(LineStretches, SpreadsTheStartsEvenlyOverStretchesOfTheLeastSize) {
  const unsigned saved = platform::jobHelpers();
  platform::setJobHelpers(3);
  struct Case {
    uint64_t size, least, most;
    std::vector<uint64_t> starts;
  } cases[] = {
      {0, 10, 8, {0}},
      {19, 10, 8, {0}},  // less than two stretches' worth
      {20, 10, 8, {0, 10}},
      {35, 10, 8, {0, 11, 22}},  // the rest spread, not left to the last
      {1000, 10, 8, {0, 125, 250, 375, 500, 625, 750, 875}},  // at most `most`
      {1003, 10, 4, {0, 250, 500, 750}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::lineStretches(c.size, c.least, c.most), c.starts) << c.size;
  // Jobs run in turn: one stretch, whatever the size.
  platform::setJobHelpers(0);
  EXPECT_EQ(platform::lineStretches(1000, 10, 8), std::vector<uint64_t>{0});
  platform::setJobHelpers(saved);
}

// The lines of a reader from where it stands to its end.
std::vector<std::string> linesOf(platform::LineReader& reader) {
  std::vector<std::string> lines;
  std::string_view line;
  while (!reader.atEnd && platform::readLine(reader, line)) lines.emplace_back(line);
  return lines;
}

// The lines of `text` that begin at or after `from`: a line begins at 0
// and after every LF.
std::vector<std::string> linesFrom(const std::string& text, uint64_t from) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (end < text.size() && !line.empty() && line.back() == '\r') line.pop_back();
    if (begin >= from) lines.push_back(line);
    begin = next;
  }
  return lines;
}

// Starts inside a line, on a line's first byte, on a LF, between a CR and
// its LF, on an empty line, in a last line without a line end.
const std::string kText = "first\nsecond line\r\n\nx\r\r\nlast without end";

TEST(LineStretches, AReaderAtLineBeginsWithTheFirstLineFromItsStart) {
  for (uint64_t from = 0; from <= kText.size(); ++from) {
    platform::LineReader reader;
    platform::openMemoryLineReaderAtLine(reader, kText, from);
    EXPECT_EQ(linesOf(reader), linesFrom(kText, from)) << "from " << from;
  }
}

TEST(LineStretches, AFileReaderAtLineDoesTheSame) {
  const std::string path = testing::TempDir() + "line_stretches.txt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(kText.data(), 1, kText.size(), file);
  std::fclose(file);
  for (uint64_t from = 0; from <= kText.size(); ++from) {
    platform::LineReader reader;
    ASSERT_TRUE(platform::openLineReaderAtLine(reader, path, from));
    EXPECT_EQ(linesOf(reader), linesFrom(kText, from)) << "from " << from;
    platform::closeLineReader(reader);
  }
  std::remove(path.c_str());
  platform::LineReader missing;
  EXPECT_FALSE(platform::openLineReaderAtLine(missing, path, 3));
  EXPECT_FALSE(missing.opened);
}

}  // namespace
