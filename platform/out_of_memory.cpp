#include "out_of_memory.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <thread>

#include "files.h"

namespace platform {

namespace {

const char* programName = "program";
std::atomic<bool> ending{false};

[[noreturn]] void endOutOfMemory() {
  // Threads may run out side by side: the first says it and ends the
  // process, the others wait for that end.
  if (ending.exchange(true))
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  // Nothing here may need memory: plain stdio, then an exit that runs no
  // destructors while other threads may still be working.
  std::fflush(stdout);
  std::fprintf(stderr, "%s: out of memory; stopped before the end\n", programName);
  std::fflush(stderr);
  removeOpenPartialFiles();
  std::_Exit(kOutOfMemoryStatus);
}

// An exception that no code caught ends here, on whatever thread it was
// thrown: a request for more memory than there is (or than a container can
// hold) is the one the programs expect; anything else aborts as before.
[[noreturn]] void onTerminate() {
  if (std::exception_ptr thrown = std::current_exception()) {
    try {
      std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
      endOutOfMemory();
    } catch (const std::length_error&) {
      endOutOfMemory();
    } catch (...) {
    }
  }
  std::abort();
}

}  // namespace

void endCleanlyOutOfMemory(const char* program) {
  programName = program;
  std::set_terminate(onTerminate);
}

}  // namespace platform
