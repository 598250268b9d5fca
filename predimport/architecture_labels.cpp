/*
 * Turns architecture labels into numbers with two structures kept in step: a hash map from name to
 * number for reading labels, and a vector ascending by number for wording messages.
 * makeArchitectureLabels fills both from the given names, and takeArchitecture extends both when a
 * new name appears without a names file. Labels must be taken in file order, since the first one
 * accepted settles the sort and each new name gets the next number.
 */
#include "architecture_labels.h"

#include <algorithm>

#include "field_values.h"

namespace predimport {

ArchitectureLabels makeArchitectureLabels(bool fileGiven, std::vector<ArchitectureName> names,
                                          std::string file) {
  ArchitectureLabels labels;
  labels.fixed = fileGiven;
  labels.file = std::move(file);
  labels.names = std::move(names);
  // emplace keeps the entry already there, so a name listed twice would keep its first number.
  for (const ArchitectureName& entry : labels.names)
    labels.numbers.emplace(entry.name, entry.number);
  return labels;
}

namespace {

// Without a names file the first label decides how the file gives its
// architectures; a label given the other way is refused.
bool noteSort(ArchitectureLabels& labels, LabelSort sort, std::string_view text, uint64_t line,
              const std::string& column, InputProblem& problem) {
  // With a names file the sort is never recorded, which is what lets names and numbers mix.
  if (labels.fixed || labels.sort == sort) return true;
  if (labels.sort == LabelSort::None) {
    labels.sort = sort;
    labels.firstLine = line;
    labels.firstColumn = column;
    labels.firstText = std::string(text);
    return true;
  }
  const bool name = sort == LabelSort::Names;
  return problemAt(problem, line, column,
                   quotedField(text) + " is an architecture " + (name ? "name" : "number") +
                       ", while the architectures before it are given by " +
                       (name ? "number" : "name") + " (the first, " +
                       quotedField(labels.firstText) + ", on line " +
                       std::to_string(labels.firstLine) + ", column " + labels.firstColumn +
                       "); without --architectures a file gives every architecture by number "
                       "or every one by name");
}

}  // namespace

// A refused label leaves `labels` unchanged, but `number` may already be overwritten: "2" after
// "svc" sets it to 2 before noteSort refuses.
bool takeArchitecture(ArchitectureLabels& labels, std::string_view text, uint64_t line,
                      const std::string& column, int32_t& number, InputProblem& problem) {
  const WholeNumber read = readWholeNumber(text, number);
  if (read == WholeNumber::TooLarge)
    return problemAt(problem, line, column,
                     quotedField(text) + " is too large (at most 2147483647)");
  // Decimal numbers must be refused here, before the name branch below, or "-1" and "1.5" would
  // become names.
  if ((read == WholeNumber::Taken && number == 0) ||
      (read == WholeNumber::NotWhole && isDecimalNumber(text)))
    return problemAt(problem, line, column, quotedField(text) + " is not a positive whole number");
  if (read == WholeNumber::Taken)
    return noteSort(labels, LabelSort::Indexes, text, line, column, problem);
  if (text.empty())
    return problemAt(problem, line, column,
                     "empty: an architecture number from 1 or an architecture name is needed");
  if (text.find_first_of("\r\n") != std::string_view::npos)
    return problemAt(problem, line, column,
                     quotedField(text) + " holds a line end, which an architecture name cannot");
  const std::string name(text);
  const auto found = labels.numbers.find(name);
  if (labels.fixed) {
    if (found == labels.numbers.end())
      return problemAt(problem, line, column,
                       quotedField(text) + " is not an architecture name of " + labels.file);
    number = found->second;
    return true;
  }
  // noteSort leaves the map alone, so `found` is still valid after it.
  if (!noteSort(labels, LabelSort::Names, text, line, column, problem)) return false;
  if (found != labels.numbers.end()) {
    number = found->second;
    return true;
  }
  // With two names known, a third gets 3; appending it keeps `names` ascending, as the search in
  // architectureText needs.
  number = static_cast<int32_t>(labels.names.size() + 1);
  labels.numbers.emplace(name, number);
  labels.names.push_back({number, name});
  return true;
}

std::string architectureText(const ArchitectureLabels& labels, int32_t number) {
  // The search gives the first entry not below `number`, hence the equality check: with names for
  // 2 and 7, asking for 3 lands on 7 and no name is added.
  const auto named =
      std::lower_bound(labels.names.begin(), labels.names.end(), number,
                       [](const ArchitectureName& entry, int32_t n) { return entry.number < n; });
  std::string text = "architecture " + std::to_string(number);
  if (named != labels.names.end() && named->number == number)
    text += " (" + quotedField(named->name) + ")";
  return text;
}

}  // namespace predimport
