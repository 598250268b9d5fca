#include "tasks.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "console_segments.h"

namespace platform {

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
};

// Lives as long as the process, so that helpers still waiting at its end
// (finishTasks not called) do not take the program down with them.
TaskPool& pool() {
  static TaskPool& p = *new TaskPool;
  if (!p.threadsChosen) {
    p.threadsChosen = true;
    const unsigned processors = std::thread::hardware_concurrency();
    p.threads = processors <= 1 ? 0 : (processors < kMostThreads ? processors : kMostThreads);
  }
  return p;
}

// Runs the job on this thread, its lines going to its segment all the same.
bool runHere(Job& job) {
  bindConsoleSegment(job.segment);
  const bool succeeded = job.task();
  bindConsoleSegment(nullptr);
  closeConsoleSegment(job.segment);
  return succeeded;
}

// Keeps what a job returned (the pool's mutex held).
void recordOutcome(TaskPool& p, const Job& job, bool succeeded) {
  if (job.later) {
    job.later->done = true;
    job.later->succeeded = succeeded;
  } else if (!succeeded) {
    p.allSucceeded = false;
  }
}

void helperLoop(TaskPool& p) {
  std::unique_lock<std::mutex> lock(p.mutex);
  for (;;) {
    p.work.wait(lock, [&] { return !p.jobs.empty() || p.stopping; });
    if (p.jobs.empty()) return;
    Job job = std::move(p.jobs.front());
    p.jobs.pop_front();
    lock.unlock();
    const bool succeeded = runHere(job);
    job.task = nullptr;  // what it holds goes before the main thread is told
    lock.lock();
    recordOutcome(p, job, succeeded);
    --p.unfinished;
    p.finished.notify_all();
  }
}

void queueJob(TaskPool& p, Job job) {
  std::unique_lock<std::mutex> lock(p.mutex);
  if (p.helpers.size() < p.threads && p.helpers.size() <= p.unfinished) {
    try {
      p.helpers.emplace_back(helperLoop, std::ref(p));
    } catch (const std::system_error&) {
      // No thread to be had (a process limit, say): the helpers there are
      // do the work, or, without any, this thread does it now.
      if (p.helpers.empty()) {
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

void startTask(std::function<bool()> task) {
  TaskPool& p = pool();
  if (p.threads == 0) {
    if (!task()) p.allSucceeded = false;
    return;
  }
  queueJob(p, Job{std::move(task), openConsoleSegment(), nullptr});
}

TaskTicket startTaskPlacedLater(std::function<bool()> task) {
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
  if (p.threads == 0) {
    // At once, with its lines kept for their place all the same.
    Job job{std::move(task), segment, later};
    const bool succeeded = runHere(job);
    std::lock_guard<std::mutex> lock(p.mutex);
    recordOutcome(p, job, succeeded);
  } else {
    queueJob(p, Job{std::move(task), segment, later});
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

void setTaskThreads(unsigned count) {
  TaskPool& p = pool();
  p.threads = count < kMostThreads ? count : kMostThreads;
}

unsigned taskThreads() { return pool().threads; }

}  // namespace platform
