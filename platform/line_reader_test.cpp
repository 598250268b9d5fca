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
  std::string data = "head\r\n" + big + "\r\n" + std::string((1u << 20) - 7, 'w') + "\r\nend";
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

std::string writeTemp(const std::string& name, const std::string& data) {
  std::string path = testing::TempDir() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  return path;
}

// A file read from a byte on, in memory or on disk: every line delivered
// knows where it lies in the source, across buffer refills (the file is
// several reader chunks long).
TEST(LineReader, ReadsFromAnOffsetAndTellsWhereEachLineLies) {
  std::string text;
  std::vector<uint64_t> lineStarts;
  for (int k = 0; text.size() < (size_t{5} << 20) / 2; ++k) {
    lineStarts.push_back(text.size());
    text += std::string(static_cast<size_t>(k % 700), 'a' + k % 26) + (k % 3 ? "\n" : "\r\n");
  }
  const std::string path = testing::TempDir() + "offsets.txt";
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  EXPECT_EQ(platform::fileSize(path), text.size());
  EXPECT_EQ(platform::fileSize(testing::TempDir() + "no_such_file.txt"), 0u);
  const size_t firsts[] = {0, 1, 2, lineStarts[700], lineStarts[700] + 1, lineStarts.back()};
  for (bool onDisk : {false, true}) {
    for (size_t from : firsts) {
      SCOPED_TRACE(std::string(onDisk ? "file" : "memory") + " from " + std::to_string(from));
      platform::LineReader reader;
      if (onDisk)
        ASSERT_TRUE(platform::openLineReaderAt(reader, path, from));
      else
        platform::openMemoryLineReader(reader, text, from);
      std::string_view line;
      size_t checked = 0;
      while (platform::readLine(reader, line)) {
        const uint64_t at = platform::sourceOffset(reader, line.data());
        ASSERT_GE(at, from);
        ASSERT_EQ(std::string_view(text).substr(static_cast<size_t>(at), line.size()), line);
        // Whole lines start where the text's lines start.
        if (at > from) {
          ASSERT_EQ(text[static_cast<size_t>(at) - 1], '\n');
        }
        ++checked;
      }
      EXPECT_GT(checked, 0u);
      platform::closeLineReader(reader);
    }
  }
  std::remove(path.c_str());
}

// A file is read 1 MiB at a time: lines whose line end (LF, or CR LF with
// its CR on either side of the chunk's end) lies just before, at or just
// after that size come out whole, as splitting the text at each LF and
// dropping one CR before it gives.
TEST(LineReader, LinesAroundTheOneMiBChunk) {
  const size_t mib = size_t{1} << 20;
  for (size_t length : {mib - 2, mib - 1, mib, mib + 1}) {
    for (const char* end : {"\n", "\r\n"}) {
      SCOPED_TRACE("a first line of " + std::to_string(length) + " bytes, then " +
                   (end[0] == '\r' ? "CR LF" : "LF"));
      const std::string text =
          "#P" + std::string(length - 2, 'v') + end + "#P second" + end + "third #P";
      std::vector<std::string> expected;
      for (size_t from = 0; from <= text.size();) {
        size_t lf = text.find('\n', from);
        if (lf == std::string::npos) {
          if (from < text.size()) expected.push_back(text.substr(from));
          break;
        }
        size_t to = lf > from && text[lf - 1] == '\r' ? lf - 1 : lf;
        expected.push_back(text.substr(from, to - from));
        from = lf + 1;
      }
      ASSERT_EQ(expected.size(), 3u);
      ASSERT_EQ(expected[0].size(), length);
      const std::string path = writeTemp("line_reader_chunk.txt", text);
      platform::LineReader reader;
      ASSERT_TRUE(platform::openLineReader(reader, path));
      const Read r = readAll(reader);
      platform::closeLineReader(reader);
      EXPECT_EQ(r.lines, expected);
      EXPECT_EQ(r.atEndAfter, (std::vector<bool>{false, false, true}));
      std::remove(path.c_str());
    }
  }
}

}  // namespace
