#include "clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <regex>
#include <thread>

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

// Over a pause of 100 ms the count moves by about as many milliseconds as
// the steady clock measures around the two readings: a clock that stands
// still, or counts seconds or microseconds, falls outside. The slack covers
// the coarse clock's resolution (a few milliseconds on Linux, up to 16 on
// Windows); a busy machine only lengthens both measures alike.
TEST(TickCount, AdvancesInMilliseconds) {
  using Clock = std::chrono::steady_clock;
  constexpr uint32_t kPauseMs = 100;
  constexpr uint32_t kSlackMs = 25;
  const Clock::time_point before = Clock::now();
  const uint32_t a = platform::tickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
  const uint32_t b = platform::tickCount();
  const Clock::time_point after = Clock::now();
  const auto around = std::chrono::duration_cast<std::chrono::milliseconds>(after - before);
  const uint32_t advance = b - a;  // unsigned: right across a wrap of the count too
  EXPECT_GE(advance, kPauseMs - kSlackMs);
  EXPECT_LE(advance, static_cast<uint32_t>(around.count()) + kSlackMs);
}

}  // namespace
