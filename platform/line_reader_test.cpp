#include "line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files.h"

namespace {

struct Read {
  std::vector<std::string> lines;
  std::vector<bool> atEndAfter;
};

Read readAll(platform::LineReader& reader) {
  Read r;
  std::string_view line;
  while (platform::readLine(reader, line)) {
    r.lines.emplace_back(line);
    r.atEndAfter.push_back(reader.atEnd);
  }
  return r;
}

TEST(LineReader, LineEndsAndLastLine) {
  struct Case {
    std::string data;
    std::vector<std::string> lines;
    bool lastSetsEnd;  // the last delivered line already set atEnd
  } cases[] = {
      {"a\nb\n", {"a", "b"}, false},
      {"a\r\nb\r\n", {"a", "b"}, false},
      {"a\r\nb", {"a", "b"}, true},
      {"a\nb", {"a", "b"}, true},
      {"\n\n", {"", ""}, false},
      {"x\r\r\n", {"x\r"}, false},  // only the CR before the LF is a line end
      {"a\rb\n", {"a\rb"}, false},
      {"tail\r", {"tail\r"}, true},
      {std::string("n\0ul\n", 5), {std::string("n\0ul", 4)}, false},
  };
  for (const Case& c : cases) {
    platform::LineReader reader;
    platform::openMemoryLineReader(reader, c.data);
    Read r = readAll(reader);
    EXPECT_EQ(r.lines, c.lines) << c.data;
    ASSERT_FALSE(r.atEndAfter.empty());
    EXPECT_EQ(r.atEndAfter.back(), c.lastSetsEnd) << c.data;
    EXPECT_TRUE(reader.atEnd);
    std::string_view line = "unchanged";
    EXPECT_FALSE(platform::readLine(reader, line));
    EXPECT_TRUE(line.empty());
  }
}

TEST(LineReader, EmptyInputAndMissingFile) {
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, "");
  std::string_view line;
  EXPECT_FALSE(platform::readLine(reader, line));
  EXPECT_TRUE(reader.atEnd);

  platform::LineReader missing;
  EXPECT_FALSE(platform::openLineReader(missing, "no\\such\\file.txt"));
  EXPECT_FALSE(missing.opened);
  EXPECT_FALSE(platform::readLine(missing, line));
  EXPECT_TRUE(missing.atEnd);
}

TEST(LineReader, FileWithLinesLongerThanTheBuffer) {
  // Lines that straddle and exceed the 1 MiB read chunk, with CR LF split
  // across a chunk boundary.
  std::string big(3u << 20, 'v');
  std::string data = "head\r\n" + big + "\r\n" + std::string((1u << 20) - 7, 'w') +
                     "\r\nend";
  std::string path = testing::TempDir() + "line_reader_big.txt";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);

  platform::LineReader reader;
  ASSERT_TRUE(platform::openLineReader(reader, path));
  Read r = readAll(reader);
  platform::closeLineReader(reader);
  std::remove(path.c_str());
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[0], "head");
  EXPECT_EQ(r.lines[1], big);
  EXPECT_EQ(r.lines[2].size(), (1u << 20) - 7);
  EXPECT_EQ(r.lines[3], "end");
  EXPECT_TRUE(r.atEndAfter[3]);
  EXPECT_FALSE(r.atEndAfter[2]);
}

}  // namespace
