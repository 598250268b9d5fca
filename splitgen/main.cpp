// splitgen: writes the random split lists "train", "test" and "validation"
// into the working directory.
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "split_lists.h"

namespace {

int finish(int status) {
  platform::flushConsole();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (platform::answerInfoRequest(arguments, "splitgen", splitgen::helpText)) return finish(0);
  // Three lists would be replaced by whatever a mistyped call meant.
  if (!arguments.empty()) {
    platform::printErrorLine("splitgen: takes no arguments (\"" + arguments.front() +
                             "\" given); nothing was written");
    platform::printErrorLine(splitgen::kUsageLine);
    return finish(-1);
  }
  splitgen::SplitFailure failure;
  int code = splitgen::writeSplitLists(platform::tickCount(), "", failure);
  if (code != 0) platform::printLines(splitgen::describeFailure(failure) + "\n");
  return finish(code);
}
