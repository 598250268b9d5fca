// splitgen: writes the random split lists "train", "test" and "validation"
// into the working folder.
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/out_of_memory.h"
#include "split_lists.h"

namespace {

int finish(int status) {
  platform::flushConsole();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  platform::endCleanlyOutOfMemory("splitgen");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (platform::answerInfoRequest(arguments, "splitgen", splitgen::helpText)) return finish(0);
  // Three lists would be replaced by whatever a mistyped call meant.
  splitgen::SplitSettings settings;
  std::string problem;
  if (!splitgen::parseCommandLine(arguments, settings, problem)) {
    platform::printErrorLine(problem);
    platform::printErrorLine(splitgen::kUsageLine);
    return finish(-1);
  }
  const uint32_t seed = settings.seedGiven ? settings.seed : platform::tickCount();
  splitgen::SplitFailure failure;
  int code = splitgen::writeSplitLists(seed, "", failure);
  if (code != 0) platform::printLines(splitgen::describeFailure(failure) + "\n");
  // Lists drawn from the clock can be made again only from the seed it gave.
  if (code == 0 && !settings.seedGiven) platform::printErrorLine(splitgen::seedLine(seed));
  return finish(code);
}
