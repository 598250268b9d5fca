/*
 * Turns the class labels of a predictions file into numeric ids and refuses labels that break the
 * file's rules. makeClassLabels sets up one ClassLabels, which each later call reads and updates:
 * takeLabel tries a text as an index first and as a name only when it is no number, and noteSort
 * holds a file without a names file to one way of labelling. New names are added to `names` and
 * `ids` together, so that each leads to the other. Once the last label is taken, sortNames
 * renumbers the names, and ids handed out before then must be mapped through the vector it
 * returns.
 */
#include "class_labels.h"

#include <algorithm>
#include <numeric>

#include "field_values.h"
#include "snnsfiles/tree_layout.h"

namespace predimport {

namespace {

// "the 10 classes that names.txt names", "--classes 10" and the like: what
// a label at or beyond the limit runs into.
std::string limitText(const ClassLabels& labels) {
  switch (labels.limitFrom) {
    case ClassLimit::Classes:
      return "--classes " + std::to_string(labels.limit);
    case ClassLimit::NamesFile:
      return "the " + std::to_string(labels.limit) + " classes that " + labels.namesFile + " names";
    case ClassLimit::Report:
      break;
  }
  return "the " + std::to_string(labels.limit) + " classes a report can hold";
}

const char* sortText(LabelSort sort) {
  return sort == LabelSort::Names ? "class names" : "class indexes";
}

// Without a names file the first label decides how the file gives its
// classes; a label given the other way is refused.
bool noteSort(ClassLabels& labels, LabelSort sort, std::string_view text, uint64_t line,
              const std::string& column, InputProblem& problem) {
  // With a names file both ways may be mixed, so nothing is recorded and `sort` stays None.
  if (labels.fixed || labels.sort == sort) return true;
  // The first label settles the way for the whole file. Its place and a copy of its text are kept
  // for the message about a later label that differs; a string_view would not own its bytes.
  if (labels.sort == LabelSort::None) {
    labels.sort = sort;
    labels.firstLine = line;
    labels.firstColumn = column;
    labels.firstText = std::string(text);
    return true;
  }
  return problemAt(problem, line, column,
                   quotedField(text) + " is a " +
                       (sort == LabelSort::Names ? "class name" : "class index") +
                       ", while the labels before it are " + sortText(labels.sort) +
                       " (the first, " + quotedField(labels.firstText) + ", on line " +
                       std::to_string(labels.firstLine) + ", column " + labels.firstColumn +
                       "); without --names a file gives every class by index or every class by "
                       "name");
}

}  // namespace

// A positive `classes` sets the limit even when names are given: 5 with three names admits the
// indexes 3 and 4, which then have no name. Otherwise the limit is the number of names, or without
// a names file the most classes a report holds.
ClassLabels makeClassLabels(int32_t classes, bool namesGiven, std::vector<std::string> names,
                            std::string namesFile) {
  ClassLabels labels;
  labels.fixed = namesGiven;
  labels.namesFile = std::move(namesFile);
  labels.limit = snnsfiles::kMostClasses;
  if (classes > 0) {
    labels.limit = classes;
    labels.limitFrom = ClassLimit::Classes;
  } else if (namesGiven) {
    // The names are counted here because they are moved away below.
    labels.limit = static_cast<int32_t>(names.size());
    labels.limitFrom = ClassLimit::NamesFile;
  }
  if (namesGiven) {
    labels.names = std::move(names);
    for (size_t k = 0; k < labels.names.size(); ++k)
      labels.ids.emplace(labels.names[k], static_cast<int32_t>(k));
  }
  return labels;
}

// `fixed` has to be asked too, since `sort` stays None with a names file.
bool hasNames(const ClassLabels& labels) { return labels.fixed || labels.sort == LabelSort::Names; }

// Rests on `fixed` and `sort` alone, which sortNames leaves as they are, so the answer is the same
// before and after sorting.
bool namesInFirstAppearance(const ClassLabels& labels) {
  return !labels.fixed && labels.sort == LabelSort::Names;
}

// Records the way of labelling only: the index is neither read from `text` nor held against the
// limit here.
bool noteIndexLabel(ClassLabels& labels, std::string_view text, uint64_t line,
                    const std::string& column, InputProblem& problem) {
  return noteSort(labels, LabelSort::Indexes, text, line, column, problem);
}

bool takeLabel(ClassLabels& labels, std::string_view text, uint64_t line, const std::string& column,
               const char* indexText, int32_t& id, InputProblem& problem) {
  const WholeNumber read = readWholeNumber(text, id);
  if (read != WholeNumber::NotWhole) {
    // The limit itself is already refused: with --classes 3, "2" is taken and "3" is not. A number
    // too large to read gets the same message, whatever `id` holds.
    if (read == WholeNumber::TooLarge || id >= labels.limit)
      return problemAt(
          problem, line, column,
          quotedField(text) +
              (labels.limitFrom == ClassLimit::Report ? " is beyond " : " is at or above ") +
              limitText(labels));
    return noteSort(labels, LabelSort::Indexes, text, line, column, problem);
  }
  // Must come before the lookup of names, or "-1" and "1.5" would become new class names. "3.0"
  // does not get this far, as it reads as the whole number 3.
  if (isDecimalNumber(text))
    return problemAt(problem, line, column,
                     quotedField(text) + " is not a class index (" + indexText + ")");
  if (text.empty())
    return problemAt(problem, line, column,
                     "empty: a class index from 0 or a class name is needed");
  if (text.find_first_of("\r\n") != std::string_view::npos)
    return problemAt(problem, line, column,
                     quotedField(text) + " holds a line end, which a class name cannot");
  const std::string name(text);
  const auto found = labels.ids.find(name);
  if (labels.fixed) {
    if (found == labels.ids.end())
      return problemAt(problem, line, column,
                       quotedField(text) + " is not a class name of " + labels.namesFile);
    id = found->second;
    return true;
  }
  // Asked before anything is added, so a name refused after indexes leaves `names` and `ids`
  // unchanged.
  if (!noteSort(labels, LabelSort::Names, text, line, column, problem)) return false;
  if (found != labels.ids.end()) {
    id = found->second;
    return true;
  }
  // Only a new name counts against the limit, since known ones have returned above. With a limit
  // of 2, "a", "b", "a" give 0, 1, 0, and "c" is refused as name number 3.
  if (static_cast<int32_t>(labels.names.size()) >= labels.limit)
    return problemAt(problem, line, column,
                     quotedField(text) + " would be class name number " +
                         std::to_string(labels.names.size() + 1) + ", beyond " + limitText(labels));
  // The count before the insertion is the new id, which is also the place push_back gives the
  // name.
  id = static_cast<int32_t>(labels.names.size());
  labels.ids.emplace(name, id);
  labels.names.push_back(name);
  return true;
}

// An id without a name, as in a file of indexes or beyond the names of a names file, is shown as
// its number.
std::string labelText(const ClassLabels& labels, int32_t id) {
  if (id >= 0 && static_cast<size_t>(id) < labels.names.size())
    return quotedField(labels.names[static_cast<size_t>(id)]);
  return std::to_string(id);
}

// `byName` leads from new index to old id, and the returned vector the other way. Names first seen
// as "b", "B", "a" sort to "B", "a", "b": `byName` is 1, 2, 0 and the result is 2, 0, 1.
std::vector<int32_t> sortNames(ClassLabels& labels) {
  std::vector<int32_t> byName(labels.names.size());
  std::iota(byName.begin(), byName.end(), 0);
  // std::string compares as unsigned bytes: the order of UTF-8 code points.
  std::sort(byName.begin(), byName.end(), [&labels](int32_t a, int32_t b) {
    return labels.names[static_cast<size_t>(a)] < labels.names[static_cast<size_t>(b)];
  });
  std::vector<int32_t> index(labels.names.size());
  std::vector<std::string> sorted(labels.names.size());
  for (size_t k = 0; k < byName.size(); ++k) {
    const size_t id = static_cast<size_t>(byName[k]);
    index[id] = static_cast<int32_t>(k);
    // Each id occurs once in `byName`, so no name is moved twice, and the comparisons that read
    // the names are over by now.
    sorted[k] = std::move(labels.names[id]);
  }
  labels.names = std::move(sorted);
  // emplace does not replace an existing entry, so without clearing, the names would keep their
  // old ids.
  labels.ids.clear();
  for (size_t k = 0; k < labels.names.size(); ++k)
    labels.ids.emplace(labels.names[k], static_cast<int32_t>(k));
  return index;
}

}  // namespace predimport
