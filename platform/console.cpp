#include "console.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clock.h"
#include "console_segments.h"

namespace platform {

// What a job printed, for later: standard output bytes, and standard error
// lines with the number of output bytes that precede each.
struct ConsoleSegment {
  std::string out;
  std::vector<std::pair<size_t, std::string>> errors;
};

namespace {

// Collected lines go to stdout in pieces of this size.
constexpr size_t kPieceSize = size_t{1} << 16;

struct ConsoleState {
  bool initialised = false;
  bool immediate = true;
  uint32_t lastFlush = 0;
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

// The segment this thread prints into, while it runs a job.
thread_local ConsoleSegment* boundSegment = nullptr;

// Read by every thread that prints; set while none runs a job.
std::atomic<bool> outputQuiet{false};

// The lines that went to standard error so far.
std::atomic<size_t> errorLines{0};

ConsoleState& state() {
  static ConsoleState s;
  if (!s.initialised) {
    s.initialised = true;
    s.immediate = stdoutIsTerminal();
    // stdio collects the lines in large pieces (before any output).
    if (!s.immediate) std::setvbuf(stdout, nullptr, _IOFBF, kPieceSize);
    s.lastFlush = tickCount();
    std::atexit(flushConsole);
  }
  return s;
}

void flushIfDue(ConsoleState& s) {
  if (s.immediate) return;  // nothing is ever held back on a terminal
  uint32_t now = tickCount();
  if (now - s.lastFlush >= 100) {
    std::fflush(s.out);
    s.lastFlush = now;
  }
}

void flushAll(ConsoleState& s) {
  std::fflush(s.out);
  s.lastFlush = tickCount();
}

// Standard output bytes (whole lines) on their way out.
void putOut(ConsoleState& s, std::string_view bytes) {
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), s.out);
  if (s.immediate) std::fflush(s.out);
}

void putOutError(ConsoleState& s, std::string_view text) {
  ++errorLines;
  flushAll(s);
  std::fwrite(text.data(), 1, text.size(), s.err);
  std::fputc('\n', s.err);
  std::fflush(s.err);
}

void addLine(ConsoleSegment& segment, std::string_view text) {
  segment.out.append(text.data(), text.size());
  segment.out.push_back('\n');
}

}  // namespace

void flushConsoleIfDue() {
  if (boundSegment) return;  // a job's lines wait for their turn
  flushIfDue(state());
}

void setOutputQuiet(bool quiet) { outputQuiet.store(quiet, std::memory_order_relaxed); }

void printLine(std::string_view text) {
  if (outputQuiet.load(std::memory_order_relaxed)) return;
  if (boundSegment) {
    addLine(*boundSegment, text);
    return;
  }
  ConsoleState& s = state();
  std::fwrite(text.data(), 1, text.size(), s.out);
  std::fputc('\n', s.out);
  if (s.immediate) std::fflush(s.out);
}

void printLines(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    printLine(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

void printErrorLine(std::string_view text) {
  if (boundSegment) {
    boundSegment->errors.emplace_back(boundSegment->out.size(), std::string(text));
    return;
  }
  putOutError(state(), text);
}

size_t errorLinesPrinted() { return errorLines; }

void flushConsole() {
  if (boundSegment) return;
  flushAll(state());
}

void redirectConsole(std::FILE* out, std::FILE* err) {
  ConsoleState& s = state();
  flushAll(s);
  s.out = out ? out : stdout;
  s.err = err ? err : stderr;
}

ConsoleSegment* bindConsoleSegment(ConsoleSegment* segment) {
  ConsoleSegment* const before = boundSegment;
  boundSegment = segment;
  return before;
}

void ConsoleSegmentDelete::operator()(ConsoleSegment* segment) const noexcept { delete segment; }

std::unique_ptr<ConsoleSegment, ConsoleSegmentDelete> newConsoleSegment() {
  return std::unique_ptr<ConsoleSegment, ConsoleSegmentDelete>(new ConsoleSegment);
}

void replayConsoleSegment(const ConsoleSegment& segment) {
  if (boundSegment) {
    // Into the segment of the job this thread runs, in one piece.
    const size_t base = boundSegment->out.size();
    boundSegment->out += segment.out;
    for (const auto& error : segment.errors)
      boundSegment->errors.emplace_back(base + error.first, error.second);
    return;
  }
  ConsoleState& s = state();
  const std::string_view out = segment.out;
  size_t from = 0;
  for (const auto& error : segment.errors) {
    putOut(s, out.substr(from, error.first - from));
    from = error.first;
    putOutError(s, error.second);
  }
  putOut(s, out.substr(from));
  flushIfDue(s);
}

}  // namespace platform
