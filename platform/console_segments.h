// The console's side of jobs (jobs.h): what a job prints goes into a
// segment of its own, which the thread that called runJobs replays, in job
// order, once it is the job's turn, so the lines come out exactly where
// running the jobs in turn would have put them.
#ifndef PLATFORM_CONSOLE_SEGMENTS_H
#define PLATFORM_CONSOLE_SEGMENTS_H

#include <memory>

namespace platform {

struct ConsoleSegment;

struct ConsoleSegmentDelete {
  void operator()(ConsoleSegment* segment) const noexcept;
};
std::unique_ptr<ConsoleSegment, ConsoleSegmentDelete> newConsoleSegment();

// What printLine and printErrorLine of this thread go into from now on
// (nullptr: the console itself); returns what they went into before. While
// a segment is bound, the console's flushes do nothing on this thread.
ConsoleSegment* bindConsoleSegment(ConsoleSegment* segment);

// Prints what a segment holds, lines and error lines in their order, as
// printLine and printErrorLine on this thread would have printed them.
void replayConsoleSegment(const ConsoleSegment& segment);

}  // namespace platform

#endif
