# Cross build for 64-bit Windows with Debian's mingw-w64 (package
# g++-mingw-w64-x86-64-posix). The tests run under Wine through CTest's
# cross-compiling emulator.
#
# The -posix compilers are pinned on purpose: GoogleTest needs std::mutex,
# which the default -win32 thread model of GCC 12 lacks, and every object
# must share one libstdc++ build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER   x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the programs then import only KERNEL32.dll and msvcrt.dll,
# so they run on a bare Windows and under Wine without extra DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs the tests, through a small script that starts a program again
# when Wine failed to start it at all (see wine-retry).
find_program(WINE_EXECUTABLE NAMES wine)
if(WINE_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-retry ${WINE_EXECUTABLE})
endif()
