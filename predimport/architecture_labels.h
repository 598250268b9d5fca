// The architectures of a predictions file as its `architecture` column
// gives them: by number from 1 or by name.
//
// Without --architectures a file gives every architecture by number or
// every one by name, and names get the numbers 1, 2, ... in the order of
// their first appearance in the file. With --architectures a name is the
// architecture its line there numbers, a number is that architecture
// (named there or not), and both may be mixed: the same rules as for the
// classes and --names (class_labels.h).
//
// A label that is a decimal number is never a name: a whole number from 1
// is an architecture's number, any other number ("0", "-1", "1.5") is
// refused. An empty label is refused, and a name cannot hold a line end.
#ifndef PREDIMPORT_ARCHITECTURE_LABELS_H
#define PREDIMPORT_ARCHITECTURE_LABELS_H

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "class_labels.h"
#include "input_problem.h"
#include "names_file.h"

namespace predimport {

struct ArchitectureLabels {
  bool fixed = false;  // by a names file
  std::string file;    // its path, for messages
  // Ascending by number: the names file's lines, or the names of the CSV
  // in the order of first appearance, which is the order of their numbers.
  std::vector<ArchitectureName> names;
  std::unordered_map<std::string, int32_t> numbers;  // by name
  // Without a names file: what the labels are, after the first one, and
  // where that was.
  LabelSort sort = LabelSort::None;
  uint64_t firstLine = 0;
  std::string firstColumn;
  std::string firstText;
};

// The labels' rules with the lines of --architectures (`fileGiven`) and
// its path, or without.
ArchitectureLabels makeArchitectureLabels(bool fileGiven, std::vector<ArchitectureName> names,
                                          std::string file);

// Takes one label (blanks around it dropped) found on `line` in `column`:
// `number` becomes its architecture's number. False with the problem when
// the label cannot be taken.
bool takeArchitecture(ArchitectureLabels& labels, std::string_view text, uint64_t line,
                      const std::string& column, int32_t& number, InputProblem& problem);

// "architecture 3", or with a name "architecture 3 (\"svc\")": as a
// message names it.
std::string architectureText(const ArchitectureLabels& labels, int32_t number);

}  // namespace predimport

#endif
