// Fuzzes the two readers of a names file, reportgen's pat\classes.txt and
// predimport's --names, on the same bytes (the first byte picks how many
// classes reportgen's experiment has): the lines as both take them, the
// bounds, the names each keeps; and where predimport takes the file, the
// report reads the same names from it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "predimport/names_file.h"
#include "reportgen/input/class_names.h"
#include "snnsfiles/names_text.h"
#include "snnsfiles/tree_layout.h"

namespace {

// No line end inside, no blank or tab at either end.
bool cleanName(std::string_view name) {
  if (name.find_first_of("\r\n") != std::string_view::npos) return false;
  if (name.empty()) return true;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return !blank(name.front()) && !blank(name.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int32_t classes = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  // The lines cover the text: each line and its end, one after the other.
  size_t covered = 0;
  size_t lines = 0;
  for (std::string_view rest = text; !rest.empty();) {
    const size_t before = rest.size();
    const std::string_view line = snnsfiles::takeNamesLine(rest);
    if (line.data() != text.data() + covered) std::abort();
    if (line.find_first_of("\r\n") != std::string_view::npos) std::abort();
    const size_t end = before - rest.size() - line.size();  // the line end's bytes
    if (end > 2 || (end == 0 && !rest.empty())) std::abort();
    covered += before - rest.size();
    ++lines;
  }
  if (covered != text.size()) std::abort();
  const std::string bound = snnsfiles::namesBoundProblem(text);
  if (!bound.empty() && bound.rfind("line ", 0) != 0) std::abort();

  size_t unused = 0;
  const reportgen::ClassNames report = reportgen::parseClassNames(text, classes, unused);
  if (report.names.size() > static_cast<size_t>(classes)) std::abort();
  if (report.names.size() + unused > lines) std::abort();
  for (const std::string& name : report.names)
    if (!cleanName(name)) std::abort();

  std::vector<std::string> names;
  std::string failure;
  if (!predimport::parseNames(text, "n.txt", names, failure)) {
    if (failure.rfind("n.txt", 0) != 0) std::abort();
    return 0;
  }
  if (names.empty() || names.size() > static_cast<size_t>(snnsfiles::kMostClasses)) std::abort();
  for (size_t k = 0; k < names.size(); ++k) {
    if (names[k].empty() || !cleanName(names[k])) std::abort();
    for (size_t j = 0; j < k; ++j)
      if (names[j] == names[k]) std::abort();
  }
  // A file predimport takes names its classes from the first line on, the
  // report reads it with as many classes and finds the same names.
  const reportgen::ClassNames again =
      reportgen::parseClassNames(text, static_cast<int32_t>(names.size()), unused);
  if (again.names != names || unused != 0) std::abort();
  return 0;
}
