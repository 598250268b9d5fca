#include "console.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clock.h"
#include "console_segments.h"

namespace platform {

// Lines printed while a segment before them is still open: standard
// output bytes, and standard error lines with the number of output bytes
// that precede each.
struct ConsoleSegment {
  std::string out;
  std::vector<std::pair<size_t, std::string>> errors;
  bool mainThread = false;  // the main thread's lines behind open segments
  std::atomic<bool> done{false};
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
  // Segments in output order; empty unless helper tasks printed or run.
  std::deque<std::unique_ptr<ConsoleSegment>> segments;
  std::vector<std::unique_ptr<ConsoleSegment>> unplaced;
};

// The segment a helper thread prints into.
thread_local ConsoleSegment* boundSegment = nullptr;
// A helper thread that prints nothing (keepConsoleQuiet).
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

void putOutSegment(ConsoleState& s, const ConsoleSegment& segment) {
  const std::string_view out = segment.out;
  size_t from = 0;
  for (const auto& error : segment.errors) {
    putOut(s, out.substr(from, error.first - from));
    from = error.first;
    putOutError(s, error.second);
  }
  putOut(s, out.substr(from));
}

void putOutFinished(ConsoleState& s) {
  while (!s.segments.empty() && (s.segments.front()->mainThread ||
                                 s.segments.front()->done.load(std::memory_order_acquire))) {
    putOutSegment(s, *s.segments.front());
    s.segments.pop_front();
  }
}

// Where the main thread's lines go while an open segment holds them back.
ConsoleSegment* heldBack(ConsoleState& s) {
  if (s.segments.empty()) return nullptr;
  putOutFinished(s);
  if (s.segments.empty()) return nullptr;
  if (!s.segments.back()->mainThread) {
    s.segments.push_back(std::make_unique<ConsoleSegment>());
    s.segments.back()->mainThread = true;
  }
  return s.segments.back().get();
}

void addLine(ConsoleSegment& segment, std::string_view text) {
  segment.out.append(text.data(), text.size());
  segment.out.push_back('\n');
}

}  // namespace

void flushConsoleIfDue() {
  if (boundSegment || quietThread) return;  // a helper's lines wait for its task's end
  ConsoleState& s = state();
  if (!s.segments.empty()) putOutFinished(s);
  flushIfDue(s);
}

void printLine(std::string_view text) {
  if (boundSegment) {
    addLine(*boundSegment, text);
    return;
  }
  ConsoleState& s = state();
  if (ConsoleSegment* segment = heldBack(s)) {
    addLine(*segment, text);
    return;
  }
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
  ConsoleSegment* segment = boundSegment;
  ConsoleState* s = nullptr;
  if (!segment) {
    s = &state();
    segment = heldBack(*s);
  }
  if (segment) {
    segment->errors.emplace_back(segment->out.size(), std::string(text));
    return;
  }
  putOutError(*s, text);
}

void flushConsole() {
  if (boundSegment || quietThread) return;
  ConsoleState& s = state();
  if (!s.segments.empty()) putOutFinished(s);
  flushAll(s);
}

ConsoleSegment* openConsoleSegment() {
  ConsoleState& s = state();
  s.segments.push_back(std::make_unique<ConsoleSegment>());
  return s.segments.back().get();
}

ConsoleSegment* openUnplacedConsoleSegment() {
  ConsoleState& s = state();
  s.unplaced.push_back(std::make_unique<ConsoleSegment>());
  return s.unplaced.back().get();
}

void placeConsoleSegment(ConsoleSegment* segment) {
  ConsoleState& s = state();
  for (size_t k = 0; k < s.unplaced.size(); ++k) {
    if (s.unplaced[k].get() != segment) continue;
    s.segments.push_back(std::move(s.unplaced[k]));
    s.unplaced.erase(s.unplaced.begin() + static_cast<std::ptrdiff_t>(k));
    putOutFinished(s);
    return;
  }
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
  if (!s.segments.empty()) {
    // Behind segments still open: line by line, as printed now.
    std::string_view out = segment.out;
    size_t from = 0;
    auto lines = [](std::string_view bytes) {
      while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        printLine(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
      }
    };
    for (const auto& error : segment.errors) {
      lines(out.substr(from, error.first - from));
      from = error.first;
      printErrorLine(error.second);
    }
    lines(out.substr(from));
    return;
  }
  putOutSegment(s, segment);
  flushIfDue(s);
}

void keepConsoleQuiet() { quietThread = true; }

void closeConsoleSegment(ConsoleSegment* segment) {
  segment->done.store(true, std::memory_order_release);
}

void redirectConsole(std::FILE* out, std::FILE* err) {
  ConsoleState& s = state();
  flushAll(s);
  s.out = out ? out : stdout;
  s.err = err ? err : stderr;
}

void putOutFinishedSegments() {
  ConsoleState& s = state();
  putOutFinished(s);
  flushIfDue(s);
}

}  // namespace platform
