// Helpers for the page writer tests: a fresh working directory per test,
// reading back what a page wrote, the expected bytes built from lines, and
// the Generated date reduced to its shape.
#ifndef REPORTGEN_PAGE_TEST_SUPPORT_H
#define REPORTGEN_PAGE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <string>

namespace reportgen_test {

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

// Replaces the asctime date after "Generated: " by "<date>", but only one of
// the right shape (day, month, day of month, time, year).
inline std::string maskDate(const std::string& page) {
  static const std::regex date(
      "Generated: [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}");
  return std::regex_replace(page, date, "Generated: <date>");
}

inline bool fileExists(const std::string& path) { return std::filesystem::exists(path); }

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs each test in an empty directory of its own and returns to the
// previous working directory afterwards.
class InFreshDirectory : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    directory_ = std::filesystem::path(testing::TempDir()) / ("reportgen_pages_" + name);
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    std::filesystem::current_path(directory_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path directory_;
};

}  // namespace reportgen_test

#endif
