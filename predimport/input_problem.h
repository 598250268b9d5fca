// Where the input cannot be taken, and how a message shows it: a line of
// the file, a column and why, told as "<file> line <n>, column <column>:
// <why>".
#ifndef PREDIMPORT_INPUT_PROBLEM_H
#define PREDIMPORT_INPUT_PROBLEM_H

#include <cstdint>
#include <string>
#include <string_view>

namespace predimport {

// A line of the file, a column (its name in the header, or its position
// for a field beyond the header) and why.
struct InputProblem {
  uint64_t line = 0;
  std::string column;
  std::string text;
};

// A field's text as a message shows it: in double quotes, line ends
// written as \r and \n so that the message stays one line, and a long text
// cut short.
std::string quotedField(std::string_view text);

// Sets the problem and returns false, for a checker's early return.
bool problemAt(InputProblem& problem, uint64_t line, std::string column, std::string text);

// "<file> line <n>, column <column>: <text>".
std::string describeProblem(std::string_view file, const InputProblem& problem);

}  // namespace predimport

#endif
