/*
 * Moves two indexes inward past spaces and tabs; the result is a view into the caller's
 * characters, not a copy.
 */
#include "platform/text.h"

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view trimBlanks(std::string_view text) {
  size_t from = 0;
  size_t to = text.size();
  while (from < to && isBlank(text[from])) ++from;
  while (to > from && isBlank(text[to - 1])) --to;
  return text.substr(from, to - from);
}

}  // namespace platform
