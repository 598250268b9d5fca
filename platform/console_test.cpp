/*
 * Runs one fixed mix of direct prints and prints from jobs through the console, redirected to
 * temporary files, and compares the bytes and the error count that come out. Redirecting flushes
 * the old stream before it switches, so nothing printed earlier lands in the new files. Both tests
 * return to the standard streams before they close theirs, because the console keeps the bare
 * pointers.
 */
#include "console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "jobs.h"

namespace {

// The flush comes first because printed lines may still sit in stdio's buffer. Reading on to the
// end of the file also lets a later print follow on the same stream without another seek.
std::string contents(std::FILE* file) {
  platform::flushConsole();
  std::string bytes;
  std::rewind(file);
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  return bytes;
}

// What a run prints, on the console itself and from jobs side by side.
void printSome() {
  platform::printLine("one");
  platform::printErrorLine("error one");
  std::vector<platform::Job> jobs;
  for (int k = 0; k < 4; ++k) {
    // k is copied, since the jobs run only after the loop has ended.
    jobs.push_back({[k] {
                      platform::printLines("job " + std::to_string(k) + "\nsecond line\n");
                      if (k == 2) platform::printErrorLine("error of job 2");
                      return true;
                    },
                    std::string()});
  }
  platform::runJobs(std::move(jobs));
  platform::printLine("two");
}

TEST(Console, QuietKeepsStandardOutputEmptyAndStandardErrorAsItIs) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_TRUE(out && err);
  platform::redirectConsole(out, err);
  printSome();
  const std::string loudOut = contents(out), loudErr = contents(err);
  EXPECT_EQ(loudOut,
            "one\njob 0\nsecond line\njob 1\nsecond line\njob 2\nsecond line\njob 3\nsecond "
            "line\ntwo\n");

  std::FILE* quietOut = std::tmpfile();
  std::FILE* quietErr = std::tmpfile();
  ASSERT_TRUE(quietOut && quietErr);
  platform::redirectConsole(quietOut, quietErr);
  platform::setOutputQuiet(true);
  printSome();
  platform::setOutputQuiet(false);
  EXPECT_EQ(contents(quietOut), "");
  EXPECT_EQ(contents(quietErr), loudErr);
  EXPECT_EQ(loudErr, "error one\nerror of job 2\n");

  // Off again: lines go out as before.
  platform::printLine("after");
  EXPECT_EQ(contents(quietOut), "after\n");
  platform::redirectConsole(nullptr, nullptr);
  for (std::FILE* f : {out, err, quietOut, quietErr}) std::fclose(f);
}

TEST(Console, CountsTheLinesOfStandardErrorJobsIncluded) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_TRUE(out && err);
  platform::redirectConsole(out, err);
  // The count belongs to the whole process and is not reset by a redirect, so only the difference
  // from here means anything.
  const size_t before = platform::errorLinesPrinted();
  printSome();  // one line of its own, one of a job
  EXPECT_EQ(platform::errorLinesPrinted() - before, 2u);
  platform::printLine("standard output is not counted");
  EXPECT_EQ(platform::errorLinesPrinted() - before, 2u);
  platform::redirectConsole(nullptr, nullptr);
  for (std::FILE* f : {out, err}) std::fclose(f);
}

}  // namespace
