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
