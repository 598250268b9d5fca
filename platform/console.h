// Console output: one message per line, in order, each line complete.
// On a terminal every line is flushed at once. When standard output is a
// file or a pipe, lines are collected and flushed at least every 100 ms,
// before anything goes to standard error, and at exit, which keeps million-
// line progress output cheap without changing a byte of it.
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

// Pushes out everything collected so far.
void flushConsole();

// Pushes out collected lines when the last flush is 100 ms or more ago.
// The file readers and writers call it at every buffer refill or flush, and
// flush everything before they open a file, so a progress line never waits
// behind a file being opened, read or written.
void flushConsoleIfDue();

// For tests: what would go to standard output and standard error goes to
// these streams instead (nullptr: back to the standard ones).
void redirectConsole(std::FILE* out, std::FILE* err);

// Whether standard output is a terminal (decides the flushing above).
bool stdoutIsTerminal();

}  // namespace platform

#endif
