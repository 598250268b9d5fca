#include "console.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "clock.h"

namespace platform {

namespace {

// Collected lines go to stdout in pieces of this size at least.
constexpr size_t kPieceSize = size_t{1} << 16;

struct ConsoleState {
  bool initialised = false;
  bool immediate = true;
  uint32_t lastFlush = 0;
  std::string pending;  // collected lines not yet handed to stdout
};

ConsoleState& state() {
  static ConsoleState s;
  if (!s.initialised) {
    s.initialised = true;
    s.immediate = stdoutIsTerminal();
    if (!s.immediate) {
      // Lines are collected here, so stdio need not collect them again.
      std::setvbuf(stdout, nullptr, _IONBF, 0);
      s.pending.reserve(kPieceSize + 4096);
    }
    s.lastFlush = tickCount();
    std::atexit(flushConsole);
  }
  return s;
}

void handOver(ConsoleState& s) {
  if (s.pending.empty()) return;
  std::fwrite(s.pending.data(), 1, s.pending.size(), stdout);
  s.pending.clear();
}

}  // namespace

void flushConsoleIfDue() {
  ConsoleState& s = state();
  if (s.immediate) return;  // nothing is ever held back on a terminal
  uint32_t now = tickCount();
  if (now - s.lastFlush >= 100) {
    handOver(s);
    std::fflush(stdout);
    s.lastFlush = now;
  }
}

void printLine(std::string_view text) {
  ConsoleState& s = state();
  if (s.immediate) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return;
  }
  s.pending.append(text.data(), text.size());
  s.pending.push_back('\n');
  if (s.pending.size() >= kPieceSize) handOver(s);
  flushConsoleIfDue();
}

void printErrorLine(std::string_view text) {
  flushConsole();
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void flushConsole() {
  ConsoleState& s = state();
  handOver(s);
  std::fflush(stdout);
  s.lastFlush = tickCount();
}

}  // namespace platform
