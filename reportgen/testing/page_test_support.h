// Helpers for the page writer tests: tallies of images given by their urls,
// a fresh working folder per test, reading back what a page wrote and
// counting a text in it, the expected bytes built from lines, and the
// Generated date reduced to its shape.
#ifndef REPORTGEN_PAGE_TEST_SUPPORT_H
#define REPORTGEN_PAGE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "reportgen/catalog/image_catalog.h"
#include "reportgen/testing/image_names_test_support.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The catalog of the page tests' images, made with an empty pattern url.
inline reportgen::ImageCatalog& pageCatalog() {
  static reportgen::ImageCatalog catalog = reportgen::makeImageCatalog("");
  return catalog;
}

// A tally of the image whose link text is `url` (no blanks, no
// backslashes) in pageCatalog().
inline reportgen::ImageTally tallyOf(std::string_view url, int32_t failures, int32_t appearances) {
  return {reportgen::addImageOfUrl(pageCatalog(), url), failures, appearances};
}

// Each line followed by CR LF.
inline std::string crlfLines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The page frame as it reads after maskDate.
inline std::string expectedFrame() {
  return crlfLines({
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
      "<html lang=\"en\">",
      "<head>",
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
      "<title>OutPut SNNS</title>",
      "</head>",
      "<body>",
      "Generated: <date>",
      "",
  });
}

// Whether text starts with a date of the asctime shape: "Www Mmm dd
// hh:mm:ss yyyy" (day of month may start with a blank), 24 characters.
inline bool isAsctimeDate(const std::string& text) {
  const char* const shape = "Aaa Aaa #9 99:99:99 9999";
  if (text.size() < 24) return false;
  for (size_t i = 0; i < 24; ++i) {
    const char c = text[i];
    switch (shape[i]) {
      case 'A':
        if (c < 'A' || c > 'Z') return false;
        break;
      case 'a':
        if (c < 'a' || c > 'z') return false;
        break;
      case '9':
        if (c < '0' || c > '9') return false;
        break;
      case '#':
        if (c != ' ' && (c < '0' || c > '9')) return false;
        break;
      default:
        if (c != shape[i]) return false;
    }
  }
  return true;
}

// Replaces each asctime date after "Generated: " by "<date>", but only one
// of the right shape.
inline std::string maskDate(const std::string& page) {
  const std::string marker = "Generated: ";
  std::string out;
  size_t from = 0;
  for (size_t at = page.find(marker); at != std::string::npos; at = page.find(marker, at)) {
    at += marker.size();
    if (!isAsctimeDate(page.substr(at, 24))) continue;
    out += page.substr(from, at - from) + "<date>";
    from = at + 24;
  }
  return out + page.substr(from);
}

inline bool fileExists(const std::string& path) { return std::filesystem::exists(path); }

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How many times `part` stands in `text`, overlapping places counted.
inline size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

// Runs each test in an empty folder of its own and returns to the
// previous working folder afterwards.
class InFreshFolder : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    folder_ = std::filesystem::path(testing::TempDir()) / ("reportgen_pages_" + name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

}  // namespace reportgen

#endif
