// What confident learning (figures/confident_learning.h) found in one
// scope, an architecture or all of them together: the images of the
// held-out score matrix (tally/score_matrix.h) whose given class their
// scores most doubt, in rank order, or why it was not looked for. Kept in
// the summary for the overview, label_issues.csv and the explorer after the
// matrix is let go.
#ifndef REPORTGEN_SCOPE_LABEL_ISSUES_H
#define REPORTGEN_SCOPE_LABEL_ISSUES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reportgen/util/report_types.h"

namespace reportgen {

enum class LabelIssueState : uint8_t {
  Found,      // looked for: `flagged` holds what was found, maybe nothing
  NoHeldOut,  // no held-out kind (test, vali) selected
  NoScores,   // a held-out kind, but no classification of an image with usable values
  OneHot,     // every held-out vector one-hot: a class and no scores
  TooLarge,   // more than kMostMatrixValues image x class values
};

// One image (a link under its given class) whose label is doubted.
struct FlaggedImage {
  LinkId link = 0;
  int32_t given = 0;
  int32_t suggested = 0;        // the class with its highest mean score, the first of equal ones
  float selfConfidence = 0;     // its mean score of the given class
  double normalizedMargin = 0;  // (p_given - max of the others + 1) / 2, in double
};

// How many of a scope's flagged images the overview lists.
constexpr size_t kLabelIssuesShown = 20;

struct ScopeLabelIssues {
  LabelIssueState state = LabelIssueState::NoHeldOut;
  int64_t images = 0;                 // rows of the matrix: images under one target class each
  int64_t leftOut = 0;                // held-out classifications of images without a usable vector
  std::vector<FlaggedImage> flagged;  // rank order: rank = index + 1
  // The first name of each of the first kLabelIssuesShown flagged images'
  // links, as images.csv names an image.
  std::vector<std::string> shownNames;
};

}  // namespace reportgen

#endif
