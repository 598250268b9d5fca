#include "console.h"

#include <cstdio>
#include <cstdlib>

#include "clock.h"

namespace platform {

namespace {

struct ConsoleState {
  bool initialised = false;
  bool immediate = true;
  uint32_t lastFlush = 0;
};

ConsoleState& state() {
  static ConsoleState s;
  if (!s.initialised) {
    s.initialised = true;
    s.immediate = stdoutIsTerminal();
    // Collected lines go out in large pieces; must happen before any output.
    if (!s.immediate) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    s.lastFlush = tickCount();
    std::atexit(flushConsole);
  }
  return s;
}

}  // namespace

void flushConsoleIfDue() {
  ConsoleState& s = state();
  if (s.immediate) return;  // nothing is ever held back on a terminal
  uint32_t now = tickCount();
  if (now - s.lastFlush >= 100) {
    std::fflush(stdout);
    s.lastFlush = now;
  }
}

void printLine(std::string_view text) {
  ConsoleState& s = state();
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  if (s.immediate) {
    std::fflush(stdout);
    return;
  }
  flushConsoleIfDue();
}

void printErrorLine(std::string_view text) {
  state();
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void flushConsole() {
  std::fflush(stdout);
  state().lastFlush = tickCount();
}

}  // namespace platform
