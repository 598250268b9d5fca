#include "jobs.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "console_segments.h"

namespace platform {

namespace {

// More helpers than this only compete for the disk and the memory bus.
constexpr unsigned kMostHelpers = 8;
constexpr size_t kNone = static_cast<size_t>(-1);

enum class JobState : char { Waiting, Running, Done };

// One call of runJobs: its jobs, and what each printed and returned.
struct Batch {
  std::vector<Job> jobs;
  std::vector<std::unique_ptr<ConsoleSegment, ConsoleSegmentDelete>> output;  // by job
  std::vector<JobState> state;
  std::vector<bool> succeeded;
  std::vector<size_t> after;  // the earlier job writing the same file, or kNone
  size_t firstWaiting = 0;    // no job before it is still waiting
  size_t done = 0;
};

struct Pool {
  std::mutex mutex;
  std::condition_variable changed;  // a job was queued or ended, or helpers may stop
  std::deque<Batch*> batches;       // batches that still have waiting jobs
  std::vector<std::thread> helpers;
  bool stopping = false;
  bool chosen = false;
  unsigned helperCount = 0;
};

// The helper count the environment asks for: SNNS_THREADS as a number from
// 0 to kMostHelpers; -1 when it is not set or not such a number.
int helpersFromEnvironment() {
  const char* text = std::getenv("SNNS_THREADS");
  if (!text || !*text) return -1;
  int value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9' || value > static_cast<int>(kMostHelpers)) return -1;
    value = value * 10 + (*c - '0');
  }
  return value <= static_cast<int>(kMostHelpers) ? value : -1;
}

// Lives as long as the process; helpers never outlive the outermost
// runJobs, which joins them.
Pool& pool() {
  static Pool& p = *new Pool;
  if (!p.chosen) {
    p.chosen = true;
    const unsigned processors = std::thread::hardware_concurrency();
    p.helperCount = processors <= 1 ? 0 : (processors < kMostHelpers ? processors : kMostHelpers);
    const int asked = helpersFromEnvironment();
    if (asked >= 0) p.helperCount = static_cast<unsigned>(asked);
  }
  return p;
}

// Jobs running on this thread, innermost last: 0 outside any job.
thread_local int jobDepth = 0;

bool mayStart(const Batch& batch, size_t k) {
  return batch.state[k] == JobState::Waiting &&
         (batch.after[k] == kNone || batch.state[batch.after[k]] == JobState::Done);
}

// A job of `batch` that may start, or kNone (the pool's mutex held).
size_t startableJob(Batch& batch) {
  while (batch.firstWaiting < batch.jobs.size() &&
         batch.state[batch.firstWaiting] != JobState::Waiting)
    ++batch.firstWaiting;
  for (size_t k = batch.firstWaiting; k < batch.jobs.size(); ++k)
    if (mayStart(batch, k)) return k;
  return kNone;
}

bool hasWaiting(const Batch& batch) { return batch.firstWaiting < batch.jobs.size(); }

// Runs job k of the batch on this thread (the lock released meanwhile),
// its lines going to its own output.
void runJob(Pool& p, Batch& batch, size_t k, std::unique_lock<std::mutex>& lock) {
  batch.state[k] = JobState::Running;
  lock.unlock();
  ConsoleSegment* const outer = bindConsoleSegment(batch.output[k].get());
  ++jobDepth;
  const bool succeeded = batch.jobs[k].run();
  --jobDepth;
  bindConsoleSegment(outer);
  batch.jobs[k].run = nullptr;  // what it holds goes before anyone is told
  lock.lock();
  batch.succeeded[k] = succeeded;
  batch.state[k] = JobState::Done;
  ++batch.done;
  p.changed.notify_all();
}

// A job of any batch that may start: the batch and the job, or null. The
// newest batch first: a batch that a job started is what that job waits
// for, so its jobs free the most work.
Batch* takeAnyJob(Pool& p, size_t& k) {
  for (size_t b = p.batches.size(); b-- > 0;) {
    Batch& batch = *p.batches[b];
    k = startableJob(batch);
    if (k != kNone) return &batch;
    if (!hasWaiting(batch)) p.batches.erase(p.batches.begin() + static_cast<std::ptrdiff_t>(b));
  }
  return nullptr;
}

void helperLoop(Pool& p) {
  std::unique_lock<std::mutex> lock(p.mutex);
  for (;;) {
    size_t k = kNone;
    Batch* batch = nullptr;
    p.changed.wait(lock, [&] { return (batch = takeAnyJob(p, k)) != nullptr || p.stopping; });
    if (!batch) return;
    runJob(p, *batch, k, lock);
  }
}

// Puts out the outputs of the jobs done from `from` on, in order, up to
// the first one not done; returns where it stopped (the lock released
// meanwhile).
size_t replayDone(Batch& batch, size_t from, std::unique_lock<std::mutex>& lock) {
  size_t to = from;
  while (to < batch.jobs.size() && batch.state[to] == JobState::Done) ++to;
  if (to == from) return from;
  lock.unlock();
  for (size_t k = from; k < to; ++k) {
    replayConsoleSegment(*batch.output[k]);
    batch.output[k].reset();
  }
  lock.lock();
  return to;
}

}  // namespace

std::string sameFileKey(const std::string& path) {
  std::string key = path;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/') c = '\\';
  }
  return key;
}

bool runJobs(std::vector<Job> jobs) {
  Pool& p = pool();
  if (p.helperCount == 0 || jobs.size() < 2) {
    bool all = true;
    for (Job& job : jobs) all = job.run() && all;
    return all;
  }
  Batch batch;
  batch.jobs = std::move(jobs);
  const size_t n = batch.jobs.size();
  batch.state.assign(n, JobState::Waiting);
  batch.succeeded.assign(n, false);
  batch.after.assign(n, kNone);
  std::map<std::string, size_t> lastWriter;
  for (size_t k = 0; k < n; ++k) {
    batch.output.push_back(newConsoleSegment());
    if (batch.jobs[k].writes.empty()) continue;
    auto [it, fresh] = lastWriter.emplace(sameFileKey(batch.jobs[k].writes), k);
    if (!fresh) {
      batch.after[k] = it->second;
      it->second = k;
    }
  }

  const bool outermost = jobDepth == 0;
  std::unique_lock<std::mutex> lock(p.mutex);
  p.batches.push_back(&batch);
  if (outermost) {
    // Helpers for this batch and the batches its jobs start.
    while (p.helpers.size() < p.helperCount) {
      try {
        p.helpers.emplace_back(helperLoop, std::ref(p));
      } catch (const std::system_error&) {
        break;  // no thread to be had: fewer helpers, or this thread alone
      }
    }
  }
  p.changed.notify_all();
  // This thread works on its own batch too, and puts out what its jobs
  // printed as soon as it is their turn.
  size_t replayed = 0;
  while (batch.done < n) {
    const size_t k = startableJob(batch);
    if (k != kNone) {
      runJob(p, batch, k, lock);
    } else {
      p.changed.wait(lock);
    }
    replayed = replayDone(batch, replayed, lock);
  }
  replayed = replayDone(batch, replayed, lock);
  for (auto it = p.batches.begin(); it != p.batches.end(); ++it) {
    if (*it == &batch) {
      p.batches.erase(it);
      break;
    }
  }
  std::vector<std::thread> helpers;
  if (outermost) {
    p.stopping = true;
    p.changed.notify_all();
    helpers.swap(p.helpers);
  }
  lock.unlock();
  for (std::thread& helper : helpers) helper.join();
  if (outermost) {
    std::lock_guard<std::mutex> relock(p.mutex);
    p.stopping = false;
  }
  bool all = true;
  for (size_t k = 0; k < n; ++k) all = all && batch.succeeded[k];
  return all;
}

void setJobHelpers(unsigned count) {
  Pool& p = pool();
  p.helperCount = count < kMostHelpers ? count : kMostHelpers;
}

unsigned jobHelpers() { return pool().helperCount; }

}  // namespace platform
