// Small text helpers every program needs alike.
#ifndef PLATFORM_TEXT_H
#define PLATFORM_TEXT_H

#include <string_view>

namespace platform {

// The text without the blanks (spaces and tabs) at either end: a names
// file's "  cat\t" and a CSV field's " 3" as a ", " separator leaves it.
std::string_view trimBlanks(std::string_view text);

}  // namespace platform

#endif
