/*
 * Builds the parts of an input message: problemAt records the place and the reason, and
 * describeProblem joins them into one line.
 */
#include "input_problem.h"

namespace predimport {

bool problemAt(InputProblem& problem, uint64_t line, std::string column, std::string text) {
  problem.line = line;
  problem.column = std::move(column);
  problem.text = std::move(text);
  return false;
}

std::string quotedField(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string out = "\"";
  // The limit counts characters of the input, so a line end counts once although it is shown as
  // two characters.
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    if (text[i] == '\r')
      out += "\\r";
    else if (text[i] == '\n')
      out += "\\n";
    else
      out += text[i];
  }
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

std::string describeProblem(std::string_view file, const InputProblem& problem) {
  return std::string(file) + " line " + std::to_string(problem.line) + ", column " +
         problem.column + ": " + problem.text;
}

}  // namespace predimport
