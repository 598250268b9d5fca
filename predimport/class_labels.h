// The classes of a predictions file as its labels give them: in `target`,
// `predicted` and the headers of the score columns (score_<label>), a
// class is given by its index from 0 or by its name.
//
// Without --names a file gives every class by index or every class by
// name: the names get their indexes in byte order of their UTF-8 text
// (which is the order of their code points) once the whole file has been
// read, so while it is read a name stands for its place in the order of
// first appearance. With --names a name is the class of its line in the
// names file, an index is that class too, and both may be mixed.
//
// A label that is a decimal number is never a name: a whole number from 0
// is an index, any other number ("-1", "1.5") is refused. An empty label
// gives no class, and a name cannot hold a line end.
#ifndef PREDIMPORT_CLASS_LABELS_H
#define PREDIMPORT_CLASS_LABELS_H

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "input_problem.h"

namespace predimport {

enum class LabelSort : uint8_t { None, Indexes, Names };

// What bounds the class indexes, for the messages.
enum class ClassLimit : uint8_t { Report, Classes, NamesFile };

struct ClassLabels {
  bool fixed = false;     // from a names file
  std::string namesFile;  // its path, for messages
  int32_t limit = 0;      // every index lies below it
  ClassLimit limitFrom = ClassLimit::Report;
  std::vector<std::string> names;                // by id: class index, or first appearance
  std::unordered_map<std::string, int32_t> ids;  // by name
  // Without a names file: what the labels are, after the first one, and
  // where that was.
  LabelSort sort = LabelSort::None;
  uint64_t firstLine = 0;
  std::string firstColumn;
  std::string firstText;
};

// The labels' rules for --classes (0 when not given) and, with a names
// file, its names (`namesGiven`) and path.
ClassLabels makeClassLabels(int32_t classes, bool namesGiven, std::vector<std::string> names,
                            std::string namesFile);

// Whether the classes have names: from a names file or from the labels.
bool hasNames(const ClassLabels& labels);

// Whether names stand for their place of first appearance until
// sortNames gives them their indexes.
bool namesInFirstAppearance(const ClassLabels& labels);

// Takes one label (blanks around it dropped) found on `line` in `column`:
// `id` becomes its class (see above). `indexText` tells what an index
// there is ("a whole number from 0"). False with the problem when the
// label cannot be taken.
bool takeLabel(ClassLabels& labels, std::string_view text, uint64_t line, const std::string& column,
               const char* indexText, int32_t& id, InputProblem& problem);

// Notes a class given by index in a header (score_3), for the rule that a
// file without --names gives its classes one way. False with the problem
// when the labels before it were names.
bool noteIndexLabel(ClassLabels& labels, std::string_view text, uint64_t line,
                    const std::string& column, InputProblem& problem);

// The label of class `id` as a message shows it: the name in quotes, or
// the index.
std::string labelText(const ClassLabels& labels, int32_t id);

// After the last row, for names in first appearance: sorts the names and
// returns the class index of each id.
std::vector<int32_t> sortNames(ClassLabels& labels);

}  // namespace predimport

#endif
