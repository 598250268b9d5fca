// What predimport tells about the tree it wrote: one line per file kind
// and run, the reportgen command line that reports the tree, and notes on
// runs and architectures that the tree lacks between those it has.
#ifndef PREDIMPORT_SUMMARY_H
#define PREDIMPORT_SUMMARY_H

#include <cstdint>
#include <string>
#include <vector>

#include "experiment.h"

namespace predimport {

// "test run 1: 107 patterns, architectures 3 to 5", by run and then in the
// order train, test, vali, as the report reads them.
std::vector<std::string> summaryLines(const Experiment& experiment);

// The reportgen command line for the tree in the folder `out` (--out as
// given; empty for the working folder, "."): "reportgen <folder>", which
// takes the runs, architectures and file kinds from the result files there
// and the folder's file URL as the image URL; with --url (`urlGiven`)
// followed by "--images <url>". The folder and the URL are quoted when a
// shell would split them or read something into them.
std::string reportgenCommand(const std::string& out, bool urlGiven, const std::string& url);

// The text as one argument of a shell command line: as it is when no shell
// would split it or read something into it, else in double quotes.
std::string shellArgument(const std::string& text);

// Notes for what reportgen, run with that command, would miss: a run
// without rows of a file kind the tree has, an architecture between the
// first and the last without rows. Each "<program>: "-less.
std::vector<std::string> gapNotes(const Experiment& experiment);

// Notes on the classes, each "<program>: "-less: that class 0 is never a
// true class while the largest class is, which is how labels counted from
// 1 look (unless --classes or --names fixed the classes, `classesFixed`).
std::vector<std::string> classNotes(const Experiment& experiment, int32_t classes,
                                    bool classesFixed);

// Notes on the scores, each "<program>: "-less, with the number of rows
// and the first one's line: rows of scores alone without one above 0,
// which the report counts as no winner, and rows whose first largest score
// won over others as high; beside a predicted column, rows where other
// scores were written below the predicted class's, where its score was
// raised to 0.00001, and where an empty predicted field had scores above 0
// written as 0 (winning_scores.h).
std::vector<std::string> scoreNotes(const Experiment& experiment);

// The note on image names that hold a blank ("" when none does): the
// report's links leave blanks out, so that names differing only by blanks
// are one image, and the links of such names lead to no file of that name.
// Counts distinct names; names the first by its line.
std::string blankNamesNote(const Experiment& experiment);

// "written: .\pat\train0.pat (3 classes), ...": the files below `prefix`,
// res\architectures.txt last.
std::string writtenLine(const Experiment& experiment, int32_t classes, const std::string& prefix);

// "3", "3 to 5", "1 to 3, 7 and 9": ascending numbers as ranges.
std::string numberRanges(const std::vector<int32_t>& ascending);

}  // namespace predimport

#endif
