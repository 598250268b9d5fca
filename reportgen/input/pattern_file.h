// What the report takes from the annotated pattern files: the image name of
// every pattern, and the number of output units that sizes the matrix.
#ifndef REPORTGEN_PATTERN_FILE_H
#define REPORTGEN_PATTERN_FILE_H

#include <cstdint>
#include <string>
#include <vector>

#include "platform/line_reader.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/util/report_types.h"
#include "snnsfiles/tree_layout.h"

namespace reportgen {

// Counts of what one pattern file held.
struct ImageListReport {
  bool opened = false;
  int64_t names = 0;     // marked lines, each one list entry
  int64_t unquoted = 0;  // marked lines without two double quotes
  int openError = 0;     // the error code of opening, when it failed
  bool readError = false;
};

// The names of one pattern file as it was last read, in file order, with
// their numbers. The report reads each pattern file once per architecture;
// reading it again with these compares every name with the one at its
// place instead of looking it up.
struct RememberedNames {
  std::string bytes;         // the names, one after another
  std::vector<size_t> ends;  // name k ends at ends[k]
  ImageList images;
};

// The names of a pattern file as it gives them, before they are numbered:
// finding them needs no catalog, so files (and stretches of a large one)
// are read side by side, and numbered in turn afterwards.
struct NameChunk {
  std::string bytes;
  std::vector<uint32_t> ends;  // name k ends at ends[k]
};
struct ScannedNames {
  std::vector<NameChunk> chunks;  // in file order
  ImageListReport report;
};

// Appends the names of the reader's source (from its line on) to
// `scanned`, one per line holding "# Patron de entrada ": the text between
// the line's first two double quotes. A marked line with fewer quotes still
// takes its place: the rest of the line after the first quote, or an empty
// name when there is none. With a limit, marked lines that begin at or
// after it are left to the next stretch.
void scanImageNamesFrom(platform::LineReader& reader, ScannedNames& scanned,
                        uint64_t limit = UINT64_MAX);

// Reads the file's names (one that cannot be opened gives none); a large
// file in stretches side by side (platform/line_stretches.h). Prints
// nothing.
ScannedNames scanImageNames(const std::string& path);

// Numbers the names into the catalog, in order, appending them to the list.
// With `remembered`, the names are compared with those of the last reading
// (into the same catalog) first and remembered anew.
void numberImageNames(const ScannedNames& scanned, ImageCatalog& catalog, ImageList& list,
                      RememberedNames* remembered = nullptr);

// The standard-error lines for an unopenable or unreadable file and for
// unquoted names.
void printImageListProblems(const std::string& path, const ImageListReport& report);

// The number of patterns a pattern file's header gives: the count after
// the first "No. of patterns : " (atoi rules) among the lines before the
// first pattern (a line that begins with '#' or with a number), within the
// file's first 64 KiB, so that a large file costs no more than a small
// one. -1 when the file cannot be opened or gives no count of 0 or more.
int64_t readPatternCount(const std::string& path);

enum class MatrixSizeProblem { None, CannotOpen, NoCountLine, CountBelowOne, CountTooLarge };

// The largest number of output units a report is made for (see
// snnsfiles/tree_layout.h): a mistyped count such as 2147483648 would
// otherwise ask for exabytes and end the run without a word.
constexpr int32_t kMaxOutputUnits = snnsfiles::kMostClasses;

// The count after the first 22 characters of the first line holding
// "No. of output units : " (atoi rules). `found` is false without one.
struct OutputUnitCount {
  bool found = false;
  int32_t count = 0;
};
OutputUnitCount readOutputUnitCount(platform::LineReader& reader);

// Replaces the matrix by an n x n matrix of zeros, n read from the file.
// Without a usable count (file missing, no count line, count below 1 or
// above kMaxOutputUnits) the
// matrix is left alone and the problem is returned; `problemText` then
// holds the stderr line that names the file and the problem.
MatrixSizeProblem makeConfusionMatrix(const std::string& path, ConfusionMatrix& matrix,
                                      std::string& problemText);

}  // namespace reportgen

#endif
