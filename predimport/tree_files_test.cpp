/*
 * Checks the tree writer on real folders under the test framework's temporary directory, comparing
 * the bytes that end up on disk. A case parses a small table into an experiment, derives the file
 * list from it, writes the tree into a fresh folder, and reads the result back as a map from path
 * to contents, so a missing, extra or altered file shows up as a difference. The later cases
 * follow a temporary folder through its life: made with a marker, filled, then moved into place,
 * removed after a failure, or cleared as stale. The cases share no state beyond constants; each
 * works in its own folder.
 */
#include "tree_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using predimport::Experiment;
using predimport::TreeFile;

// The 24 characters that writeTree requires. The same text is spelled out again in kPatternHeader
// and resultHeader, so the three must change together.
const char kDate[] = "Mon Dec 21 08:15:31 2026";

// Binary mode keeps each \r\n as two characters, which the byte comparisons rely on. A file that
// cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file under a folder, by path relative to it with slashes.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
  std::map<std::string, std::string> files;
  // Folders are skipped, so an empty folder left behind does not appear in the map; cases that
  // care about one check for it separately.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(root).generic_string()] = slurp(entry.path());
  return files;
}

// A fresh folder named after the running case, as the programs spell it.
std::string freshFolder(const char* name) {
  // Must be called while a test is running, since current_test_info() is null otherwise. The
  // result has no separator at its end, so callers add "\\" where a prefix is wanted.
  const std::string folder = testing::TempDir() + "tree_" + name +
                             testing::UnitTest::GetInstance()->current_test_info()->name();
  // Clears what an earlier run of the same case may have left; an old file would otherwise turn up
  // in the comparisons as an extra one.
  fs::remove_all(platform::nativePath(folder));
  fs::create_directories(platform::nativePath(folder));
  return folder;
}

// Two architectures over the same two images, listed in opposite orders, with one empty
// prediction. The image names hold a full path and a space, to show that both come through
// unchanged.
predimport::Experiment twoArchitectures() {
  const std::string text =
      "architecture,run,kind,image,target,predicted\n"
      "3,1,test,C:\\d\\b.png,1,1\n"
      "3,1,test,a b.png,0,\n"
      "4,1,test,a b.png,0,1\n"
      "4,1,test,C:\\d\\b.png,1,1\n";
  predimport::Experiment experiment;
  const predimport::ReadOutcome read = predimport::readText(text, experiment);
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do not
  // compile in a function that returns one.
  EXPECT_TRUE(read.taken) << read.failure;
  return experiment;
}

const std::string kPatternHeader =
    "SNNS pattern definition file V3.2\r\n"
    "generated at Mon Dec 21 08:15:31 2026\r\n"
    "\r\n"
    "\r\n";

// The pattern count goes in twice, as the number of patterns and as the end pattern, because the
// range starts at 1.
std::string resultHeader(int patterns, int classes) {
  return "SNNS result file V1.4-3D\r\n"
         "generated at Mon Dec 21 08:15:31 2026\r\n"
         "\r\n"
         "No. of patterns     : " +
         std::to_string(patterns) +
         "\r\n"
         "No. of input units  : 0\r\n"
         "No. of output units : " +
         std::to_string(classes) +
         "\r\n"
         "startpattern        : 1\r\n"
         "endpattern          : " +
         std::to_string(patterns) +
         "\r\n"
         "teaching output included\r\n";
}

TEST(WriteTree, EveryFileByteForByte) {
  const predimport::Experiment e = twoArchitectures();
  const std::vector<TreeFile> files = predimport::treeFiles(e);
  const std::string folder = freshFolder("bytes");
  std::string failure;
  // The rows use classes 0 and 1, yet 3 classes are asked for, so each vector gets a third value
  // of 0: target 1 becomes "0 1 0".
  ASSERT_TRUE(predimport::writeTree(e, 3, files, folder + "\\", kDate, failure)) << failure;
  // Under each "#n.1" the target comes first, then the output. Architecture 3 has no prediction
  // for the second image, hence "0 0 0". Architecture 4 lists that image first, but its results
  // still follow the pattern file's order. The pattern file ends without a line end, while result
  // lines end with a space and \r\n.
  const std::map<std::string, std::string> expected = {
      {"pat/train0.pat", kPatternHeader + "No. of patterns : 0\r\n"
                                          "No. of input units : 0\r\n"
                                          "No. of output units : 3\r\n"},
      {"pat/test1.pat", kPatternHeader + "No. of patterns : 2\r\n"
                                         "No. of input units : 0\r\n"
                                         "No. of output units : 3\r\n"
                                         "\r\n"
                                         "# Patron de entrada 1, Imagen:\"C:\\d\\b.png\"\r\n"
                                         "\r\n"
                                         "# Patron de salida 1:\r\n"
                                         "0 1 0\r\n"
                                         "# Patron de entrada 2, Imagen:\"a b.png\"\r\n"
                                         "\r\n"
                                         "# Patron de salida 2:\r\n"
                                         "1 0 0"},
      {"res/test3_1.res",
       resultHeader(2, 3) + "#1.1\r\n0 1 0 \r\n0 1 0 \r\n" + "#2.1\r\n1 0 0 \r\n0 0 0 \r\n"},
      {"res/test4_1.res",
       resultHeader(2, 3) + "#1.1\r\n0 1 0 \r\n0 1 0 \r\n" + "#2.1\r\n1 0 0 \r\n0 1 0 \r\n"},
  };
  EXPECT_EQ(filesUnder(platform::nativePath(folder)), expected);
}

// Names give pat\classes.txt, one a line with the tree's line ends, and
// score columns give the result files their scores as output values, 0
// for the class without a column.
TEST(WriteTree, ClassNamesAndScores) {
  // The columns run dog, cat, but the values come out in the order cat, dog, eel. So the first row
  // gives "0.7 0.25 0", with 0.7000049 cut to five decimals, and in the second row 0.000004
  // becomes 0 while -1 stays.
  const std::string text =
      "architecture,run,kind,image,target,score_dog,score_cat\n"
      "1,1,vali,x.png,cat,0.25,0.7000049\n"
      "1,1,vali,y.png,eel,-1,0.000004\n";
  predimport::Experiment e;
  const predimport::ReadOutcome read = predimport::readText(text, e);
  ASSERT_TRUE(read.taken) << read.failure;
  const std::vector<TreeFile> files = predimport::treeFiles(e);
  const std::string folder = freshFolder("named");
  std::string failure;
  ASSERT_TRUE(predimport::writeTree(e, read.classes, files, folder + "\\", kDate, failure))
      << failure;
  // Not const, because operator[] inserts an empty entry for an absent path; a file that was not
  // written then fails as a mismatch with "".
  std::map<std::string, std::string> written = filesUnder(platform::nativePath(folder));
  EXPECT_EQ(written["pat/classes.txt"], "cat\r\ndog\r\neel\r\n");
  EXPECT_EQ(written["res/vali1_1.res"], resultHeader(2, 3) + "#1.1\r\n1 0 0 \r\n0.7 0.25 0 \r\n" +
                                            "#2.1\r\n0 0 1 \r\n0 -1 0 \r\n");
  EXPECT_EQ(written.size(), 4u);  // with train0.pat and vali1.pat
  fs::remove_all(platform::nativePath(folder));
}

// Architecture names give res\architectures.txt, "<number> <name>" a line
// in the order of the numbers with the tree's line ends, the last file of
// the tree; without names there is none.
TEST(WriteTree, ArchitectureNames) {
  const std::string text =
      "architecture,run,kind,image,target,predicted\n"
      "svc,1,test,x.png,0,0\n"
      "random forest,1,test,x.png,0,0\n";
  // Without settings the names are numbered by first appearance: svc 1, random forest 2. With them
  // the given numbers hold, mlp is listed although no row uses it, and 10 comes after 4, as
  // numbers sort and not as text.
  for (const bool fromFile : {false, true}) {
    predimport::Experiment e;
    const predimport::ArchitectureSettings file =
        predimport::namedArchitectures({{3, "svc"}, {4, "mlp"}, {10, "random forest"}});
    const predimport::ReadOutcome read =
        predimport::readText(text, e, predimport::ClassSettings(), 1 << 16,
                             fromFile ? file : predimport::ArchitectureSettings());
    ASSERT_TRUE(read.taken) << read.failure;
    const std::vector<TreeFile> files = predimport::treeFiles(e);
    EXPECT_EQ(files.back().path, "res\\architectures.txt");
    const std::string folder = freshFolder(fromFile ? "archfile" : "archnames");
    std::string failure;
    ASSERT_TRUE(predimport::writeTree(e, read.classes, files, folder + "\\", kDate, failure))
        << failure;
    std::map<std::string, std::string> written = filesUnder(platform::nativePath(folder));
    EXPECT_EQ(written["res/architectures.txt"],
              fromFile ? "3 svc\r\n4 mlp\r\n10 random forest\r\n" : "1 svc\r\n2 random forest\r\n");
    EXPECT_EQ(written.count(fromFile ? "res/test10_1.res" : "res/test2_1.res"), 1u);
    fs::remove_all(platform::nativePath(folder));
  }
  // Architectures given as plain numbers have no names, so the list must not contain the names
  // file.
  for (const TreeFile& file : predimport::treeFiles(twoArchitectures()))
    EXPECT_NE(file.content, TreeFile::Content::ArchitectureNames);
}

TEST(WriteTree, AFileThatCannotBeWrittenIsNamed) {
  const predimport::Experiment e = twoArchitectures();
  const std::vector<TreeFile> files = predimport::treeFiles(e);
  const std::string folder = freshFolder("blocked");
  // A folder where the file would go.
  fs::create_directories(platform::nativePath(folder + "\\res\\test4_1.res"));
  std::string failure;
  EXPECT_FALSE(predimport::writeTree(e, 3, files, folder + "\\", kDate, failure));
  // rfind with position 0 tests for a prefix: the path is pinned down, while the reason after the
  // colon is left open.
  EXPECT_EQ(failure.rfind("cannot write " + folder + "\\res\\test4_1.res: ", 0), 0u) << failure;
  fs::remove_all(platform::nativePath(folder));
}

TEST(PutTreeInPlace, MovesNewFoldersWholeAndReplacesOnlyTheTreesFiles) {
  const predimport::Experiment e = twoArchitectures();
  const std::vector<TreeFile> files = predimport::treeFiles(e);
  const std::string target = freshFolder("target");
  std::string failure;
  const std::string temporary = predimport::makeTemporaryFolder(target + "\\", failure);
  ASSERT_EQ(temporary, target + "\\predimport.tmp\\") << failure;
  // A folder of that name from an earlier run is left alone.
  EXPECT_EQ(predimport::makeTemporaryFolder(target + "\\", failure),
            target + "\\predimport.tmp2\\");
  // The second folder has served its purpose. Its marker would otherwise count as an extra file
  // when the whole target is compared below.
  EXPECT_TRUE(platform::removeFile(target + "\\predimport.tmp2\\" + predimport::kTemporaryMarker));
  EXPECT_TRUE(platform::removeFolder(target + "\\predimport.tmp2"));

  // An older pat\ with a file of the tree and one of its own; no res\.
  fs::create_directories(platform::nativePath(target + "\\pat"));
  std::ofstream(platform::nativePath(target + "\\pat\\test1.pat")) << "older";
  std::ofstream(platform::nativePath(target + "\\pat\\vali9.pat")) << "other";
  ASSERT_TRUE(predimport::writeTree(e, 3, files, temporary, kDate, failure)) << failure;
  // Taken before the move, which empties the temporary folder; it is what the target is later
  // compared with.
  std::map<std::string, std::string> tree = filesUnder(platform::nativePath(temporary));
  // The marker says whose the folder is; it goes with the folder.
  EXPECT_EQ(tree.erase(predimport::kTemporaryMarker), 1u);
  ASSERT_TRUE(predimport::putTreeInPlace(files, temporary, target + "\\", failure)) << failure;

  // pat\test1.pat must hold the new contents in place of "older", while vali9.pat, which is not in
  // the tree, must survive.
  std::map<std::string, std::string> expected = tree;
  expected["pat/vali9.pat"] = "other";
  EXPECT_EQ(filesUnder(platform::nativePath(target)), expected);
  // The file map cannot show an empty folder, so the removal of the temporary folder is checked by
  // itself.
  EXPECT_FALSE(fs::exists(platform::nativePath(target + "\\predimport.tmp")));
  fs::remove_all(platform::nativePath(target));
}

TEST(RemoveTree, LeavesNothingOfTheTemporaryFolder) {
  const predimport::Experiment e = twoArchitectures();
  const std::vector<TreeFile> files = predimport::treeFiles(e);
  const std::string target = freshFolder("removed");
  std::string failure;
  const std::string temporary = predimport::makeTemporaryFolder(target + "\\", failure);
  ASSERT_TRUE(predimport::writeTree(e, 3, files, temporary, kDate, failure)) << failure;
  predimport::removeTree(files, temporary);
  // is_empty also notices leftover empty folders, which filesUnder would miss.
  EXPECT_TRUE(fs::is_empty(platform::nativePath(target)));
  fs::remove_all(platform::nativePath(target));
}

TEST(RemoveStaleTemporaryFolders, OnlyFoldersWithTheMarkerGo) {
  const predimport::Experiment e = twoArchitectures();
  const std::vector<TreeFile> files = predimport::treeFiles(e);
  const std::string target = freshFolder("stale");
  std::string failure;
  // Two trees of runs that were killed, the first complete, the second
  // with only some files; and a folder of the same name that is not
  // predimport's, which stays as it is.
  const std::string first = predimport::makeTemporaryFolder(target + "\\", failure);
  ASSERT_TRUE(predimport::writeTree(e, 3, files, first, kDate, failure)) << failure;
  const std::string second = predimport::makeTemporaryFolder(target + "\\", failure);
  // The first folder still exists, so the second gets the next name.
  ASSERT_EQ(second, target + "\\predimport.tmp2\\");
  fs::create_directories(platform::nativePath(second + "res"));
  std::ofstream(platform::nativePath(second + "res\\test3_1.res")) << "cut sh";
  fs::create_directories(platform::nativePath(target + "\\predimport.tmp3\\pat"));
  std::ofstream(platform::nativePath(target + "\\predimport.tmp3\\pat\\mine.pat")) << "mine";

  EXPECT_EQ(predimport::removeStaleTemporaryFolders(target + "\\"),
            (std::vector<std::string>{target + "\\predimport.tmp", target + "\\predimport.tmp2"}));
  // predimport.tmp3 was made by hand and has no marker, so its name alone must not get it removed.
  EXPECT_EQ(filesUnder(platform::nativePath(target)),
            (std::map<std::string, std::string>{{"predimport.tmp3/pat/mine.pat", "mine"}}));
  // A second pass finds nothing more to remove, and the unmarked folder is not reported.
  EXPECT_TRUE(predimport::removeStaleTemporaryFolders(target + "\\").empty());
  fs::remove_all(platform::nativePath(target));
}

// A folder of a temporary name that is not predimport's stops nothing: the
// marked ones after it go as well.
TEST(RemoveStaleTemporaryFolders, AFolderThatIsNotPredimportsIsPassedOver) {
  const predimport::Experiment e = twoArchitectures();
  const std::vector<TreeFile> files = predimport::treeFiles(e);
  const std::string target = freshFolder("stale_passed_over");
  fs::create_directories(platform::nativePath(target + "\\predimport.tmp\\pat"));
  std::ofstream(platform::nativePath(target + "\\predimport.tmp\\pat\\mine.pat")) << "mine";
  std::string failure;
  // The unmarked folder already holds the first name, so the marked one is numbered 2 and comes
  // after it in the search.
  const std::string second = predimport::makeTemporaryFolder(target + "\\", failure);
  ASSERT_EQ(second, target + "\\predimport.tmp2\\");
  ASSERT_TRUE(predimport::writeTree(e, 3, files, second, kDate, failure)) << failure;
  EXPECT_EQ(predimport::removeStaleTemporaryFolders(target + "\\"),
            (std::vector<std::string>{target + "\\predimport.tmp2"}));
  EXPECT_EQ(filesUnder(platform::nativePath(target)),
            (std::map<std::string, std::string>{{"predimport.tmp/pat/mine.pat", "mine"}}));
  fs::remove_all(platform::nativePath(target));
}

TEST(TreeFiles, FolderPrefixes) {
  EXPECT_EQ(predimport::folderPrefix(""), ".\\");
  EXPECT_EQ(predimport::folderPrefix("out"), "out\\");
  // A slash already there counts as the separator: it is neither doubled nor turned into a
  // backslash.
  EXPECT_EQ(predimport::folderPrefix("out/"), "out/");
}

}  // namespace
