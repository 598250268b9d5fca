// The one place where work runs side by side. The rest of the programs hand
// it "these independent jobs" and get back, when all of them have ended,
// exactly what running them in turn, in the order given, would have given:
//   - what the jobs print comes out in job order, at the place where
//     runJobs was called, byte for byte;
//   - jobs that write the same file run one after the other in job order,
//     so the file ends with the bytes of the last of them, whole. Paths
//     count as the same when they differ only in letter case or slash
//     direction, as on the file systems of Windows and macOS;
//   - the result says whether every job succeeded.
// Jobs may read what stays unchanged while they run; they must not change
// anything another job of the batch uses. A job may itself call runJobs;
// its jobs then run side by side with everything else, and what they print
// takes the place of that call in the job's own output.
#ifndef PLATFORM_JOBS_H
#define PLATFORM_JOBS_H

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Job {
  std::function<bool()> run;  // false: the job failed (it says why itself)
  std::string writes;         // the path of the file it writes; empty: none
};

bool runJobs(std::vector<Job> jobs);

// The key under which two paths name the same file: ASCII letters in lower
// case, "/" as "\\".
std::string sameFileKey(const std::string& path);

// How many helper threads run jobs beside the thread that calls runJobs
// (which runs jobs too): 0 runs every job in turn on that thread. By
// default the number of processors, at most 8 (0 on a single processor);
// the environment variable SNNS_THREADS (0 to 8) sets it whatever the
// processors: tests use it to run with every helper. Not while jobs run.
void setJobHelpers(unsigned count);
unsigned jobHelpers();

}  // namespace platform

#endif
