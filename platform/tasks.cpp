#include "tasks.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "console_segments.h"

namespace platform {

namespace {

// More helpers than this only compete for the disk and the memory bus.
constexpr unsigned kMostThreads = 8;

struct Job {
  std::function<bool()> task;
  ConsoleSegment* segment = nullptr;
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
};

TaskPool& pool() {
  static TaskPool p;
  if (!p.threadsChosen) {
    p.threadsChosen = true;
    const unsigned processors = std::thread::hardware_concurrency();
    p.threads = processors <= 1 ? 0 : (processors < kMostThreads ? processors : kMostThreads);
  }
  return p;
}

void helperLoop(TaskPool& p) {
  std::unique_lock<std::mutex> lock(p.mutex);
  for (;;) {
    p.work.wait(lock, [&] { return !p.jobs.empty() || p.stopping; });
    if (p.jobs.empty()) return;
    Job job = std::move(p.jobs.front());
    p.jobs.pop_front();
    lock.unlock();
    bindConsoleSegment(job.segment);
    const bool succeeded = job.task();
    bindConsoleSegment(nullptr);
    closeConsoleSegment(job.segment);
    job.task = nullptr;  // what it holds goes before the main thread is told
    lock.lock();
    if (!succeeded) p.allSucceeded = false;
    --p.unfinished;
    p.finished.notify_all();
  }
}

}  // namespace

void startTask(std::function<bool()> task) {
  TaskPool& p = pool();
  if (p.threads == 0) {
    if (!task()) p.allSucceeded = false;
    return;
  }
  ConsoleSegment* segment = openConsoleSegment();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.jobs.push_back(Job{std::move(task), segment});
  ++p.unfinished;
  if (p.helpers.size() < p.threads && p.helpers.size() < p.unfinished)
    p.helpers.emplace_back(helperLoop, std::ref(p));
  p.work.notify_one();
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
