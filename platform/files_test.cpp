/*
 * Checks the file functions against the real disk, in the test framework's temporary folder, with
 * std::filesystem and plain streams as a second view of what is there. Tests that work in a folder
 * of their own clear it before they start and after they finish, so that a run cut short does not
 * disturb the next one. The paths are joined with backslashes, as the programs spell them, and go
 * through nativePath wherever the standard library gets them directly.
 */
#include "files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Binary mode keeps CR LF as it is, so line ends compare byte for byte. A file that cannot be
// opened gives "", the same as an empty one.
std::string slurp(const std::string& path) {
  std::ifstream in(platform::nativePath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FileWriter, WritesExactBytesWithChosenLineEnds) {
  std::string dir = testing::TempDir();
  // The last text goes out through writeText, so the expected bytes end without a line end: only
  // writeLine adds one.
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
    // Longer than the text written below, so that any old bytes left in place would show.
    out << "old content that is longer";
  }
  platform::FileWriter w;
  ASSERT_TRUE(platform::createFileWriter(w, path));
  platform::writeText(w, "new");
  ASSERT_TRUE(platform::closeFileWriter(w));
  EXPECT_EQ(slurp(path), "new");
  std::remove(path.c_str());
}

TEST(FileWriter, MissingFolderGivesPathNotFound) {
  platform::FileWriter w;
  EXPECT_FALSE(platform::createFileWriter(w, testing::TempDir() + "no_such_dir\\x.txt"));
  EXPECT_EQ(w.error, 3);
  // The failed create left no buffer and no stream, so the text takes writeText's slow path, which
  // refuses it. The close is false as well, because the error stays in the writer.
  EXPECT_FALSE(platform::writeText(w, "dropped"));
  EXPECT_FALSE(platform::closeFileWriter(w));
}

TEST(Folders, CreateReportsOnlyNewFolders) {
  // std::remove deletes no folders on Windows, so what an earlier run
  // left is cleared the portable way, before and after.
  std::string dir = testing::TempDir() + "dir_case";
  std::filesystem::remove_all(platform::nativePath(dir));
  EXPECT_FALSE(platform::isFolder(dir));
  EXPECT_TRUE(platform::createFolder(dir));
  EXPECT_TRUE(platform::isFolder(dir));
  EXPECT_FALSE(platform::createFolder(dir));  // exists already
  EXPECT_TRUE(platform::createFolder(dir + "\\inner"));
  // createFolder makes one level only, so a missing parent is a failure.
  EXPECT_FALSE(platform::createFolder(dir + "\\missing\\deeper"));
  platform::FileWriter w;
  ASSERT_TRUE(platform::createFileWriter(w, dir + "\\inner\\f.txt"));
  EXPECT_TRUE(platform::closeFileWriter(w));
  EXPECT_FALSE(platform::isFolder(dir + "\\inner\\f.txt"));  // a file
  EXPECT_TRUE(std::filesystem::is_regular_file(platform::nativePath(dir + "\\inner\\f.txt")));
  std::filesystem::remove_all(platform::nativePath(dir));
}

TEST(Folders, RenameReplacesFilesAndMovesFolders) {
  const std::string dir = testing::TempDir() + "rename_case";
  std::filesystem::remove_all(platform::nativePath(dir));
  ASSERT_TRUE(platform::createFolder(dir));
  ASSERT_TRUE(platform::createFolder(dir + "\\from"));
  // ASSERT_TRUE needs a function that returns void, and a failure inside leaves only this lambda,
  // not the test.
  const auto write = [](const std::string& path, const char* text) {
    platform::FileWriter w;
    ASSERT_TRUE(platform::createFileWriter(w, path));
    platform::writeText(w, text);
    ASSERT_TRUE(platform::closeFileWriter(w));
  };
  write(dir + "\\from\\a.txt", "new");
  write(dir + "\\a.txt", "old");

  // A file replaces the one at its new path.
  EXPECT_TRUE(platform::renamePath(dir + "\\from\\a.txt", dir + "\\a.txt"));
  EXPECT_EQ(slurp(dir + "\\a.txt"), "new");
  EXPECT_FALSE(std::filesystem::exists(platform::nativePath(dir + "\\from\\a.txt")));

  // A folder moves whole, with what it holds.
  write(dir + "\\from\\b.txt", "b");
  // The target is free, as renamePath asks for a folder. By now the folder holds just b.txt, since
  // a.txt was moved out above.
  EXPECT_TRUE(platform::renamePath(dir + "\\from", dir + "\\to"));
  EXPECT_TRUE(platform::isFolder(dir + "\\to"));
  EXPECT_FALSE(platform::isFolder(dir + "\\from"));
  EXPECT_EQ(slurp(dir + "\\to\\b.txt"), "b");

  // Nothing to move: the error names the missing path.
  EXPECT_FALSE(platform::renamePath(dir + "\\from", dir + "\\elsewhere"));
  // The code is taken from errno, so it is read before any other file call.
  EXPECT_EQ(platform::lastErrorCode(), 3);

  // A folder that still holds a file stays; once empty it goes.
  EXPECT_FALSE(platform::removeFolder(dir + "\\to"));
  EXPECT_TRUE(platform::removeFile(dir + "\\to\\b.txt"));
  // The second removal finds nothing, which gives code 3, the same as a missing folder.
  EXPECT_FALSE(platform::removeFile(dir + "\\to\\b.txt"));
  EXPECT_EQ(platform::lastErrorCode(), 3);
  EXPECT_TRUE(platform::removeFolder(dir + "\\to"));
  EXPECT_FALSE(platform::isFolder(dir + "\\to"));
  std::filesystem::remove_all(platform::nativePath(dir));
}

TEST(Files, FileOpensOnlyForAFileThatIsThere) {
  const std::string dir = testing::TempDir() + "opens_case";
  std::filesystem::remove_all(platform::nativePath(dir));
  ASSERT_TRUE(platform::createFolder(dir));
  platform::FileWriter w;
  ASSERT_TRUE(platform::createFileWriter(w, dir + "\\a.txt"));  // spelled the programs' way
  ASSERT_TRUE(platform::closeFileWriter(w));
  EXPECT_TRUE(platform::fileOpens(dir + "\\a.txt"));
  // A slash works as well as a backslash: nativePath leaves it alone, and Windows accepts both.
  EXPECT_TRUE(platform::fileOpens(dir + "/a.txt"));
  EXPECT_FALSE(platform::fileOpens(dir + "\\b.txt"));
  EXPECT_FALSE(platform::fileOpens(dir + "\\missing\\a.txt"));
  ASSERT_TRUE(platform::removeFile(dir + "\\a.txt"));
  EXPECT_FALSE(platform::fileOpens(dir + "\\a.txt"));
  std::filesystem::remove_all(platform::nativePath(dir));
}

TEST(Folders, AbsolutePathOfAnExistingFolder) {
  const std::string dir = testing::TempDir() + "absolute_case";
  std::filesystem::remove_all(platform::nativePath(dir));
  ASSERT_TRUE(platform::createFolder(dir));
  const std::string absolute = platform::absolutePath(dir);
  // The expected path comes from canonical, which resolves links, as the temporary folder may
  // itself be reached through one. Both sides are compared as paths, not as strings.
  EXPECT_EQ(std::filesystem::path(absolute), std::filesystem::canonical(platform::nativePath(dir)));
  EXPECT_TRUE(std::filesystem::path(absolute).is_absolute()) << absolute;
  EXPECT_EQ(platform::absolutePath(dir + "\\missing"), "");
  std::filesystem::remove_all(platform::nativePath(dir));
}

TEST(Folders, ListAndChangeTheWorkingFolder) {
  const std::string dir = testing::TempDir() + "list_case";
  std::filesystem::remove_all(platform::nativePath(dir));
  ASSERT_TRUE(platform::createFolder(dir));
  ASSERT_TRUE(platform::createFolder(dir + "\\sub"));
  std::ofstream(platform::nativePath(dir + "\\a.res")) << "x";
  // This entry must be gone afterwards: listFolder replaces what the vector held and does not
  // append to it.
  std::vector<std::string> names = {"left over"};
  ASSERT_TRUE(platform::listFolder(dir, names));
  // The entries come in no particular order, so they are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.res", "sub"}));
  EXPECT_FALSE(platform::listFolder(dir + "\\missing", names));
  EXPECT_TRUE(names.empty());

  // The working folder belongs to the whole process, so it is kept here and put back before the
  // test ends.
  const std::filesystem::path before = std::filesystem::current_path();
  ASSERT_TRUE(platform::changeFolder(dir + "\\sub"));
  EXPECT_EQ(std::filesystem::current_path(),
            std::filesystem::canonical(platform::nativePath(dir + "\\sub")));
  // Relative to the folder just entered, which is empty, so there is nothing of that name.
  EXPECT_FALSE(platform::changeFolder("missing"));
  EXPECT_EQ(platform::lastErrorCode(), 3);  // path not found
  // Back out before the clearing, since Windows does not delete a folder that a process is working
  // in.
  std::filesystem::current_path(before);
  std::filesystem::remove_all(platform::nativePath(dir));
}

TEST(Folders, NativePathUsesTheHostsSeparator) {
  // The help texts show paths in this spelling: it must use the separator
  // the system itself writes, and a path spelt with it must reach the file.
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  // On POSIX this gives html/Architecture_3/a.html; on Windows the text comes back unchanged.
  EXPECT_EQ(platform::nativePath("html\\Architecture_3\\a.html"),
            std::string("html") + separator + "Architecture_3" + separator + "a.html");
  const std::string dir = testing::TempDir() + "separator_case";
  std::filesystem::remove_all(platform::nativePath(dir));
  ASSERT_TRUE(platform::createFolder(dir));
  std::ofstream(platform::nativePath(dir + "\\f.txt"), std::ios::binary) << "x";
  std::FILE* file = platform::openFileForReading(dir + separator + "f.txt");
  EXPECT_NE(file, nullptr);
  if (file) std::fclose(file);
  std::filesystem::remove_all(platform::nativePath(dir));
}

// A fresh folder for one test, spelled the programs' way.
std::string freshFolder(const char* name) {
  // The folder is made with std::filesystem, so these tests do not depend on createFolder.
  // Clearing it first keeps an earlier run's files out of the checks.
  const std::string dir = testing::TempDir() + name;
  std::filesystem::remove_all(platform::nativePath(dir));
  std::filesystem::create_directories(platform::nativePath(dir));
  return dir;
}

// symlink_status looks at a link itself and not at its target, so a partial file that is a link to
// a device is seen too. An error counts as not there and throws nothing.
bool exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(
      std::filesystem::symlink_status(platform::nativePath(path), ignored));
}

TEST(ReplacingWriter, TheOldFileStaysUntilTheNewOneIsComplete) {
  const std::string dir = freshFolder("replacing_case");
  const std::string path = dir + "\\page.html";
  std::ofstream(platform::nativePath(path), std::ios::binary) << "old page";
  platform::FileWriter w;
  ASSERT_TRUE(platform::createReplacingWriter(w, path, platform::LineEnd::CrLf, 64));
  // More than the buffer, so that bytes reach the partial file meanwhile.
  for (int k = 0; k < 20; ++k) platform::writeLine(w, "a line of the new page");
  // Each line is 22 characters and CR LF, so 24 bytes, 480 in all. Seven full buffers of 64, 448
  // bytes, are in the partial file by now and 32 still wait in memory, while the old page is
  // untouched.
  EXPECT_EQ(slurp(path), "old page");
  EXPECT_TRUE(exists(dir + "\\page.html.partial~"));
  EXPECT_GT(slurp(dir + "\\page.html.partial~").size(), 0u);
  ASSERT_TRUE(platform::closeFileWriter(w));
  EXPECT_EQ(slurp(path).size(), 20u * 24u);
  EXPECT_FALSE(exists(dir + "\\page.html.partial~"));
  // Cleared by the close, so that a second close has nothing to rename.
  EXPECT_TRUE(w.replaces.empty());
  std::filesystem::remove_all(platform::nativePath(dir));
}

TEST(ReplacingWriter, AFailedRenameKeepsWhatWasThereAndLeavesNoPartialFile) {
  const std::string dir = freshFolder("replacing_rename_case");
  // A folder where the file belongs cannot be replaced by it.
  const std::string path = dir + "\\page.html";
  std::filesystem::create_directories(platform::nativePath(path + "\\inside"));
  platform::FileWriter w;
  // This succeeds although a folder stands at path, because only the partial file is opened here.
  // The conflict shows at the rename.
  ASSERT_TRUE(platform::createReplacingWriter(w, path));
  platform::writeText(w, "new");
  EXPECT_FALSE(platform::closeFileWriter(w));
  // Only that there is an error is checked, as its number depends on the system.
  EXPECT_NE(w.error, 0);
  EXPECT_TRUE(platform::isFolder(path + "\\inside"));
  EXPECT_FALSE(exists(path + ".partial~"));
  std::filesystem::remove_all(platform::nativePath(dir));
}

TEST(ReplacingWriter, AFolderThatIsMissingFailsAtTheStart) {
  platform::FileWriter w;
  // The partial file would lie in the same missing folder, so opening it fails at once. Nothing is
  // noted for replacement, and the close has nothing to rename or remove.
  EXPECT_FALSE(platform::createReplacingWriter(w, testing::TempDir() + "no_such_dir\\x.txt"));
  EXPECT_EQ(w.error, 3);
  EXPECT_FALSE(platform::closeFileWriter(w));
}

#ifndef _WIN32
TEST(ReplacingWriter, AFullDiskKeepsTheOldFileWhole) {
  const std::string dir = freshFolder("replacing_full_case");
  const std::string path = dir + "\\page.html";
  std::ofstream(platform::nativePath(path), std::ios::binary) << "old page";
  // The partial file's bytes go nowhere: every write fails as on a full disk.
  std::filesystem::create_symlink("/dev/full", platform::nativePath(path + ".partial~"));
  platform::FileWriter w;
  ASSERT_TRUE(platform::createReplacingWriter(w, path, platform::LineEnd::CrLf, 64));
  // The buffer is full 16 bytes into the third line, and the flush that follows fails. The lines
  // after it are dropped; their results are ignored here because the close reports the failure.
  for (int k = 0; k < 20; ++k) platform::writeLine(w, "a line of the new page");
  EXPECT_FALSE(platform::closeFileWriter(w));
  EXPECT_EQ(w.error, platform::kShortWrite);
  EXPECT_EQ(slurp(path), "old page");
  // Removing the partial file takes away the link, not the device behind it.
  EXPECT_FALSE(exists(path + ".partial~"));
  std::filesystem::remove_all(platform::nativePath(dir));
}
#endif

TEST(ReplacingWriter, OpenPartialFilesGoAtOnceOnRequest) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows removes no file that is open; the next run does";
#endif
  const std::string dir = freshFolder("replacing_open_case");
  const std::string path = dir + "\\page.html";
  std::ofstream(platform::nativePath(path), std::ios::binary) << "old page";
  platform::FileWriter w;
  ASSERT_TRUE(platform::createReplacingWriter(w, path, platform::LineEnd::CrLf, 64));
  for (int k = 0; k < 20; ++k) platform::writeLine(w, "a line of the new page");
  // POSIX lets the name of an open file be removed: the writer keeps its stream, but its bytes no
  // longer have a path.
  platform::removeOpenPartialFiles();
  EXPECT_FALSE(exists(path + ".partial~"));
  // The rename finds no partial file, so the close fails and the old page keeps its place.
  EXPECT_FALSE(platform::closeFileWriter(w));
  EXPECT_EQ(slurp(path), "old page");
  EXPECT_FALSE(exists(path + ".partial~"));
  std::filesystem::remove_all(platform::nativePath(dir));
}

TEST(PartialFiles, OnlyPartialFilesDirectlyInTheFolderAreRemoved) {
  const std::string dir = freshFolder("partial_case");
  // Only the first name qualifies. The others lack the suffix, go on after it, miss its dot, lie
  // one folder down, or consist of the suffix alone.
  const char* const files[] = {"a.html.partial~",        "b.html",   "b.html.partial~x", "partial~",
                               "inner\\c.html.partial~", ".partial~"};
  std::filesystem::create_directories(platform::nativePath(dir + "\\inner"));
  // Each stream is a temporary, closed at the end of its statement, so no file is still open when
  // the removal runs.
  for (const char* name : files) std::ofstream(platform::nativePath(dir + "\\" + name)) << "x";
  EXPECT_EQ(platform::removePartialFiles(dir), 1u);
  EXPECT_FALSE(exists(dir + "\\a.html.partial~"));
  for (const char* name :
       {"b.html", "b.html.partial~x", "partial~", "inner\\c.html.partial~", ".partial~"})
    EXPECT_TRUE(exists(dir + "\\" + name)) << name;
  // A folder that cannot be listed counts as nothing removed, not as an error.
  EXPECT_EQ(platform::removePartialFiles(dir + "\\missing"), 0u);
  // partialPath only appends the suffix; the backslashes stay until nativePath is applied.
  EXPECT_EQ(platform::partialPath(".\\html\\a.csv"), ".\\html\\a.csv.partial~");
  std::filesystem::remove_all(platform::nativePath(dir));
}

TEST(Folders, ListFolderNamesFilesAndFolders) {
  const std::string dir = freshFolder("list_names_case");
  std::filesystem::create_directories(platform::nativePath(dir + "\\sub"));
  std::ofstream(platform::nativePath(dir + "\\f.txt")) << "x";
  std::vector<std::string> names{"stale"};
  ASSERT_TRUE(platform::listFolder(dir, names));
  std::sort(names.begin(), names.end());
  // Files and folders come as bare names, without the folder's path and without "." and "..".
  EXPECT_EQ(names, (std::vector<std::string>{"f.txt", "sub"}));
  EXPECT_FALSE(platform::listFolder(dir + "\\missing", names));
  // A failed listing leaves the vector empty, so names from the earlier call cannot be taken for
  // its result.
  EXPECT_TRUE(names.empty());
  std::filesystem::remove_all(platform::nativePath(dir));
}

TEST(Errors, EachCauseHasItsCodeAndText) {
  // Several system errors share one code, so each is listed with the code and the text it must
  // lead to.
  struct Case {
    int systemError;
    int code;
    const char* text;
  } cases[] = {{EACCES, 5, "access denied"},
               {EPERM, 5, "access denied"},
               {ENOENT, 3, "path not found"},
               {ENOTDIR, 3, "path not found"},
               {EROFS, platform::kReadOnlyFileSystem, "read-only file system"}};
  for (const Case& c : cases) {
    // Setting errno by hand stands in for a failed call, so causes such as a read-only file system
    // need no real one.
    errno = c.systemError;
    EXPECT_EQ(platform::lastErrorCode(), c.code) << c.text;
    EXPECT_EQ(platform::errorText(c.code), c.text);
  }
  // Outside the table, because this code is set by the writer itself and does not come from errno.
  EXPECT_EQ(platform::errorText(platform::kShortWrite), "write incomplete (disk full?)");
}

}  // namespace
