/*
 * Looks for possibly mislabelled images per architecture and then over all of them, keeping only
 * the findings. Each architecture's scores are averaged, searched and folded into a shared
 * AllScores before they are released. After the last one the shared matrix goes through the same
 * averaging and search, and the skipped scopes can be reported from the states left in the
 * summary.
 */
#include "reportgen/report_label_issues.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/console.h"
#include "reportgen/figures/confident_learning.h"

namespace reportgen {

namespace {

// The first names of the links of the first flagged images: names come in
// number order, and the first of a link names its image.
void nameShownImages(ScopeLabelIssues& issues, const ImageCatalog& catalog) {
  // shownNames runs parallel to the start of flagged; a link for which the catalog has no image
  // keeps an empty name.
  const size_t shown = std::min(issues.flagged.size(), kLabelIssuesShown);
  issues.shownNames.assign(shown, std::string());
  std::unordered_map<LinkId, std::vector<size_t>> wanted;
  // Maps each link to its places in the list, so one pass over the catalog serves them all. With
  // links 7 and 4 flagged and images 0, 1, 2 linking to 4, 4, 7, image 0 names place 1, image 1 is
  // passed over and image 2 names place 0.
  for (size_t k = 0; k < shown; ++k) wanted[issues.flagged[k].link].push_back(k);
  const size_t names = imageCount(catalog);
  for (size_t image = 0; image < names && !wanted.empty(); ++image) {
    const auto found = wanted.find(linkOf(catalog, static_cast<ImageId>(image)));
    if (found == wanted.end()) continue;
    for (const size_t k : found->second)
      issues.shownNames[k] = std::string(imageNameText(catalog, static_cast<ImageId>(image)));
    // Erasing keeps a later name of the same link from replacing the first, and lets the loop end
    // once nothing is wanted.
    wanted.erase(found);
  }
}

}  // namespace

void findArchitectureLabelIssues(ArchitectureInput& input, bool onlyArchitecture,
                                 const ImageCatalog& catalog, AllScores& all) {
  ScoreMatrix& scores = input.scores;
  // Must precede both the search and addArchitectureMeans, which work on means.
  finishMeans(scores);
  input.summary.labelIssues =
      findScopeLabelIssues(scores, input.heldOutSelected, input.scoresLeftOut);
  nameShownImages(input.summary.labelIssues, catalog);
  if (!onlyArchitecture) {
    if (!all.made) {
      // Made here because the number of classes is known only once an architecture has been read.
      all.matrix = makeScoreMatrix(scores.classes);
      all.made = true;
    }
    all.heldOutSelected |= input.heldOutSelected;
    all.leftOut += input.scoresLeftOut;
    all.someTooLarge |= scores.tooLarge;
    // One matrix that is too large ends the adding for the rest of the run; what was added earlier
    // is dropped in findAllLabelIssues.
    if (!all.someTooLarge) addArchitectureMeans(all.matrix, scores);
  }
  scores = ScoreMatrix();
}

void findAllLabelIssues(AllScores& all, bool onlyArchitecture, const ImageCatalog& catalog,
                        ExperimentSummary& summary) {
  if (onlyArchitecture) {
    // With no architecture in the summary, the overall result keeps its initial state.
    if (!summary.architectures.empty())
      summary.allLabelIssues = summary.architectures.front().labelIssues;
    return;
  }
  if (all.someTooLarge) {
    // Replaces the incomplete sums with an empty matrix that carries only the flag, so the search
    // below reports TooLarge instead of judging some of the architectures.
    all.matrix = ScoreMatrix();
    all.matrix.tooLarge = true;
  }
  // Each architecture weighs the same, however many vectors it had: means of 0.9 from three
  // vectors and 0.5 from one give 0.7, not 0.8.
  finishMeans(all.matrix);
  summary.allLabelIssues = findScopeLabelIssues(all.matrix, all.heldOutSelected, all.leftOut);
  nameShownImages(summary.allLabelIssues, catalog);
  all.matrix = ScoreMatrix();
}

void printLabelIssuesSkipped(const ExperimentSummary& summary) {
  std::vector<std::string> scopes;
  for (const ArchitectureSummary& arch : summary.architectures)
    if (arch.labelIssues.state == LabelIssueState::TooLarge)
      scopes.push_back("architecture " + std::to_string(arch.architecture));
  // Needs findAllLabelIssues to have run. A lone architecture's result was copied to the overall
  // one, so without the size check it would be listed twice.
  if (summary.allLabelIssues.state == LabelIssueState::TooLarge && summary.architectures.size() > 1)
    scopes.push_back("all architectures together");
  if (scopes.empty()) return;
  std::string list;
  for (size_t k = 0; k < scopes.size(); ++k) list += (k ? ", " : "") + scopes[k];
  platform::printErrorLine("reportgen: possibly mislabelled images not looked for (" + list +
                           "): the held-out scores would hold more than " +
                           std::to_string(kMostMatrixValues) +
                           " image x class values, the most kept");
}

}  // namespace reportgen
