#include "console.h"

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

// Collected lines go to stdout in pieces of this size at least.
constexpr size_t kPieceSize = size_t{1} << 16;

struct ConsoleState {
  bool initialised = false;
  bool immediate = true;
  uint32_t lastFlush = 0;
  std::string pending;  // collected lines not yet handed to stdout
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

// The segment this thread prints into, while it runs a job.
thread_local ConsoleSegment* boundSegment = nullptr;
// A thread that prints nothing (keepConsoleQuiet).
thread_local bool quietThread = false;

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
  std::fwrite(s.pending.data(), 1, s.pending.size(), s.out);
  s.pending.clear();
}

void flushIfDue(ConsoleState& s) {
  if (s.immediate) return;  // nothing is ever held back on a terminal
  uint32_t now = tickCount();
  if (now - s.lastFlush >= 100) {
    handOver(s);
    std::fflush(s.out);
    s.lastFlush = now;
  }
}

void flushAll(ConsoleState& s) {
  handOver(s);
  std::fflush(s.out);
  s.lastFlush = tickCount();
}

// Standard output bytes (whole lines) on their way out.
void putOut(ConsoleState& s, std::string_view bytes) {
  if (bytes.empty()) return;
  if (s.immediate) {
    std::fwrite(bytes.data(), 1, bytes.size(), s.out);
    std::fflush(s.out);
    return;
  }
  s.pending.append(bytes.data(), bytes.size());
  if (s.pending.size() >= kPieceSize) handOver(s);
}

void putOutError(ConsoleState& s, std::string_view text) {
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
  if (boundSegment || quietThread) return;  // a job's lines wait for their turn
  flushIfDue(state());
}

void printLine(std::string_view text) {
  if (boundSegment) {
    addLine(*boundSegment, text);
    return;
  }
  ConsoleState& s = state();
  if (s.immediate) {
    std::fwrite(text.data(), 1, text.size(), s.out);
    std::fputc('\n', s.out);
    std::fflush(s.out);
    return;
  }
  s.pending.append(text.data(), text.size());
  s.pending.push_back('\n');
  if (s.pending.size() >= kPieceSize) handOver(s);
  flushIfDue(s);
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

void flushConsole() {
  if (boundSegment || quietThread) return;
  flushAll(state());
}

void redirectConsole(std::FILE* out, std::FILE* err) {
  ConsoleState& s = state();
  flushAll(s);
  s.out = out ? out : stdout;
  s.err = err ? err : stderr;
}

void keepConsoleQuiet() { quietThread = true; }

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
