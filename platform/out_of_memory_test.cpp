#include "out_of_memory.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Runs `fail` where nothing catches what it throws, as in a program's main.
void uncaught(void (*fail)()) noexcept { fail(); }

// Each way the programs meet exhausted memory ends the same: one line,
// status 1, whichever thread it happens on.
TEST(OutOfMemoryDeathTest, EndsWithOneLineAndStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    void (*fail)();
  } cases[] = {
      {"bad_alloc on the main thread", [] { throw std::bad_alloc(); }},
      {"bad_alloc in a helper thread",
       [] {
         std::thread helper([] { throw std::bad_alloc(); });
         helper.join();
       }},
      {"a container asked for more than it can hold",
       [] {
         std::vector<double> values;
         values.reserve(values.max_size() + 1);
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          platform::endCleanlyOutOfMemory("someprogram");
          uncaught(c.fail);
        },
        testing::ExitedWithCode(platform::kOutOfMemoryStatus),
        "^someprogram: out of memory; stopped before the end\n$")
        << c.what;
  }
}

TEST(OutOfMemoryDeathTest, OtherExceptionsStillAbort) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        platform::endCleanlyOutOfMemory("someprogram");
        uncaught([] { throw std::runtime_error("not about memory"); });
      },
      "");
}

}  // namespace
