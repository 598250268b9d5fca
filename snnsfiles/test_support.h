// Writing through a real file, as the programs do, and reading the bytes
// back.
#ifndef SNNSFILES_TEST_SUPPORT_H
#define SNNSFILES_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/files.h"

namespace snnsfiles {

// The bytes that `write` puts into a fresh file, written with `lineEnd`
// through a buffer of `bufferSize` bytes.
inline std::string writtenBytes(const std::function<void(platform::FileWriter&)>& write,
                                platform::LineEnd lineEnd, size_t bufferSize = 1 << 20) {
  // Named after the running case: CTest runs the cases at the same time.
  const std::string path = testing::TempDir() + "snnsfiles_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".out";
  platform::FileWriter writer;
  EXPECT_TRUE(platform::createFileWriter(writer, path, lineEnd, bufferSize));
  write(writer);
  EXPECT_TRUE(platform::closeFileWriter(writer));
  std::ifstream in(platform::nativePath(path), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  in.close();
  std::remove(platform::nativePath(path).c_str());
  return bytes.str();
}

}  // namespace snnsfiles

#endif
