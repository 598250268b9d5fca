// prefetchForReading now lives in builtins.h with the other compiler
// builtins; this header stays only while predimport's experiment builder
// still includes it, and goes with it.
#ifndef PLATFORM_PREFETCH_H
#define PLATFORM_PREFETCH_H

#include "platform/builtins.h"

#endif
