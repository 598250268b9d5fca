// Work the main thread hands to a few helper threads: writing pages that
// take tens of milliseconds each, while the main thread goes on. A task's
// console lines (console.h) come out where the main thread started it, in
// order with everything the main thread printed before and after, so the
// console shows the same bytes as when every task runs in turn.
//
// A task must not touch what the main thread changes until finishTasks
// returns; it may read what stays unchanged until then.
//
// A task that writes a file names it. Tasks whose files are the same file
// run one after the other, in the order they were started, and the main
// thread's own writing of that file (platform::createFileWriter) waits for
// them: whatever runs side by side, each file ends with the bytes of its
// last writer in run order, as when everything runs in turn. Paths count as
// the same when they differ only in letter case or slash direction, as on
// the file systems of Windows and macOS, so the rule holds there too.
#ifndef PLATFORM_TASKS_H
#define PLATFORM_TASKS_H

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Runs `task` on a helper thread, or at once on this thread when helpers
// are switched off. `writes`: the path of the file it writes (empty for
// none). Main thread only.
void startTask(std::function<bool()> task, const std::string& writes = std::string());

// Waits for every task started so far and puts out their console lines
// (those placed later stay for placeTask). Returns false when any of them
// returned false, tasks placed later aside. Main thread only.
bool finishTasks();

// A task whose console lines come out where the main thread later calls
// placeTask with the ticket, not where it was started: work for later in
// the console's order that can run now. Main thread only.
struct TaskTicket {
  uint64_t number = 0;
};
TaskTicket startTaskPlacedLater(std::function<bool()> task,
                                const std::string& writes = std::string());

// Waits for the task, puts its lines out here and returns what it
// returned. Each ticket once. Main thread only.
bool placeTask(TaskTicket ticket);

// Main thread, outside tasks: waits until no task started so far writes
// the file at `path` (see above). createFileWriter calls it.
void awaitTasksWriting(const std::string& path);

// How many helper threads run tasks: 0 runs every task at once on the
// main thread. By default the processor count, at most 8 (0 on a single
// processor), or what the environment variable SNNS_THREADS says (0 to 8,
// whatever the processors: tests use it to run with every helper). Not
// while tasks run.
void setTaskThreads(unsigned count);
unsigned taskThreads();

}  // namespace platform

#endif
