#include "split_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

uint64_t fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::vector<long> tokens(const std::string& text) {
  std::vector<long> out;
  std::istringstream in(text);
  long v;
  while (in >> v) out.push_back(v);
  return out;
}

const char* const kNames[3] = {"train", "test", "validation"};

// A folder for one test's lists; it may be left from an earlier run.
// Made through the platform layer, which works the same on every system.
std::string freshDir(const char* name) {
  std::string dir = testing::TempDir() + name;
  platform::createFolder(dir);
  std::FILE* probe = std::fopen((dir + "/probe").c_str(), "wb");
  EXPECT_NE(probe, nullptr) << dir;
  if (probe) std::fclose(probe);
  std::remove((dir + "/probe").c_str());
  return dir + "/";
}

// The disk-full cases need a device that is always full (/dev/full) and a
// link to it made by ln, both POSIX only; Windows builds leave them out.
// (Only POSIX builds turn backslashes into slashes.)
bool isPosixBuild() { return platform::nativePath("\\") == "/"; }

TEST(SplitLists, ExactContentForAFixedSeed) {
  // Reference values from an independent MT19937 implementation.
  struct Expect {
    uint64_t hash;
    size_t size;
    const char* head;
  } expect[3] = {
      {0x03f341cac6f354b4ull, 203217, "0 1 4 7 8 9 10 11 12 13 14 20 25 26 29 3"},
      {0x8d2e724edeb8dd49ull, 28602, "0 21 27 36 41 50 51 52 60 61 75 84 86 95"},
      {0xc276b7d1c84de618ull, 57077, "0 0 2 3 5 6 15 16 17 18 19 22 23 24 28 3"},
  };
  std::string dir = freshDir("split_fixed");
  splitgen::SplitFailure failure;
  ASSERT_EQ(splitgen::writeSplitLists(5489u, dir, failure), 0);
  for (int k = 0; k < 3; ++k) {
    std::string text = slurp(dir + kNames[k]);
    EXPECT_EQ(text.size(), expect[k].size) << kNames[k];
    EXPECT_EQ(text.substr(0, 40), expect[k].head) << kNames[k];
    EXPECT_EQ(fnv1a(text), expect[k].hash) << kNames[k];
  }
}

TEST(SplitLists, EveryNumberOnceAscendingAndBlankTerminated) {
  std::string dir = freshDir("split_props");
  // A folder that already holds longer lists must be replaced whole.
  for (const char* name : kNames) {
    std::ofstream(dir + name, std::ios::binary) << std::string(400000, 'x');
  }
  for (uint32_t seed : {1u, 42u, 4000000000u}) {
    splitgen::SplitFailure failure;
    ASSERT_EQ(splitgen::writeSplitLists(seed, dir, failure), 0);
    std::vector<int> seen(splitgen::kNumbers, 0);
    int zeroCount = 0;
    size_t counts[3];
    for (int k = 0; k < 3; ++k) {
      std::string text = slurp(dir + kNames[k]);
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.back(), ' ');
      EXPECT_EQ(text.find_first_not_of("0123456789 "), std::string::npos);
      EXPECT_EQ(text.find("  "), std::string::npos);
      std::vector<long> t = tokens(text);
      ASSERT_FALSE(t.empty());
      EXPECT_EQ(t[0], 0);
      for (size_t i = 1; i < t.size(); ++i) {
        if (i > 1) {
          EXPECT_LT(t[i - 1], t[i]);
        }
        ASSERT_GE(t[i], 0);
        ASSERT_LT(t[i], splitgen::kNumbers);
        ++seen[t[i]];
      }
      zeroCount += static_cast<int>(std::count(t.begin(), t.end(), 0L));
      counts[k] = t.size() - 1;
    }
    for (int i = 0; i < splitgen::kNumbers; ++i) EXPECT_EQ(seen[i], 1) << i;
    EXPECT_EQ(zeroCount, 4);
    // Roughly 70 / 10 / 20 percent (far more than 6 standard deviations).
    EXPECT_NEAR(static_cast<double>(counts[0]), 35000, 700);
    EXPECT_NEAR(static_cast<double>(counts[1]), 5000, 450);
    EXPECT_NEAR(static_cast<double>(counts[2]), 10000, 550);
  }
}

TEST(SplitLists, DifferentSeedsGiveDifferentLists) {
  std::string a = freshDir("split_seed_a"), b = freshDir("split_seed_b");
  splitgen::SplitFailure failure;
  ASSERT_EQ(splitgen::writeSplitLists(1000u, a, failure), 0);
  ASSERT_EQ(splitgen::writeSplitLists(1001u, b, failure), 0);
  EXPECT_NE(slurp(a + "train"), slurp(b + "train"));
}

TEST(SplitLists, FailuresStopAtTheFirstAndKeepEarlierFiles) {
  struct Case {
    const char* name;
    const char* linkName;  // list file made a link to /dev/full, or null
    bool missingDir;
    int code;
    const char* operation;
    const char* fileName;
  } cases[] = {
      // "test" fits in its buffer, so the short write shows when close empties it.
      {"full_test", "test", false, 101, "close", "test"},
      {"full_train", "train", false, 101, "write", "train"},
      {"missing_dir", nullptr, true, 3, "create", "train"},
  };
  for (const Case& c : cases) {
    if (c.linkName && !isPosixBuild()) continue;
    std::string dir =
        c.missingDir ? testing::TempDir() + "split_nowhere/deeper/" : freshDir(c.name);
    if (c.linkName) {
      std::string target = dir + c.linkName;
      std::remove(target.c_str());
      std::string cmd = "ln -s /dev/full '" + target + "'";
      ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    splitgen::SplitFailure failure;
    EXPECT_EQ(splitgen::writeSplitLists(7u, dir, failure), c.code) << c.name;
    EXPECT_EQ(failure.code, c.code);
    EXPECT_EQ(failure.operation, c.operation) << c.name;
    EXPECT_EQ(failure.fileName, c.fileName) << c.name;
    std::string text = splitgen::describeFailure(failure);
    EXPECT_EQ(text.rfind("Runtime error " + std::to_string(c.code) + " at $", 0), 0u) << text;
    if (c.linkName && std::string(c.linkName) == "test") {
      // "train" was created before the failure and stays; "validation" too,
      // since all three are created first.
      std::ifstream train(dir + "train");
      EXPECT_TRUE(train.good());
    }
  }
}

}  // namespace
