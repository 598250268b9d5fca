// The clocks the programs use.
#ifndef PLATFORM_CLOCK_H
#define PLATFORM_CLOCK_H

#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// Milliseconds since some fixed point (system start on Windows), wrapping
// at 32 bits. Changes from run to run; used to seed random generators.
uint32_t tickCount();

// The current local time in the standard asctime form: 24 characters and a
// newline, e.g. "Mon Dec 21 09:22:00 2026\n".
std::string localAsctime();

// The asctime form of a broken-down time, independent of the locale.
std::string formatAsctime(const std::tm& t);

}  // namespace platform

#endif
