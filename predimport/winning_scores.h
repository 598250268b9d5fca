// The output values a row of scores is written with, so that the report's
// rule (snnsfiles/output_values.h: the highest value above 0, the best so
// far held in single precision, in the order of the classes) decodes the
// class that the user's own library picks.
//
// numpy's argmax and scikit-learn's predict take the first of the largest
// scores in the order of the array, which is the order of the score
// columns in the header. The report reads the values at five decimals and
// may take the last of equal ones. So the first largest score wins, and
// every other score written as high as it is written one unit of the fifth
// decimal (0.00001) below it. Below 256 that is enough for single precision
// too; beyond it, where a float's step is larger, such a score goes below
// the float next below the winner's value (and beyond about 10^11, where
// the doubles themselves lie farther apart, at least to the next double).
//
// With a predicted column beside the scores the predicted class wins: its
// value is its score, or 0.00001, the least value that wins, when its score
// is not above 0 at five decimals; every other score as high is written one
// unit below it in the same way. An empty predicted field gives no winner:
// the scores above 0 are written as 0.
#ifndef PREDIMPORT_WINNING_SCORES_H
#define PREDIMPORT_WINNING_SCORES_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace predimport {

// What writing did to a row's scores, for the notes.
struct ScoreWriting {
  bool lowered = false;  // another score written below the winner's value
  bool raised = false;   // the winner's score, not above 0, written as 0.00001
  bool cleared = false;  // no winner: scores above 0 written as 0
};

// Changes `written`, a row's scores as written (in the order of the
// header), so that the report's rule decodes the score at `winner`.
// `classPlace` gives each score's place in the order of the classes.
ScoreWriting letWin(std::vector<double>& written, const std::vector<size_t>& classPlace,
                    size_t winner);

// Changes `written` so that the report's rule decodes no winner: every
// score above 0 becomes 0.
ScoreWriting letNoneWin(std::vector<double>& written);

// The score (its place in the header) whose class the report decodes from
// the written scores, -1 for no winner. `classOrder` gives the scores'
// places in the order of the classes.
int32_t reportWinner(const std::vector<double>& written, const std::vector<size_t>& classOrder);

}  // namespace predimport

#endif
