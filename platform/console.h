// Console output: one message per line, in order, each line complete.
// On a terminal every line is flushed at once. When standard output is a
// file or a pipe, stdio collects the lines in 64 KB pieces, and they are
// flushed before anything goes to standard error, before a file is opened,
// at every buffer of input or output once 100 ms have passed, and at exit:
// million-line progress output stays cheap without changing a byte of it.
#ifndef PLATFORM_CONSOLE_H
#define PLATFORM_CONSOLE_H

#include <cstdio>
#include <string_view>

namespace platform {

// Writes text and a newline to standard output (the newline becomes CR LF
// on Windows, as on any console there).
void printLine(std::string_view text);

// Writes each line of a text ended by newlines (a help text, say) as
// printLine does.
void printLines(std::string_view text);

// Flushes standard output, then writes text and a newline to standard
// error and flushes it.
void printErrorLine(std::string_view text);

// How many lines went to standard error so far (a job's once they are
// replayed in job order).
size_t errorLinesPrinted();

// Pushes out everything collected so far.
void flushConsole();

// Pushes out collected lines when the last flush is 100 ms or more ago.
// The file readers and writers call it at every buffer refill or flush, and
// flush everything before they open a file, so a progress line never waits
// behind a file being opened, read or written.
void flushConsoleIfDue();

// Quiet mode (off at the start): printLine and printLines print nothing, on
// any thread, so standard output stays empty; standard error is as before.
// For a program's switch that leaves only the files and the diagnostics.
void setOutputQuiet(bool quiet);

// For tests: what would go to standard output and standard error goes to
// these streams instead (nullptr: back to the standard ones).
void redirectConsole(std::FILE* out, std::FILE* err);

// Whether standard output is a terminal (decides the flushing above).
bool stdoutIsTerminal();

}  // namespace platform

#endif
