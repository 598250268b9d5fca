#include "summary.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "input_problem.h"
#include "snnsfiles/tree_layout.h"

namespace predimport {

namespace {

// The command line gets one flag for each entry in this order, so the order is part of reportgen's
// arguments.
constexpr FileKind kKinds[] = {FileKind::Train, FileKind::Test, FileKind::Vali};

// The largest run over all kinds together, since the command carries a single run count; 0 without
// any pattern list.
int32_t lastRun(const Experiment& experiment) {
  int32_t last = 0;
  for (const PatternList& list : experiment.patternLists) last = std::max(last, list.run);
  return last;
}

bool hasKind(const Experiment& experiment, FileKind kind) {
  for (const PatternList& list : experiment.patternLists)
    if (list.kind == kind) return true;
  return false;
}

using Range = std::pair<int64_t, int64_t>;  // first and last, both included

// "3", "3 and 4", "3 to 5", "1 to 3, 7 and 9".
std::string rangesText(const std::vector<Range>& ranges) {
  // A range of two numbers becomes two parts, so {3,4} reads "3 and 4" and {3,4} with {7,7} reads
  // "3, 4 and 7".
  std::vector<std::string> parts;
  for (const Range& range : ranges) {
    if (range.second == range.first + 1) {
      parts.push_back(std::to_string(range.first));
      parts.push_back(std::to_string(range.second));
    } else if (range.second > range.first) {
      parts.push_back(std::to_string(range.first) + " to " + std::to_string(range.second));
    } else {
      parts.push_back(std::to_string(range.first));
    }
  }
  std::string text;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) text += k + 1 == parts.size() ? " and " : ", ";
    text += parts[k];
  }
  return text;
}

// What lies between ascending numbers: the ranges none of them holds.
std::vector<Range> gapsBetween(const std::vector<int64_t>& ascending) {
  // Equal neighbours leave no gap, and fewer than two numbers give none. 0, 2, 4, 6 gives {1,1},
  // {3,3} and {5,5}.
  std::vector<Range> gaps;
  for (size_t k = 1; k < ascending.size(); ++k)
    if (ascending[k] > ascending[k - 1] + 1)
      gaps.emplace_back(ascending[k - 1] + 1, ascending[k] - 1);
  return gaps;
}

// The count of numbers in the ranges, for "run" or "runs".
int64_t rangesCount(const std::vector<Range>& ranges) {
  int64_t count = 0;
  for (const Range& range : ranges) count += range.second - range.first + 1;
  return count;
}

}  // namespace

std::string shellArgument(const std::string& text) {
  if (text.empty()) return "\"\"";
  // Lists what may stand bare. One character outside it, such as a blank or a backslash, puts the
  // whole text in quotes; % is on it, so the %20 of a folder URL needs none.
  for (char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '_' || c == '-' || c == ':' || c == '%' ||
                       c == '+' || c == ',' || c == '@' || c == '=';
    if (!plain) return "\"" + text + "\"";
  }
  return text;
}

std::string numberRanges(const std::vector<int32_t>& ascending) {
  // Relies on ascending input: 1, 2, 3, 7, 9 becomes {1,3}, {7,7}, {9,9}. The ranges hold 64-bit
  // numbers, so adding 1 to the largest int32_t does not overflow.
  std::vector<Range> ranges;
  for (int32_t number : ascending) {
    if (!ranges.empty() && ranges.back().second + 1 == number)
      ranges.back().second = number;
    else
      ranges.emplace_back(number, number);
  }
  return rangesText(ranges);
}

std::vector<std::string> summaryLines(const Experiment& experiment) {
  const std::vector<int32_t> all = architectures(experiment);
  const std::string archText =
      (all.size() == 1 ? "architecture " : "architectures ") + numberRanges(all);
  // Pointers allow sorting while the experiment's own order stays, on which the result lists'
  // pattern indexes depend.
  std::vector<const PatternList*> lists;
  for (const PatternList& list : experiment.patternLists) lists.push_back(&list);
  // Within a run the order is that of the FileKind values themselves, not of kKinds.
  std::sort(lists.begin(), lists.end(), [](const PatternList* a, const PatternList* b) {
    return a->run != b->run ? a->run < b->run : a->kind < b->kind;
  });
  std::vector<std::string> lines;
  for (const PatternList* list : lists) {
    const size_t count = patternCount(*list);
    lines.push_back(std::string(kindName(list->kind)) + " run " + std::to_string(list->run) + ": " +
                    std::to_string(count) + (count == 1 ? " pattern, " : " patterns, ") + archText);
  }
  return lines;
}

std::string reportgenCommand(const std::string& out, bool urlGiven, const std::string& url) {
  // A folder that starts with a dash would read as an option.
  const std::string folder = out.empty() ? "." : out[0] == '-' ? "./" + out : out;
  std::string command = "reportgen " + shellArgument(folder);
  if (urlGiven) command += " --images " + shellArgument(url);
  return command;
}

std::vector<std::string> gapNotes(const Experiment& experiment) {
  std::vector<std::string> notes;
  for (FileKind kind : kKinds) {
    // A kind the tree lacks altogether gets flag 0 in the command, so none of its runs are missed.
    if (!hasKind(experiment, kind)) continue;
    // Runs 1 to the last: reportgen reads each of them for every kind.
    std::vector<int64_t> runs = {0};
    for (const PatternList& list : experiment.patternLists)
      if (list.kind == kind) runs.push_back(list.run);
    // The 0 and the last run plus one fence the list in, so gaps at either end show too. Test runs
    // 2 and 4 with a last run of 5 give "runs 1, 3 and 5".
    std::sort(runs.begin(), runs.end());
    // Widened before adding, since the last run may be 2147483647.
    runs.push_back(int64_t{lastRun(experiment)} + 1);
    const std::vector<Range> missing = gapsBetween(runs);
    if (missing.empty()) continue;
    notes.push_back("no " + std::string(kindName(kind)) + " rows for run" +
                    (rangesCount(missing) == 1 ? " " : "s ") + rangesText(missing) +
                    ": reportgen reports their files as missing");
  }
  // No fences here: the command itself starts at the first architecture and stops at the last.
  const std::vector<int32_t> all = architectures(experiment);
  const std::vector<Range> missing = gapsBetween(std::vector<int64_t>(all.begin(), all.end()));
  if (!missing.empty())
    notes.push_back(std::string("no rows for architecture") +
                    (rangesCount(missing) == 1 ? " " : "s ") + rangesText(missing) +
                    ": reportgen reports their result files as missing");
  return notes;
}

std::vector<std::string> classNotes(const Experiment& experiment, int32_t classes,
                                    bool classesFixed) {
  std::vector<std::string> notes;
  if (!classesFixed && experiment.classNames.empty() && classes > 1) {
    bool zero = false;
    bool largest = false;
    for (const PatternList& list : experiment.patternLists)
      for (int32_t target : list.targets) {
        zero |= target == 0;
        largest |= target == classes - 1;
      }
    if (!zero && largest)
      notes.push_back("no image has the true class 0, while the largest class, " +
                      std::to_string(classes - 1) +
                      ", is one: are the labels counted from 1? Classes count from 0, so "
                      "reportgen will show " +
                      std::to_string(classes) +
                      " classes and class 0 empty; subtract 1 from every label, or give "
                      "--classes " +
                      std::to_string(classes) + " to take them as they are without this note");
  }
  return notes;
}

namespace {

// "1 row has", "3 rows have" and the like, with the first row's line.
std::string rowsText(const RowCount& count, const char* one, const char* more) {
  return std::to_string(count.rows) + (count.rows == 1 ? one : more);
}

std::string firstLineText(const RowCount& count) {
  return ", the first on line " + std::to_string(count.firstLine) + ": ";
}

}  // namespace

std::vector<std::string> scoreNotes(const Experiment& experiment) {
  std::vector<std::string> notes;
  if (const RowCount& rows = experiment.withoutWinner; rows.rows > 0)
    notes.push_back(rowsText(rows, " row has", " rows have") +
                    " no score above 0 at five decimals" + firstLineText(rows) +
                    "only an output above 0 wins, so reportgen counts " +
                    (rows.rows == 1 ? "it" : "them") +
                    " as no winner, wrong (scores such as log-probabilities are better "
                    "written as probabilities)");
  if (const RowCount& rows = experiment.tiedTop; rows.rows > 0)
    notes.push_back(rowsText(rows, " row has", " rows have") +
                    " top scores equal at five decimals" + firstLineText(rows) +
                    "the largest wins, the first of equal ones in the header's order, as "
                    "numpy's argmax and scikit-learn's predict choose, and the others as high "
                    "are written 0.00001 below it");
  if (const RowCount& rows = experiment.belowPredicted; rows.rows > 0)
    notes.push_back(rowsText(rows, " row scores", " rows score") +
                    " another class as high as the predicted one or higher, at five decimals" +
                    firstLineText(rows) +
                    "the predicted class wins, and those scores are written 0.00001 below its "
                    "score");
  if (const RowCount& rows = experiment.predictedRaised; rows.rows > 0)
    notes.push_back(rowsText(rows, " row gives", " rows give") +
                    " the predicted class no score above 0 at five decimals" + firstLineText(rows) +
                    "only an output above 0 wins, so its value is written as 0.00001, and the "
                    "other scores above 0 as 0");
  if (const RowCount& rows = experiment.clearedNoWinner; rows.rows > 0)
    notes.push_back(rowsText(rows, " row has", " rows have") +
                    " an empty predicted field and a score above 0" + firstLineText(rows) +
                    "the scores above 0 are written as 0, so that reportgen too finds no "
                    "winner");
  return notes;
}

std::string blankNamesNote(const Experiment& experiment) {
  std::unordered_set<std::string_view> names;
  std::string_view first;
  uint64_t firstLine = 0;
  for (const PatternList& list : experiment.patternLists) {
    for (size_t p = 0; p < patternCount(list); ++p) {
      const std::string_view name = patternName(list, p);
      if (name.find(' ') == std::string_view::npos || !names.insert(name).second) continue;
      if (firstLine == 0 || list.lines[p] < firstLine) {
        first = name;
        firstLine = list.lines[p];
      }
    }
  }
  if (names.empty()) return std::string();
  const bool one = names.size() == 1;
  return std::to_string(names.size()) + (one ? " image name holds" : " image names hold") +
         " a blank (the first on line " + std::to_string(firstLine) + ", " + quotedField(first) +
         "): the report's links leave blanks out, so that names that differ only by blanks are "
         "one image, and " +
         (one ? "its link leads" : "their links lead") +
         " to no file of that name; rename the images without blanks where the pages are to "
         "show them";
}

std::string writtenLine(const Experiment& experiment, int32_t classes, const std::string& prefix) {
  const auto counted = [](size_t count, const char* one, const char* more) {
    return std::to_string(count) + " " + (count == 1 ? one : more);
  };
  std::string line = "written: " + prefix + snnsfiles::kClassCountFile + " (" +
                     counted(static_cast<size_t>(classes), "class", "classes") + "), ";
  if (!experiment.classNames.empty())
    line += prefix + snnsfiles::kClassNamesFile + " (" +
            counted(experiment.classNames.size(), "name", "names") + "), ";
  line += counted(experiment.patternLists.size(), "pattern file", "pattern files") + " in " +
          prefix + snnsfiles::kPatternFolder + ", " +
          counted(experiment.resultLists.size(), "result file", "result files") + " in " + prefix +
          snnsfiles::kResultFolder;
  if (!experiment.architectureNames.empty())
    line += ", " + prefix + snnsfiles::kArchitectureNamesFile + " (" +
            counted(experiment.architectureNames.size(), "name", "names") + ")";
  return line;
}

}  // namespace predimport
