#include "clock.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(Asctime, FixedEnglishForm) {
  std::tm t{};
  t.tm_year = 2025 - 1900;
  t.tm_mon = 10;
  t.tm_mday = 7;
  t.tm_wday = 5;
  t.tm_hour = 16;
  t.tm_min = 20;
  t.tm_sec = 5;
  EXPECT_EQ(platform::formatAsctime(t), "Fri Nov  7 16:20:05 2025\n");
  t.tm_mday = 21;
  t.tm_wday = 1;
  t.tm_mon = 11;
  t.tm_hour = 9;
  t.tm_min = 2;
  t.tm_sec = 0;
  t.tm_year = 2026 - 1900;
  EXPECT_EQ(platform::formatAsctime(t), "Mon Dec 21 09:02:00 2026\n");
}

TEST(Asctime, NowHasTheStandardShape) {
  std::string now = platform::localAsctime();
  ASSERT_EQ(now.size(), 25u);
  EXPECT_TRUE(std::regex_match(
      now,
      std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n")))
      << now;
}

TEST(TickCount, AdvancesInMilliseconds) {
  uint32_t a = platform::tickCount();
  uint32_t b = platform::tickCount();
  EXPECT_LT(static_cast<uint32_t>(b - a), 1000u);  // wraps safely
}

}  // namespace
