#include "tasks.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "console_segments.h"

namespace platform {

std::string sameFileKey(const std::string& path);  // jobs.h

namespace {

// More helpers than this only compete for the disk and the memory bus.
constexpr unsigned kMostThreads = 8;

// A task placed later: its lines and, once it is done, its outcome.
struct Later {
  ConsoleSegment* segment = nullptr;
  bool done = false;
  bool succeeded = false;
};

struct Job {
  std::function<bool()> task;
  ConsoleSegment* segment = nullptr;
  Later* later = nullptr;  // null: counts towards finishTasks
  std::string fileKey;     // sameFileKey of the file it writes; empty: none
  uint64_t number = 0;     // in start order, from 1
};

struct TaskPool {
  std::mutex mutex;
  std::condition_variable work;      // a job waits, or the helpers may stop
  std::condition_variable finished;  // a job ended
  std::deque<Job> jobs;
  std::vector<std::thread> helpers;
  size_t unfinished = 0;
  bool stopping = false;
  bool allSucceeded = true;
  bool threadsChosen = false;
  unsigned threads = 0;
  std::map<uint64_t, Later> later;  // by ticket number, until placed
  uint64_t lastTicket = 0;
  uint64_t lastJob = 0;
  // Jobs not yet ended that write a file: by file key, the numbers of
  // those jobs, oldest first.
  std::map<std::string, std::deque<uint64_t>> writers;
};

// The helper count the environment asks for: SNNS_THREADS as a number
// from 0 to kMostThreads; -1 when it is not set or not such a number.
int threadsFromEnvironment() {
  const char* text = std::getenv("SNNS_THREADS");
  if (!text || !*text) return -1;
  int value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9' || value > static_cast<int>(kMostThreads)) return -1;
    value = value * 10 + (*c - '0');
  }
  return value <= static_cast<int>(kMostThreads) ? value : -1;
}

// Lives as long as the process, so that helpers still waiting at its end
// (finishTasks not called) do not take the program down with them.
TaskPool& pool() {
  static TaskPool& p = *new TaskPool;
  if (!p.threadsChosen) {
    p.threadsChosen = true;
    const unsigned processors = std::thread::hardware_concurrency();
    p.threads = processors <= 1 ? 0 : (processors < kMostThreads ? processors : kMostThreads);
    const int asked = threadsFromEnvironment();
    if (asked >= 0) p.threads = static_cast<unsigned>(asked);
  }
  return p;
}

// Set while a task runs on this thread: its own file needs no waiting.
thread_local bool insideTask = false;

// Runs the job on this thread, its lines going to its segment all the same.
bool runHere(Job& job) {
  bindConsoleSegment(job.segment);
  insideTask = true;
  const bool succeeded = job.task();
  insideTask = false;
  bindConsoleSegment(nullptr);
  closeConsoleSegment(job.segment);
  return succeeded;
}

// Whether the job may start: every earlier writer of its file has ended,
// so that it is the oldest one left (the pool's mutex held).
bool mayStart(const TaskPool& p, const Job& job) {
  if (job.fileKey.empty()) return true;
  const auto found = p.writers.find(job.fileKey);
  return found == p.writers.end() || found->second.front() == job.number;
}

// Registers the job as its file's newest writer (the pool's mutex held).
void addWriter(TaskPool& p, Job& job) {
  job.number = ++p.lastJob;
  if (job.fileKey.empty()) return;
  p.writers[job.fileKey].push_back(job.number);
}

void removeWriter(TaskPool& p, const Job& job) {
  if (job.fileKey.empty()) return;
  auto found = p.writers.find(job.fileKey);
  if (found == p.writers.end()) return;
  found->second.pop_front();  // writers of a file end in start order
  if (found->second.empty()) p.writers.erase(found);
}

// Keeps what a job returned (the pool's mutex held).
void recordOutcome(TaskPool& p, const Job& job, bool succeeded) {
  removeWriter(p, job);
  if (job.later) {
    job.later->done = true;
    job.later->succeeded = succeeded;
  } else if (!succeeded) {
    p.allSucceeded = false;
  }
}

// The first queued job that may start; jobs.end() when none may.
std::deque<Job>::iterator nextJob(TaskPool& p) {
  for (auto it = p.jobs.begin(); it != p.jobs.end(); ++it)
    if (mayStart(p, *it)) return it;
  return p.jobs.end();
}

void helperLoop(TaskPool& p) {
  std::unique_lock<std::mutex> lock(p.mutex);
  for (;;) {
    // A job waiting for an earlier writer of its file lets later jobs
    // pass; the earlier writer is running or ahead of it in the queue.
    p.work.wait(lock, [&] { return nextJob(p) != p.jobs.end() || (p.jobs.empty() && p.stopping); });
    if (p.jobs.empty()) return;
    const auto next = nextJob(p);
    Job job = std::move(*next);
    p.jobs.erase(next);
    lock.unlock();
    const bool succeeded = runHere(job);
    job.task = nullptr;  // what it holds goes before the main thread is told
    lock.lock();
    recordOutcome(p, job, succeeded);
    --p.unfinished;
    p.finished.notify_all();
    if (!job.fileKey.empty()) p.work.notify_all();  // a later writer may start
  }
}

void queueJob(TaskPool& p, Job job) {
  std::unique_lock<std::mutex> lock(p.mutex);
  addWriter(p, job);
  if (p.helpers.size() < p.threads && p.helpers.size() <= p.unfinished) {
    try {
      p.helpers.emplace_back(helperLoop, std::ref(p));
    } catch (const std::system_error&) {
      // No thread to be had (a process limit, say): the helpers there are
      // do the work, or, without any, this thread does it now.
      if (p.helpers.empty()) {
        // Every earlier job ran at once too, so none writes its file now.
        lock.unlock();
        const bool succeeded = runHere(job);
        lock.lock();
        recordOutcome(p, job, succeeded);
        return;
      }
    }
  }
  p.jobs.push_back(std::move(job));
  ++p.unfinished;
  p.work.notify_one();
}

}  // namespace

void startTask(std::function<bool()> task, const std::string& writes) {
  TaskPool& p = pool();
  if (p.threads == 0) {
    if (!task()) p.allSucceeded = false;
    return;
  }
  Job job;
  job.task = std::move(task);
  job.segment = openConsoleSegment();
  if (!writes.empty()) job.fileKey = sameFileKey(writes);
  queueJob(p, std::move(job));
}

TaskTicket startTaskPlacedLater(std::function<bool()> task, const std::string& writes) {
  TaskPool& p = pool();
  ConsoleSegment* segment = openUnplacedConsoleSegment();
  TaskTicket ticket;
  Later* later = nullptr;
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    ticket.number = ++p.lastTicket;
    later = &p.later[ticket.number];
    later->segment = segment;
  }
  Job job;
  job.task = std::move(task);
  job.segment = segment;
  job.later = later;
  if (!writes.empty()) job.fileKey = sameFileKey(writes);
  if (p.threads == 0) {
    // At once, with its lines kept for their place all the same.
    const bool succeeded = runHere(job);
    std::lock_guard<std::mutex> lock(p.mutex);
    recordOutcome(p, job, succeeded);
  } else {
    queueJob(p, std::move(job));
  }
  return ticket;
}

bool placeTask(TaskTicket ticket) {
  TaskPool& p = pool();
  ConsoleSegment* segment = nullptr;
  bool succeeded = false;
  {
    std::unique_lock<std::mutex> lock(p.mutex);
    auto found = p.later.find(ticket.number);
    if (found == p.later.end()) return false;
    p.finished.wait(lock, [&] { return found->second.done; });
    succeeded = found->second.succeeded;
    segment = found->second.segment;
    p.later.erase(found);
  }
  placeConsoleSegment(segment);
  return succeeded;
}

bool finishTasks() {
  TaskPool& p = pool();
  std::vector<std::thread> helpers;
  {
    std::unique_lock<std::mutex> lock(p.mutex);
    while (p.unfinished > 0) {
      // Lines of finished tasks go out while others still run (a terminal
      // shows them as they come).
      p.finished.wait_for(lock, std::chrono::milliseconds(100));
      lock.unlock();
      putOutFinishedSegments();
      lock.lock();
    }
    p.stopping = true;
    p.work.notify_all();
    helpers.swap(p.helpers);
  }
  for (std::thread& helper : helpers) helper.join();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.stopping = false;
  putOutFinishedSegments();
  const bool succeeded = p.allSucceeded;
  p.allSucceeded = true;
  return succeeded;
}

void awaitTasksWriting(const std::string& path) {
  if (insideTask) return;
  TaskPool& p = pool();
  const std::string key = sameFileKey(path);
  std::unique_lock<std::mutex> lock(p.mutex);
  p.finished.wait(lock, [&] { return p.writers.find(key) == p.writers.end(); });
}

void setTaskThreads(unsigned count) {
  TaskPool& p = pool();
  p.threads = count < kMostThreads ? count : kMostThreads;
}

unsigned taskThreads() { return pool().threads; }

}  // namespace platform
