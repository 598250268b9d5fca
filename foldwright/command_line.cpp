/*
 * Builds the texts about the command line and prints none of them itself. An empty string from the
 * two fold count functions means there is nothing to say. The caller asks for the refusal first,
 * once the patterns are counted, and asks for the note only when the count is taken.
 */
#include "command_line.h"

namespace foldwright {

const char* const kUsageLine = "usage: Foldwright <folds> (Foldwright --help tells more)";

std::string helpText() {
  return "usage: Foldwright <folds>\n"
         "\n"
         "Splits the annotated pattern file train.pat in the working folder into the\n"
         "files of a <folds>-fold cross-validation: fold i tests on the patterns i,\n"
         "i + <folds>, i + 2 x <folds>, ... of train.pat and trains on all the others.\n"
         "\n"
         "  <folds>   the number of folds: from 1 to the number of patterns, or up to " +
         std::to_string(kMostFoldsBeyondPatterns) +
         "\n"
         "            when train.pat holds fewer (folds beyond the patterns get no test\n"
         "            patterns)\n"
         "\n"
         "Read:    train.pat, an SNNS V3.2 pattern file in which every pattern follows a\n"
         "         line \"# Patron de entrada <number>, Imagen:<image>\"\n"
         "Written: train1.pat test1.pat ... train<folds>.pat test<folds>.pat beside it, with\n"
         "         the line ends of train.pat (CR LF, or LF for the simulator on Linux)\n"
         "\n"
         "Example: Foldwright 10\n"
         "\n"
         "The manual page (man Foldwright) has the rest.\n";
}

namespace {

std::string patternCount(size_t patterns) {
  return std::to_string(patterns) + (patterns == 1 ? " pattern" : " patterns");
}

}  // namespace

std::string foldCountRefusal(int32_t folds, size_t patterns) {
  // Zero and negative counts pass the first test, so the cast only sees values above 1000. With 3
  // patterns, 1000 folds are taken and 1001 refused; 5000 folds for 5000 patterns are taken.
  if (folds <= kMostFoldsBeyondPatterns || static_cast<uint64_t>(folds) <= patterns) return "";
  return "Foldwright: " + std::to_string(folds) + " folds for " + patternCount(patterns) +
         " refused: more folds than patterns are taken only up to " +
         std::to_string(kMostFoldsBeyondPatterns) + "; no fold file was written";
}

std::string foldCountNote(int32_t folds, size_t patterns) {
  if (folds <= 0 || static_cast<uint64_t>(folds) <= patterns) return "";
  const std::string head =
      "Foldwright: " + std::to_string(folds) + " folds for " + patternCount(patterns) + ": ";
  // Without patterns both lists of every fold stay empty, and the writer skips empty lists, so the
  // wording about full training files below would be untrue.
  if (patterns == 0) return head + "no fold gets any pattern, and no fold file is written";
  const std::string from = std::to_string(patterns + 1);
  const std::string all = patterns == 1 ? "the one pattern" : "all " + patternCount(patterns);
  // One surplus fold needs the singular: 3 folds for 2 patterns name "fold 3", while 5 folds name
  // "folds 3 to 5".
  if (static_cast<uint64_t>(folds) == patterns + 1)
    return head + "fold " + from +
           " gets no test patterns (no test file), and its training file holds " + all;
  return head + "folds " + from + " to " + std::to_string(folds) +
         " get no test patterns (no test files), and their training files hold " + all;
}

}  // namespace foldwright
