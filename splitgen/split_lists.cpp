/*
 * Opens all three lists, starts each with a 0, then deals the numbers out in ascending order with
 * one draw apiece, so the seed alone fixes the contents. The first operation that fails ends the
 * run through fail, which records what describeFailure later prints.
 */
#include "split_lists.h"

#include <charconv>
#include <cstdio>

#include "platform/files.h"

namespace splitgen {

namespace {

// The index is the list number used for the writers, the draw and the low byte of the failure
// location.
const char* const kListNames[3] = {"train", "test", "validation"};

// The values also index kOperationNames, whose entry 0 is only a filler.
enum Operation : uint32_t { kCreate = 1, kWrite = 2, kClose = 3 };

// A failed write to "test" gives location 2 << 8 | 1, printed as $00000201.
int fail(SplitFailure& failure, Operation op, int list, int code) {
  static const char* const kOperationNames[4] = {"", "create", "write", "close"};
  failure.code = code;
  failure.location = (static_cast<uint32_t>(op) << 8) | static_cast<uint32_t>(list);
  failure.operation = kOperationNames[op];
  failure.fileName = kListNames[list];
  return code;
}

// Writes one token: the number and its blank, as two checked writes.
bool writeToken(platform::FileWriter& writer, int number) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  if (!platform::writeText(writer, std::string_view(digits, end - digits))) return false;
  return platform::writeText(writer, " ");
}

}  // namespace

uint32_t drawPercent(std::mt19937& generator) {
  // Held in 64 bits so that the product keeps its upper half: an output of 2147483648 gives 50,
  // the largest output 99.
  uint64_t u = static_cast<uint32_t>(generator());
  return static_cast<uint32_t>((u * 100u) >> 32);
}

int writeSplitLists(uint32_t seed, const std::string& folder, SplitFailure& failure) {
  failure = SplitFailure();
  std::mt19937 generator(seed);
  platform::FileWriter lists[3];
  for (int k = 0; k < 3; ++k) {
    if (!platform::createFileWriter(lists[k], folder + kListNames[k], platform::LineEnd::CrLf,
                                    1 << 16))
      return fail(failure, kCreate, k, lists[k].error);
  }
  // This 0 is extra: the loop below deals 0 out again, so one list starts with "0 0".
  for (int k = 0; k < 3; ++k)
    if (!writeToken(lists[k], 0)) return fail(failure, kWrite, k, lists[k].error);
  for (int i = 0; i < kNumbers; ++i) {
    double r = static_cast<double>(drawPercent(generator));
    // Draws 0 to 69 go to train, 70 to 79 to test and 80 to 99 to validation.
    int k = r < 70.0 ? 0 : (r < 80.0 ? 1 : 2);
    if (!writeToken(lists[k], i)) return fail(failure, kWrite, k, lists[k].error);
  }
  // Closing can still fail, because buffered text may reach the disk only here.
  for (int k = 0; k < 3; ++k)
    if (!platform::closeFileWriter(lists[k])) return fail(failure, kClose, k, lists[k].error);
  return 0;
}

std::string describeFailure(const SplitFailure& failure) {
  char head[64];
  std::snprintf(head, sizeof head, "Runtime error %d at $%08X", failure.code,
                static_cast<unsigned>(failure.location));
  std::string text = head;
  text += "\n  ";
  text += failure.operation;
  text += " of the list file \"";
  text += failure.fileName;
  text += "\": ";
  text += platform::errorText(failure.code);
  text += "\n  in writeSplitLists";
  return text;
}

}  // namespace splitgen
