/*
 * Runs writeMissingChartScripts on real folders below the test temporary directory and compares
 * the files with the built-in bytes. The tests that write start from freshRoot, because the
 * function skips any path already taken and leftovers would change its count. Lookup by name is
 * checked against the list of files the page loads.
 */
#include "reportgen/pages/chart_scripts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/files.h"

namespace reportgen {
namespace {

// An absent file gives a marker text, which keeps it apart from an empty one; some of the built-in
// files are empty.
std::string readAll(const std::string& path) {
  std::FILE* file = platform::openFileForReading(path);
  if (!file) return "<missing>";
  std::string bytes;
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  std::fclose(file);
  return bytes;
}

// A failed ASSERT leaves only this helper: the test is marked as failed, but its caller carries
// on.
void writeAll(const std::string& path, const std::string& bytes) {
  platform::FileWriter writer;
  ASSERT_TRUE(platform::createFileWriter(writer, path));
  platform::writeText(writer, bytes);
  ASSERT_TRUE(platform::closeFileWriter(writer));
}

// The size is passed explicitly, so a zero byte would not cut the text short.
std::string builtIn(const EmbeddedFile& file) {
  return std::string(reinterpret_cast<const char*>(file.bytes), file.size);
}

// A fresh folder to report in, as the program spells paths: what an
// earlier run of the tests left there is removed first.
std::string freshRoot(const std::string& name) {
  const std::string root = testing::TempDir() + "chart_scripts_" + name;
  for (size_t k = 0; k < kChartScriptsCount; ++k)
    platform::removeFile(root + "\\dat\\js\\" + kChartScripts[k].name);
  // The inner folder goes first, since a folder must be empty to be removed. Each path is also
  // tried as a file, because the blocked-folder test leaves one there.
  for (const char* folder : {"\\dat\\js", "\\dat"}) {
    platform::removeFile(root + folder);
    platform::removeFolder(root + folder);
  }
  platform::removeFolder(root);
  // ASSERT needs a function returning void, so this can only record the failure.
  EXPECT_FALSE(platform::isFolder(root)) << root << " could not be emptied";
  platform::createFolder(root);
  return root;
}

TEST(ChartScripts, EveryFileThePageLoadsIsBuiltInAndNothingElse) {
  std::set<std::string> loaded(std::begin(kChartFilesLoaded), std::end(kChartFilesLoaded));
  std::set<std::string> built;
  for (size_t k = 0; k < kChartScriptsCount; ++k) built.insert(kChartScripts[k].name);
  // Comparing sets catches both a loaded file that is not built in and a built-in file that is not
  // loaded.
  EXPECT_EQ(built, loaded);
  for (const char* name : kChartFilesLoaded) EXPECT_NE(findChartScript(name), nullptr) << name;
  EXPECT_EQ(findChartScript("Other.js"), nullptr);
  // The scripts that draw are not empty (some of the page's files are).
  EXPECT_GT(findChartScript("SweetCanvas.js")->size, 1000u);
}

TEST(ChartScripts, WrittenWhereMissingByteForByteThenNeverAgain) {
  const std::string root = freshRoot("fresh");
  EXPECT_EQ(writeMissingChartScripts(root), kChartScriptsCount);
  for (size_t k = 0; k < kChartScriptsCount; ++k)
    EXPECT_EQ(readAll(root + "\\dat\\js\\" + kChartScripts[k].name), builtIn(kChartScripts[k]))
        << kChartScripts[k].name;
  // Every path is now occupied, those of empty files included, so nothing is left to write.
  EXPECT_EQ(writeMissingChartScripts(root), 0u);
}

TEST(ChartScripts, AFileThereIsKeptEvenWhenItDiffers) {
  const std::string root = freshRoot("partly");
  platform::createFolder(root + "\\dat");
  platform::createFolder(root + "\\dat\\js");
  const std::string mine = root + "\\dat\\js\\Layout.js";
  writeAll(mine, "// my own layout\r\n");
  // An empty file is a file too.
  writeAll(root + "\\dat\\js\\DOM.js", "");
  // Layout.js and DOM.js are already there, which leaves all but two.
  EXPECT_EQ(writeMissingChartScripts(root), kChartScriptsCount - 2);
  EXPECT_EQ(readAll(mine), "// my own layout\r\n");
  EXPECT_EQ(readAll(root + "\\dat\\js\\DOM.js"), "");
  EXPECT_EQ(readAll(root + "\\dat\\js\\SweetCanvas.js"),
            builtIn(*findChartScript("SweetCanvas.js")));
}

TEST(ChartScripts, AFolderThatCannotBeMadeWritesNothing) {
  struct Case {
    const char* name;
    const char* blocker;  // a file where a folder belongs
    bool datMade;
  };
  // A file at dat stops both folders from being made, one at dat\js only the inner. The function
  // goes on regardless, so each script then fails on its own and none is counted.
  for (const Case& c :
       {Case{"blocked_dat", "\\dat", false}, Case{"blocked_js", "\\dat\\js", true}}) {
    SCOPED_TRACE(c.blocker);
    const std::string root = freshRoot(c.name);
    if (c.datMade) platform::createFolder(root + "\\dat");
    writeAll(root + c.blocker, "in the way");
    EXPECT_EQ(writeMissingChartScripts(root), 0u);
    EXPECT_EQ(readAll(root + c.blocker), "in the way");
  }
}

}  // namespace
}  // namespace reportgen
