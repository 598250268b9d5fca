/*
 * Runs short lists of labels through takeLabel and compares the ids, or the full text of the
 * problem, with what is expected. plain and named set up the rules without and with a names file,
 * and taken joins the outcome of a list into one string, so a table row shows both the ids given
 * and the refusal that ended it. What one label leaves in ClassLabels affects the next, so each
 * row starts with a fresh one. The last test goes on to sort the names and then takes labels again
 * under their new indexes.
 */
#include "class_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using predimport::ClassLabels;

// Each label taken in turn, on line 2, 3, ... of column "target": its id,
// or the problem, after which the rest are not taken.
std::string taken(ClassLabels& labels, const std::vector<std::string>& texts) {
  std::string out;
  uint64_t line = 2;
  for (const std::string& text : texts) {
    // A value no class has, so a label taken without setting its id would show up as -1 in the
    // result.
    int32_t id = -1;
    predimport::InputProblem problem;
    if (!predimport::takeLabel(labels, text, line++, "target", "a whole number from 0", id,
                               problem))
      return out + "problem: " + predimport::describeProblem("p.csv", problem);
    out += std::to_string(id) + " ";
  }
  return out;
}

// 0 stands for --classes not given, which leaves the limit of a report: 9999 is the highest index
// taken and 10000 is refused.
ClassLabels plain(int32_t classes = 0) {
  return predimport::makeClassLabels(classes, false, {}, "");
}

// The path only appears in messages; no file is read, as the names are passed in directly.
ClassLabels named(std::vector<std::string> names, int32_t classes = 0) {
  return predimport::makeClassLabels(classes, true, std::move(names), "names.txt");
}

TEST(ClassLabels, IndexesOrNamesWithoutANamesFile) {
  const std::string oneWay =
      "; without --names a file gives every class by index or every class by name";
  // One row: the labels in file order, the value of --classes, and the joined result. A row with a
  // problem ends in it, so the label at fault is the last of its list.
  struct Case {
    std::vector<std::string> texts;
    int32_t classes;
    std::string expected;
  } cases[] = {
      {{"3", "0", "3.0", "9999"}, 0, "3 0 3 9999 "},
      // Names stand for their place of first appearance while reading.
      {{"dog", "cat", "dog", "a b"}, 0, "0 1 0 2 "},
      {{"0", "cat"},
       0,
       "0 problem: p.csv line 3, column target: \"cat\" is a class name, while the labels before "
       "it are class indexes (the first, \"0\", on line 2, column target)" +
           oneWay},
      {{"cat", "dog", "7"},
       0,
       "0 1 problem: p.csv line 4, column target: \"7\" is a class index, while the labels "
       "before it are class names (the first, \"cat\", on line 2, column target)" +
           oneWay},
      // A number is never a name.
      {{"-1"},
       0,
       "problem: p.csv line 2, column target: \"-1\" is not a class index (a whole "
       "number from 0)"},
      {{"cat", "1.5"},
       0,
       "0 problem: p.csv line 3, column target: \"1.5\" is not a class index (a whole number "
       "from 0)"},
      {{"+2"},
       0,
       "problem: p.csv line 2, column target: \"+2\" is not a class index (a whole "
       "number from 0)"},
      {{"1e3"},
       0,
       "problem: p.csv line 2, column target: \"1e3\" is not a class index (a whole "
       "number from 0)"},
      {{"nan", "inf", "0x1F"}, 0, "0 1 2 "},
      {{""},
       0,
       "problem: p.csv line 2, column target: empty: a class index from 0 or a class name is "
       "needed"},
      {{"a\nb"},
       0,
       "problem: p.csv line 2, column target: \"a\\nb\" holds a line end, which a class name "
       "cannot"},
      // The limits: --classes, and the classes a report holds.
      {{"1", "2"}, 2, "1 problem: p.csv line 3, column target: \"2\" is at or above --classes 2"},
      {{"a", "b", "a", "c"},
       2,
       "0 1 0 problem: p.csv line 5, column target: \"c\" would be class name number 3, beyond "
       "--classes 2"},
      {{"10000"},
       0,
       "problem: p.csv line 2, column target: \"10000\" is beyond the 10000 classes a report "
       "can hold"},
      {{"99999999999"},
       3,
       "problem: p.csv line 2, column target: \"99999999999\" is at or above --classes 3"},
  };
  for (const Case& c : cases) {
    // Labels shared between rows would carry over the way of labelling: the names of the second
    // row would be refused after the indexes of the first.
    ClassLabels labels = plain(c.classes);
    EXPECT_EQ(taken(labels, c.texts), c.expected) << c.texts[0];
  }
}

TEST(ClassLabels, ANamesFileFixesTheIndexesAndNamesIndexesToo) {
  // A name's place in this list is its class index, so "one" and "1" mean the same class. Names
  // must match exactly, which is why "One" is refused below.
  const std::vector<std::string> names = {"zero", "one", "two"};
  struct Case {
    std::vector<std::string> texts;
    int32_t classes;
    std::string expected;
  } cases[] = {
      {{"one", "2", "zero", "0", "two"}, 0, "1 2 0 0 2 "},
      {{"one", "3"},
       0,
       "1 problem: p.csv line 3, column target: \"3\" is at or above the 3 classes that "
       "names.txt names"},
      {{"bird"},
       0,
       "problem: p.csv line 2, column target: \"bird\" is not a class name of "
       "names.txt"},
      {{"One"},
       0,
       "problem: p.csv line 2, column target: \"One\" is not a class name of "
       "names.txt"},
      // --classes beyond the names: the classes after them have no name.
      {{"4", "two"}, 5, "4 2 "},
      {{"5"}, 5, "problem: p.csv line 2, column target: \"5\" is at or above --classes 5"},
  };
  for (const Case& c : cases) {
    ClassLabels labels = named(names, c.classes);
    EXPECT_EQ(taken(labels, c.texts), c.expected) << c.texts[0];
    // Both answers hold for every row, even one with no name taken, because they follow from the
    // names file and not from the labels read.
    EXPECT_TRUE(predimport::hasNames(labels));
    EXPECT_FALSE(predimport::namesInFirstAppearance(labels));
  }
}

// Names sort by their bytes: upper case before lower case, UTF-8 by code
// point.
TEST(ClassLabels, NamesGetTheirIndexesInByteOrder) {
  ClassLabels labels = plain();
  // The second "b" gets 0 again, so seven labels make six names. The texts outside ASCII start
  // with the bytes 0xC3 and 0xE2, both above any ASCII letter.
  ASSERT_EQ(taken(labels, {"b", "\xC3\xA9t\xC3\xA9", "B", "a", "b", "\xE2\x82\xAC", "ab"}),
            "0 1 2 3 0 4 5 ");
  EXPECT_TRUE(predimport::namesInFirstAppearance(labels));
  const std::vector<int32_t> index = predimport::sortNames(labels);
  EXPECT_EQ(labels.names,
            (std::vector<std::string>{"B", "a", "ab", "b", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"}));
  // Read by the id of first appearance: "b" had 0 and now has 3, "B" had 2 and now has 0, and "ab"
  // had 5 and now has 2.
  EXPECT_EQ(index, (std::vector<int32_t>{3, 4, 0, 1, 5, 2}));
  // The names now are their indexes.
  EXPECT_EQ(taken(labels, {"ab", "B"}), "2 0 ");
  // The name is found by its new index; under its old id, 1, there is now "a".
  EXPECT_EQ(predimport::labelText(labels, 4), "\"\xC3\xA9t\xC3\xA9\"");
  ClassLabels indexes = plain();
  EXPECT_EQ(taken(indexes, {"4"}), "4 ");
  EXPECT_FALSE(predimport::hasNames(indexes));
  // A file of indexes collects no names, so the message shows the bare number without quotes.
  EXPECT_EQ(predimport::labelText(indexes, 4), "4");
}

}  // namespace
