#include "tasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console.h"

namespace {

// Standard output and standard error both into one temporary file, so
// that the test sees how they interleave.
struct CapturedConsole {
  std::FILE* file = std::tmpfile();
  CapturedConsole() { platform::redirectConsole(file, file); }
  ~CapturedConsole() {
    platform::redirectConsole(nullptr, nullptr);
    if (file) std::fclose(file);
  }
  std::string text() {
    platform::flushConsole();
    std::string bytes;
    std::rewind(file);
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    return bytes;
  }
};

struct ThreadCount {
  unsigned saved = platform::taskThreads();
  explicit ThreadCount(unsigned count) { platform::setTaskThreads(count); }
  ~ThreadCount() { platform::setTaskThreads(saved); }
};

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Whatever the number of helpers and however long each task takes, the
// console shows what running every task in turn would show.
TEST(Tasks, ConsoleLinesComeOutWhereTheTaskWasStarted) {
  ASSERT_TRUE(CapturedConsole().file);
  const std::string expected =
      "main 1\n"
      "slow 1\nslow error\nslow 2\n"
      "main 2\n"
      "quick\n"
      "main error\n"
      "empty task next\n"
      "last 1\nlast error\n"
      "main 3\n";
  for (unsigned threads : {0u, 1u, 2u, 8u}) {
    SCOPED_TRACE("helper threads: " + std::to_string(threads));
    ThreadCount count(threads);
    CapturedConsole console;
    ASSERT_TRUE(console.file);
    platform::printLine("main 1");
    platform::startTask([] {
      platform::printLine("slow 1");
      platform::printErrorLine("slow error");
      platform::flushConsole();  // a helper's flush must not let its lines out early
      sleepMs(60);
      platform::printLine("slow 2");
      return true;
    });
    platform::printLine("main 2");
    platform::startTask([] {
      platform::printLine("quick");
      return true;
    });
    platform::printErrorLine("main error");
    platform::printLine("empty task next");
    platform::startTask([] { return true; });
    platform::startTask([] {
      sleepMs(20);
      platform::printLine("last 1");
      platform::flushConsoleIfDue();
      platform::printErrorLine("last error");
      return true;
    });
    // Lines after the tasks, once their lines are out.
    sleepMs(5);
    platform::flushConsole();
    EXPECT_TRUE(platform::finishTasks());
    platform::printLine("main 3");
    EXPECT_EQ(console.text(), expected);
  }
}

// A task placed later runs at once, but its lines wait for placeTask, past
// finishTasks; its result is its own.
TEST(Tasks, LinesOfATaskPlacedLaterComeOutWhereItIsPlaced) {
  const std::string expected =
      "main 1\nmain 2\nnow\nmain 3\nmain 4\nlater\nlater error\nsecond later\nmain 5\n";
  for (unsigned threads : {0u, 1u, 2u, 8u}) {
    SCOPED_TRACE("helper threads: " + std::to_string(threads));
    ThreadCount count(threads);
    CapturedConsole console;
    ASSERT_TRUE(console.file);
    std::atomic<bool> laterRan{false};
    platform::printLine("main 1");
    const platform::TaskTicket first = platform::startTaskPlacedLater([&laterRan] {
      platform::printLine("later");
      platform::printErrorLine("later error");
      laterRan = true;
      return false;
    });
    const platform::TaskTicket second = platform::startTaskPlacedLater([] {
      sleepMs(30);
      platform::printLine("second later");
      return true;
    });
    platform::printLine("main 2");
    platform::startTask([] {
      platform::printLine("now");
      return true;
    });
    platform::printLine("main 3");
    EXPECT_TRUE(platform::finishTasks());  // the failed task placed later aside
    EXPECT_TRUE(laterRan.load());          // it ran without being placed
    platform::printLine("main 4");
    EXPECT_FALSE(platform::placeTask(first));
    EXPECT_TRUE(platform::placeTask(second));
    platform::printLine("main 5");
    EXPECT_TRUE(platform::finishTasks());
    EXPECT_EQ(console.text(), expected);
  }
}

TEST(Tasks, FinishingTellsWhetherEveryTaskSucceeded) {
  for (unsigned threads : {0u, 3u}) {
    SCOPED_TRACE("helper threads: " + std::to_string(threads));
    ThreadCount count(threads);
    std::atomic<int> ran{0};
    for (int k = 0; k < 20; ++k)
      platform::startTask([&ran, k] {
        ++ran;
        return k != 13;
      });
    EXPECT_FALSE(platform::finishTasks());
    EXPECT_EQ(ran.load(), 20);
    // A failure is reported once; the next round starts afresh.
    platform::startTask([&ran] { return ++ran > 0; });
    EXPECT_TRUE(platform::finishTasks());
    EXPECT_TRUE(platform::finishTasks());  // nothing started
    EXPECT_EQ(ran.load(), 21);
  }
}

// Helpers run side by side: a task that waits for a later one ends.
TEST(Tasks, HelpersRunTasksSideBySide) {
  ThreadCount count(2);
  std::atomic<bool> second{false};
  std::atomic<bool> sawSecond{false};
  platform::startTask([&] {
    for (int k = 0; k < 2000 && !second; ++k) sleepMs(1);
    sawSecond = second.load();
    return true;
  });
  platform::startTask([&] {
    second = true;
    return true;
  });
  EXPECT_TRUE(platform::finishTasks());
  EXPECT_TRUE(sawSecond.load());
}

// Tasks that write one file (by any spelling a case-insensitive file
// system takes for the same) run in start order, each after the one before
// has ended, and the main thread's own writing of it waits for them; tasks
// writing other files still run beside them.
TEST(Tasks, WritersOfOneFileRunInTurnWhateverTheSpelling) {
  for (unsigned threads : {1u, 2u, 8u}) {
    SCOPED_TRACE("helper threads: " + std::to_string(threads));
    ThreadCount count(threads);
    std::mutex mutex;
    std::vector<std::string> events;
    auto note = [&](const std::string& event) {
      std::lock_guard<std::mutex> lock(mutex);
      events.push_back(event);
    };
    std::atomic<bool> otherRan{false};
    std::atomic<bool> firstEnded{false};
    const platform::TaskTicket placed = platform::startTaskPlacedLater(
        [&] {
          note("first starts");
          for (int k = 0; k < 50 && !otherRan; ++k) sleepMs(2);
          sleepMs(20);
          note("first ends");
          firstEnded = true;
          return true;
        },
        ".\\html\\worstAll.html");
    platform::startTask(
        [&] {
          otherRan = true;  // another file: does not wait
          return true;
        },
        ".\\html\\worst20.html");
    platform::startTask(
        [&] {
          note("second starts");
          note("second ends");
          return true;
        },
        "./HTML/WORSTALL.html");
    platform::startTask(
        [&] {
          note("third runs");
          return true;
        },
        ".\\html/worstall.HTML");
    platform::awaitTasksWriting(".\\Html\\WorstAll.html");
    note("main writes");
    EXPECT_TRUE(firstEnded.load());
    EXPECT_TRUE(platform::finishTasks());
    EXPECT_TRUE(platform::placeTask(placed));
    EXPECT_TRUE(otherRan.load());
    const std::vector<std::string> expected = {"first starts", "first ends", "second starts",
                                               "second ends",  "third runs", "main writes"};
    EXPECT_EQ(events, expected);
  }
}

}  // namespace
