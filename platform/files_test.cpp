#include "files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(platform::nativePath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FileWriter, WritesExactBytesWithChosenLineEnds) {
  std::string dir = testing::TempDir();
  struct Case {
    platform::LineEnd end;
    const char* expected;
  } cases[] = {{platform::LineEnd::CrLf, "a\r\nb\r\nc"}, {platform::LineEnd::Lf, "a\nb\nc"}};
  for (const Case& c : cases) {
    platform::FileWriter w;
    std::string path = dir + "writer_case.txt";
    ASSERT_TRUE(platform::createFileWriter(w, path, c.end, 64));
    // More than the buffer holds, to cross a flush.
    EXPECT_TRUE(platform::writeLine(w, "a"));
    EXPECT_TRUE(platform::writeLine(w, "b"));
    EXPECT_TRUE(platform::writeText(w, "c"));
    EXPECT_TRUE(platform::closeFileWriter(w));
    EXPECT_EQ(slurp(path), c.expected);
    std::remove(path.c_str());
  }
}

// Offsets and buffer sizes around the edges: nothing skipped, a skip that
// spans several reads, a skip past the end, an empty source, a buffer that
// already holds bytes and fills mid-copy.
TEST(FileWriter, AppendsTheTailOfAnotherFile) {
  const std::string dir = testing::TempDir();
  std::string content;
  for (int i = 0; i < 1000; ++i) content += static_cast<char>('a' + i % 26);
  content += "\r\n\0end";
  struct Case {
    size_t sourceSize;
    size_t offset;
    size_t bufferSize;
    const char* before;
  } cases[] = {
      {content.size(), 0, 64, ""},      {content.size(), 3, 64, "head"},
      {content.size(), 200, 64, "x"},   {content.size(), 999, 1 << 16, ""},
      {content.size(), content.size(), 64, "only"},
      {content.size(), content.size() + 5, 64, "only"},
      {0, 0, 64, "e"},                   {1, 0, 64, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sourceSize << " " << c.offset << " " << c.bufferSize);
    const std::string source = dir + "append_source.bin";
    const std::string target = dir + "append_target.bin";
    {
      std::ofstream out(platform::nativePath(source), std::ios::binary);
      out.write(content.data(), static_cast<std::streamsize>(c.sourceSize));
    }
    platform::FileWriter w;
    ASSERT_TRUE(platform::createFileWriter(w, target, platform::LineEnd::CrLf, c.bufferSize));
    EXPECT_TRUE(platform::writeText(w, c.before));
    EXPECT_TRUE(platform::appendFileBytes(w, source, c.offset));
    EXPECT_TRUE(platform::writeText(w, "|"));
    EXPECT_TRUE(platform::closeFileWriter(w));
    const std::string tail =
        c.offset < c.sourceSize ? content.substr(c.offset, c.sourceSize - c.offset) : "";
    EXPECT_EQ(slurp(target), c.before + tail + "|");
    std::remove(platform::nativePath(source).c_str());
    std::remove(platform::nativePath(target).c_str());
  }
}

TEST(FileWriter, AppendingAMissingFileFailsWithoutAWriteError) {
  const std::string target = testing::TempDir() + "append_missing.bin";
  platform::FileWriter w;
  ASSERT_TRUE(platform::createFileWriter(w, target));
  EXPECT_FALSE(platform::appendFileBytes(w, testing::TempDir() + "no_such_source.bin", 0));
  EXPECT_EQ(w.error, 0);
  EXPECT_TRUE(platform::writeText(w, "still"));
  EXPECT_TRUE(platform::closeFileWriter(w));
  EXPECT_EQ(slurp(target), "still");
  std::remove(platform::nativePath(target).c_str());
}

TEST(FileWriter, TruncatesAnExistingFile) {
  std::string path = testing::TempDir() + "writer_trunc.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << "old content that is longer";
  }
  platform::FileWriter w;
  ASSERT_TRUE(platform::createFileWriter(w, path));
  platform::writeText(w, "new");
  ASSERT_TRUE(platform::closeFileWriter(w));
  EXPECT_EQ(slurp(path), "new");
  std::remove(path.c_str());
}

TEST(FileWriter, MissingDirectoryGivesPathNotFound) {
  platform::FileWriter w;
  EXPECT_FALSE(platform::createFileWriter(w, testing::TempDir() + "no_such_dir\\x.txt"));
  EXPECT_EQ(w.error, 3);
  EXPECT_FALSE(platform::writeText(w, "dropped"));
  EXPECT_FALSE(platform::closeFileWriter(w));
}

TEST(Directories, CreateReportsOnlyNewDirectories) {
  // std::remove deletes no directories on Windows, so what an earlier run
  // left is cleared the portable way, before and after.
  std::string dir = testing::TempDir() + "dir_case";
  std::filesystem::remove_all(platform::nativePath(dir));
  EXPECT_FALSE(platform::isDirectory(dir));
  EXPECT_TRUE(platform::createDirectory(dir));
  EXPECT_TRUE(platform::isDirectory(dir));
  EXPECT_FALSE(platform::createDirectory(dir));  // exists already
  EXPECT_TRUE(platform::createDirectory(dir + "\\inner"));
  EXPECT_FALSE(platform::createDirectory(dir + "\\missing\\deeper"));
  platform::FileWriter w;
  ASSERT_TRUE(platform::createFileWriter(w, dir + "\\inner\\f.txt"));
  EXPECT_TRUE(platform::closeFileWriter(w));
  EXPECT_FALSE(platform::isDirectory(dir + "\\inner\\f.txt"));  // a file
  EXPECT_TRUE(std::filesystem::is_regular_file(platform::nativePath(dir + "\\inner\\f.txt")));
  std::filesystem::remove_all(platform::nativePath(dir));
}

}  // namespace
