// The console's side of helper-thread tasks (tasks.h). A task's console
// lines go into a segment of its own, which the console hands out, in
// place, once the task is done: the lines come out exactly where they would
// have come out had the task run on the main thread at the moment it was
// started. Only the main thread opens segments and puts lines out.
#ifndef PLATFORM_CONSOLE_SEGMENTS_H
#define PLATFORM_CONSOLE_SEGMENTS_H

#include <memory>

namespace platform {

struct ConsoleSegment;

// Main thread: a segment at the current end of the console's output; what
// the main thread prints from now on comes after it.
ConsoleSegment* openConsoleSegment();

// Main thread: a segment that takes no place yet: its lines come out
// where placeConsoleSegment later puts it.
ConsoleSegment* openUnplacedConsoleSegment();
void placeConsoleSegment(ConsoleSegment* segment);

// A segment of its own, for output that comes out later (jobs.h): not in
// the console's order until it is replayed.
struct ConsoleSegmentDelete {
  void operator()(ConsoleSegment* segment) const noexcept;
};
std::unique_ptr<ConsoleSegment, ConsoleSegmentDelete> newConsoleSegment();

// What printLine and printErrorLine of this thread go into from now on
// (nullptr: the console itself); returns what they went into before.
ConsoleSegment* bindConsoleSegment(ConsoleSegment* segment);

// Prints what a segment holds, lines and error lines in their order, as
// printLine and printErrorLine on this thread would have printed them.
void replayConsoleSegment(const ConsoleSegment& segment);

// Helper thread that only reads files: its console flushes (which the
// readers make) do nothing, and it must print nothing.
void keepConsoleQuiet();

// Helper thread: the segment is complete. The main thread frees it once
// its lines are out.
void closeConsoleSegment(ConsoleSegment* segment);

// Main thread: puts out every line that is no longer held back by an open
// segment before it.
void putOutFinishedSegments();

}  // namespace platform

#endif
