// A program that runs out of memory, on any thread, ends with one line on
// standard error and status 1, instead of an abort with no message
// (status 134). The partial files of its open replacing writers are
// removed first (files.h), so no half-written file outlives it.
#ifndef PLATFORM_OUT_OF_MEMORY_H
#define PLATFORM_OUT_OF_MEMORY_H

namespace platform {

// The line: "<program>: out of memory; stopped before the end". Called at
// the start of main; `program` must live as long as the process (a string
// literal).
void endCleanlyOutOfMemory(const char* program);

// The exit status of that end.
constexpr int kOutOfMemoryStatus = 1;

}  // namespace platform

#endif
