// Small text helpers every program needs alike.
#ifndef PLATFORM_TEXT_H
#define PLATFORM_TEXT_H

#include <string_view>

namespace platform {

// The text without the blanks (spaces and tabs) at either end: a names
// file's "  cat\t" and a CSV field's " 3" as a ", " separator leaves it.
inline std::string_view trimBlanks(std::string_view text) {
  const size_t from = text.find_first_not_of(" \t");
  if (from == std::string_view::npos) return text.substr(text.size());
  return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

}  // namespace platform

#endif
