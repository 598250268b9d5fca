// splitgen: writes the random split lists "train", "test" and "validation"
// into the working directory. Arguments are ignored.
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "split_lists.h"

int main() {
  splitgen::SplitFailure failure;
  int code = splitgen::writeSplitLists(platform::tickCount(), "", failure);
  if (code != 0) {
    const std::string text = splitgen::describeFailure(failure);
    size_t start = 0;
    while (start <= text.size()) {
      size_t nl = text.find('\n', start);
      if (nl == std::string::npos) nl = text.size();
      platform::printLine(std::string_view(text).substr(start, nl - start));
      start = nl + 1;
    }
  }
  platform::flushConsole();
  return code;
}
