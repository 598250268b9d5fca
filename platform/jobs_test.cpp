#include "jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console.h"
#include "files.h"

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

struct Helpers {
  unsigned saved = platform::jobHelpers();
  explicit Helpers(unsigned count) { platform::setJobHelpers(count); }
  ~Helpers() { platform::setJobHelpers(saved); }
};

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

platform::Job job(std::function<bool()> run, std::string writes = std::string()) {
  return platform::Job{std::move(run), std::move(writes)};
}

// Whatever the number of helpers and however long each job takes, the
// console shows what running every job in turn shows, nested jobs' lines
// in the place of their call.
TEST(RunJobs, ConsoleShowsWhatRunningInTurnShows) {
  const std::string expected =
      "before\n"
      "slow 1\nslow error\nslow 2\n"
      "quick\n"
      "outer 1\ninner a\ninner error\ninner b\nouter 2\n"
      "last 1\nlast error\n"
      "after\n";
  for (unsigned helpers : {0u, 1u, 2u, 8u}) {
    SCOPED_TRACE("helpers: " + std::to_string(helpers));
    Helpers count(helpers);
    for (int round = 0; round < 5; ++round) {
      CapturedConsole console;
      ASSERT_TRUE(console.file);
      platform::printLine("before");
      std::vector<platform::Job> jobs;
      jobs.push_back(job([] {
        platform::printLine("slow 1");
        platform::printErrorLine("slow error");
        platform::flushConsole();  // a job's flush must not let its lines out early
        sleepMs(30);
        platform::printLine("slow 2");
        return true;
      }));
      jobs.push_back(job([] {
        platform::printLine("quick");
        return true;
      }));
      jobs.push_back(job([] {
        platform::printLine("outer 1");
        std::vector<platform::Job> inner;
        inner.push_back(job([] {
          sleepMs(10);
          platform::printLine("inner a");
          platform::printErrorLine("inner error");
          return true;
        }));
        inner.push_back(job([] {
          platform::printLine("inner b");
          return true;
        }));
        const bool ok = platform::runJobs(std::move(inner));
        platform::printLine("outer 2");
        return ok;
      }));
      jobs.push_back(job([] { return true; }));
      jobs.push_back(job([] {
        platform::printLine("last 1");
        platform::flushConsoleIfDue();
        platform::printErrorLine("last error");
        return true;
      }));
      EXPECT_TRUE(platform::runJobs(std::move(jobs)));
      platform::printLine("after");
      EXPECT_EQ(console.text(), expected);
    }
  }
}

TEST(RunJobs, TellsWhetherEveryJobSucceededAfterRunningThemAll) {
  for (unsigned helpers : {0u, 3u}) {
    SCOPED_TRACE("helpers: " + std::to_string(helpers));
    Helpers count(helpers);
    std::atomic<int> ran{0};
    std::vector<platform::Job> jobs;
    for (int k = 0; k < 20; ++k) jobs.push_back(job([&ran, k] { return ++ran, k != 13; }));
    EXPECT_FALSE(platform::runJobs(std::move(jobs)));
    EXPECT_EQ(ran.load(), 20);
    EXPECT_TRUE(platform::runJobs({}));
    EXPECT_TRUE(platform::runJobs({job([&ran] { return ++ran > 0; })}));
    EXPECT_EQ(ran.load(), 21);
  }
}

// With helpers, jobs do run side by side: two that each wait for the
// other to have started both end.
TEST(RunJobs, HelpersRunJobsSideBySide) {
  Helpers count(1);
  std::atomic<int> started{0};
  auto meet = [&started] {
    ++started;
    for (int k = 0; k < 2000 && started < 2; ++k) sleepMs(1);
    return started == 2;
  };
  EXPECT_TRUE(platform::runJobs({job(meet), job(meet)}));
}

// Nested batches from every helper at once: no thread waits for work that
// nobody takes.
TEST(RunJobs, NestedBatchesOnEveryHelperEnd) {
  Helpers count(8);
  std::atomic<int> inner{0};
  std::vector<platform::Job> jobs;
  for (int k = 0; k < 16; ++k) {
    jobs.push_back(job([&inner] {
      std::vector<platform::Job> nested;
      for (int j = 0; j < 8; ++j)
        nested.push_back(job([&inner] { return ++inner, sleepMs(1), true; }));
      return platform::runJobs(std::move(nested));
    }));
  }
  EXPECT_TRUE(platform::runJobs(std::move(jobs)));
  EXPECT_EQ(inner.load(), 16 * 8);
}

// Jobs that write one file (by any spelling a case-insensitive file system
// takes for the same) run in job order, each after the one before has
// ended, so the last one's bytes are the file's, whole; jobs writing other
// files run beside them.
TEST(RunJobs, WritersOfOneFileRunInTurnAndTheLastOneWins) {
  const std::string dir = testing::TempDir();
  // A name of this process alone: other test runs may share the folder.
  const std::string path =
      dir + "jobs_same_file_" + std::to_string(std::random_device{}()) + ".html";
  for (unsigned helpers : {1u, 2u, 8u}) {
    SCOPED_TRACE("helpers: " + std::to_string(helpers));
    Helpers count(helpers);
    for (int round = 0; round < 10; ++round) {
      std::mutex mutex;
      std::vector<std::string> events;
      auto note = [&](const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
      };
      auto writer = [&](const std::string& text, int pauseMs) {
        return [&, text, pauseMs] {
          note(text + " starts");
          platform::FileWriter file;
          if (!platform::createFileWriter(file, path)) return false;
          for (char c : text) {
            platform::writeText(file, std::string(1, c));
            platform::flushWriter(file);
            sleepMs(pauseMs);
          }
          note(text + " ends");
          return platform::closeFileWriter(file);
        };
      };
      std::atomic<bool> otherRan{false};
      std::vector<platform::Job> jobs;
      jobs.push_back(job(writer("partial page", 2), path));
      jobs.push_back(job([&otherRan] { return otherRan = true; }, dir + "another.html"));
      std::string shouted = path;
      for (char& c : shouted)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      jobs.push_back(job(writer("full", 0), shouted));
      EXPECT_TRUE(platform::runJobs(std::move(jobs)));
      EXPECT_TRUE(otherRan.load());
      const std::vector<std::string> expected = {"partial page starts", "partial page ends",
                                                 "full starts", "full ends"};
      EXPECT_EQ(events, expected);
      std::FILE* f = platform::openFileForReading(path);
      ASSERT_TRUE(f);
      char bytes[64] = {};
      const size_t got = std::fread(bytes, 1, sizeof bytes, f);
      std::fclose(f);
      EXPECT_EQ(std::string(bytes, got), "full");
    }
  }
  std::remove(platform::nativePath(path).c_str());
}

// However long each writer of one file takes, every writer starts only
// when the one before it in job order has ended: with a quick, a slow and
// a quick writer the third must wait for the slow second, not only for the
// first, and the file ends with the third one's bytes, whole.
TEST(RunJobs, EveryWriterOfOneFileWaitsForThePreviousOne) {
  const std::string dir = testing::TempDir();
  const std::string path =
      dir + "jobs_writers_in_turn_" + std::to_string(std::random_device{}()) + ".html";
  struct Case {
    std::vector<int> pausesMs;  // of the writers, in job order
    std::vector<unsigned> helpers;
    int rounds;
  };
  const Case cases[] = {
      {{1, 20, 1}, {1u, 2u, 8u}, 10},
      {{1, 20, 1, 20, 1}, {8u}, 5},
  };
  for (const Case& c : cases) {
    for (unsigned helpers : c.helpers) {
      Helpers count(helpers);
      for (int round = 0; round < c.rounds; ++round) {
        SCOPED_TRACE(std::to_string(c.pausesMs.size()) + " writers, helpers: " +
                     std::to_string(helpers) + ", round " + std::to_string(round));
        std::mutex mutex;
        std::vector<std::string> events;
        auto note = [&](const std::string& event) {
          std::lock_guard<std::mutex> lock(mutex);
          events.push_back(event);
        };
        std::vector<platform::Job> jobs;
        std::vector<std::string> expected;
        std::atomic<int> others{0};
        for (size_t w = 0; w < c.pausesMs.size(); ++w) {
          const std::string name = "writer " + std::to_string(w + 1);
          const int pauseMs = c.pausesMs[w];
          // The writer's text, in two halves with its pause between them.
          jobs.push_back(job(
              [&, name, pauseMs] {
                note(name + " starts");
                platform::FileWriter file;
                if (!platform::createFileWriter(file, path)) return false;
                platform::writeText(file, name + " begins;");
                platform::flushWriter(file);
                sleepMs(pauseMs);
                platform::writeText(file, name + " ends.");
                note(name + " ends");
                return platform::closeFileWriter(file);
              },
              path));
          // Between the writers, jobs that write nothing or another file.
          jobs.push_back(job([&others] { return ++others > 0; },
                             w % 2 ? std::string() : dir + "jobs_other_" + std::to_string(w)));
          expected.push_back(name + " starts");
          expected.push_back(name + " ends");
        }
        EXPECT_TRUE(platform::runJobs(std::move(jobs)));
        EXPECT_EQ(others.load(), static_cast<int>(c.pausesMs.size()));
        EXPECT_EQ(events, expected);
        std::FILE* f = platform::openFileForReading(path);
        ASSERT_TRUE(f);
        char bytes[256] = {};
        const size_t got = std::fread(bytes, 1, sizeof bytes, f);
        std::fclose(f);
        const std::string last = "writer " + std::to_string(c.pausesMs.size());
        EXPECT_EQ(std::string(bytes, got), last + " begins;" + last + " ends.");
      }
    }
  }
  std::remove(platform::nativePath(path).c_str());
}

// At most eight helpers, however many are asked for.
TEST(JobHelpers, AtMostEight) {
  struct Case {
    unsigned asked, got;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{7, 7}, Case{8, 8}, Case{9, 8}, Case{~0u, 8}}) {
    Helpers count(c.asked);
    EXPECT_EQ(platform::jobHelpers(), c.got) << c.asked;
  }
}

// Sets or (null) removes an environment variable.
void setEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value ? value : "");
#else
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
#endif
}

// SNNS_THREADS sets the helpers from 0 to 8; anything else leaves the
// default (the processors, at most 8). The count is chosen once per
// process, so each row runs in a process of its own. (With 8 processors or
// more the default is 8 too, and the rows "8" and "9" tell taken from left
// only on smaller machines.)
TEST(JobHelpersDeathTest, TheEnvironmentSetsZeroToEight) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const unsigned processors = std::thread::hardware_concurrency();
  const int byDefault = processors <= 1 ? 0 : static_cast<int>(processors < 8 ? processors : 8);
  struct Case {
    const char* text;
    int helpers;
  };
  const Case cases[] = {{"0", 0},          {"1", 1},         {"7", 7},
                        {"8", 8},          {"9", byDefault}, {"10", byDefault},
                        {"-1", byDefault}, {"", byDefault},  {"4x", byDefault}};
  const char* const outer = std::getenv("SNNS_THREADS");
  const std::string saved = outer ? outer : "";
  for (const Case& c : cases) {
    setEnvironment("SNNS_THREADS", c.text);
    EXPECT_EXIT(std::exit(static_cast<int>(platform::jobHelpers())),
                testing::ExitedWithCode(c.helpers), "")
        << "SNNS_THREADS=" << c.text;
  }
  setEnvironment("SNNS_THREADS", outer ? saved.c_str() : nullptr);
}

TEST(SameFileKey, IgnoresCaseAndSlashDirectionOnly) {
  EXPECT_EQ(platform::sameFileKey(".\\HTML/WorstAll.html"), ".\\html\\worstall.html");
  EXPECT_NE(platform::sameFileKey("worst1.html"), platform::sameFileKey("worst01.html"));
  EXPECT_NE(platform::sameFileKey("a b"), platform::sameFileKey("ab"));
}

}  // namespace
