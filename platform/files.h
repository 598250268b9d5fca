// File system access for the programs: paths as the programs spell them
// (backslash separators, relative to the working folder), opening files
// in binary mode, a buffered writer with explicit line ends, and folder
// creation. Error codes follow the Windows numbering the programs report
// (5 access denied, 3 path not found), whatever the host system.
#ifndef PLATFORM_FILES_H
#define PLATFORM_FILES_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path as the host system wants it: on POSIX backslashes become
// slashes, on Windows the path is used as it is. The help texts show their
// paths through it too, the way this system's users type them; the classic
// console lines keep their backslashes everywhere.
std::string nativePath(const std::string& path);

// Opens a file for binary reading; null when it cannot be opened.
std::FILE* openFileForReading(const std::string& path);

// Whether the file can be opened for reading now (some systems open a
// folder too).
bool fileOpens(const std::string& path);

// Creates one folder. Returns true when it was created; an existing
// folder or any failure gives false (with lastErrorCode() set), which
// callers may ignore.
bool createFolder(const std::string& path);

// Whether the path names an existing folder.
bool isFolder(const std::string& path);

// Moves a file or a folder to a new path on the same volume. A file
// already at `to` is replaced, in one step; a folder is only moved to a
// free path (systems differ over one that stands in the way). False on
// failure, with lastErrorCode() set.
bool renamePath(const std::string& from, const std::string& to);

// Deletes a file, or an empty folder. False on failure, with
// lastErrorCode() set.
bool removeFile(const std::string& path);
bool removeFolder(const std::string& path);

// Makes `path` the working folder. False on failure, with lastErrorCode()
// set.
bool changeFolder(const std::string& path);

// The names of the entries of a folder (files and folders alike, without
// "." and ".."), in no particular order. False when it cannot be read.
bool listFolder(const std::string& path, std::vector<std::string>& names);

// The absolute path of an existing file or folder in the host's
// spelling (on Windows with its drive letter); "" when there is none.
std::string absolutePath(const std::string& path);

// The size of the file in bytes; 0 when it cannot be found out.
uint64_t fileSize(const std::string& path);

// Moves a file opened for reading to `offset` (64-bit, beyond 2 GB too).
bool seekFile(std::FILE* file, uint64_t offset);

// Error code of a failed operation, in the programs' numbering: 5 when
// access is denied, 3 when a folder on the path does not exist, 19 when
// the file system is read-only, the system's own error number otherwise.
int lastErrorCode();

// Short description of an error code from lastErrorCode() or of kShortWrite.
std::string errorText(int code);

// Reported for a write that put fewer bytes on disk than asked.
constexpr int kShortWrite = 101;

// A write refused because the file system is mounted read-only (Windows
// numbers it ERROR_WRITE_PROTECT).
constexpr int kReadOnlyFileSystem = 19;

enum class LineEnd { CrLf, Lf };

struct FileWriter {
  std::FILE* file = nullptr;
  std::vector<char> buffer;
  size_t used = 0;
  LineEnd lineEnd = LineEnd::CrLf;
  int error = 0;         // first failure: 0 none, else an error code as above
  std::string replaces;  // a replacing writer's file (its bytes are at partialPath until closed)
};

// Creates or truncates the file for binary writing. Returns false (and sets
// writer.error) when it cannot be created.
bool createFileWriter(FileWriter& writer, const std::string& path, LineEnd lineEnd = LineEnd::CrLf,
                      size_t bufferSize = 1 << 20);

// A file that is replaced whole or not at all. Its bytes go to a partial
// file beside it, `<path>.partial~`, which closeFileWriter renames over
// `path` in one step once everything is written, flushed and closed; on
// any failure it removes the partial file instead and `path` keeps what it
// had (the old file, or none). A run that is killed leaves the partial
// file behind; removePartialFiles clears them. Returns false (and sets
// writer.error) when the partial file cannot be created.
bool createReplacingWriter(FileWriter& writer, const std::string& path,
                           LineEnd lineEnd = LineEnd::CrLf, size_t bufferSize = 1 << 20);

// The end of a partial file's name, and the partial file of a path.
constexpr std::string_view kPartialSuffix = ".partial~";
std::string partialPath(const std::string& path);

// Removes every partial file directly in `folder` (nothing below it);
// returns how many.
size_t removePartialFiles(const std::string& folder);

// Removes the partial files of the replacing writers that are open now:
// for a program that ends at once, out of memory, so that no partial file
// outlives it. (Windows removes no open file: there the next run does.)
void removeOpenPartialFiles() noexcept;

// Appends bytes; they reach the file when the buffer fills or on close.
// Returns false once any write has failed (writes after a failure are
// dropped).
inline bool writeText(FileWriter& writer, std::string_view text);
inline bool writeLineEnd(FileWriter& writer);
inline bool writeLine(FileWriter& writer, std::string_view text);  // text + line end

// writeText's general path: a text that does not fit into the buffer's
// room, a failed writer.
bool writeTextFlushing(FileWriter& writer, std::string_view text);

// Empties the buffer into the file. Returns false on a failed write.
bool flushWriter(FileWriter& writer);

// Flushes and closes (a replacing writer's file then takes the place of
// the old one). Returns false when any write, the close or the rename
// failed; writer.error then holds the first failure. Safe to call twice.
bool closeFileWriter(FileWriter& writer);

// Most texts are short and fit: they are copied right here, in the caller.
inline bool writeText(FileWriter& writer, std::string_view text) {
  if (writer.error == 0 && text.size() <= writer.buffer.size() - writer.used && writer.file) {
    if (!text.empty()) std::memcpy(writer.buffer.data() + writer.used, text.data(), text.size());
    writer.used += text.size();
    return true;
  }
  return writeTextFlushing(writer, text);
}

inline bool writeLineEnd(FileWriter& writer) {
  return writeText(writer, writer.lineEnd == LineEnd::CrLf ? std::string_view("\r\n", 2)
                                                           : std::string_view("\n", 1));
}

inline bool writeLine(FileWriter& writer, std::string_view text) {
  return writeText(writer, text) && writeLineEnd(writer);
}

}  // namespace platform

#endif
