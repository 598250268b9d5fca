#include "reportgen/report_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/files.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

namespace fs = std::filesystem;

using ReportFolders = InFreshFolder;

// Every file under the working folder, by its path with slashes.
std::set<std::string> filesHere() {
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator("."))
    if (entry.is_regular_file())
      files.insert(entry.path().lexically_relative(".").generic_string());
  return files;
}

// A killed run leaves partial files in .\html, in the folders in it and in
// .\dat\js (the chart scripts); they go, and so does nothing else: not the
// finished files beside them, not partial files in other folders or deeper
// down.
TEST_F(ReportFolders, LeftoverPartialFilesGoFromEveryReportFolderAndNowhereElse) {
  const std::string partial = platform::partialPath("x").substr(1);  // ".partial~"
  const char* const folders[] = {
      "html", "html/Architecture_1", "html/explore", "html/Architecture_1/deeper", "dat/js", "dat",
      "res"};
  for (const char* folder : folders) fs::create_directories(folder);
  const std::set<std::string> kept = {
      "html/index.html",    "html/Architecture_1/statistics.html",
      "dat/js/DOM.js",      "html/Architecture_1/deeper/a.html" + partial,
      "dat/b.js" + partial, "res/test1_1.res" + partial,
      "c.html" + partial};
  const std::set<std::string> gone = {
      "html/index.html" + partial, "html/Architecture_1/statistics.html" + partial,
      "html/explore/links.js" + partial, "dat/js/DOM.js" + partial, "dat/js/Layout.js" + partial};
  for (const std::set<std::string>* files : {&kept, &gone})
    for (const std::string& file : *files) std::ofstream(file) << "x";
  removeLeftoverPartialFiles();
  EXPECT_EQ(filesHere(), kept);
}

TEST_F(ReportFolders, HtmlItsFoldersAndTheChartScripts) {
  EXPECT_EQ(reportFolders(), (std::vector<std::string>{".\\html", ".\\dat\\js"}));
  fs::create_directories("html/Architecture_2");
  std::ofstream("html/index.html") << "x";
  const std::vector<std::string> folders = reportFolders();
  EXPECT_EQ(folders,
            (std::vector<std::string>{".\\html", ".\\html\\Architecture_2", ".\\dat\\js"}));
}

}  // namespace
}  // namespace reportgen
