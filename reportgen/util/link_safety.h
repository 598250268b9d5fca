// Which links a page may write as they are. A link's scheme is judged as a
// browser's URL parser reads it, so that no spelling can hide one: the
// ASCII control characters and blanks at its start dropped, tabs and line
// ends anywhere removed, the letters compared without regard to case. A
// link is written as it is when it has no scheme (a relative path), a
// scheme of one letter (a Windows drive, C:) or the scheme http, https or
// file. Any other (javascript:, data:, vbscript:, a program's own) could
// run a script or hand the link to another program when clicked: it is
// written with that colon percent-encoded ("javascript%3Aalert(1)"), a
// relative link that leads nowhere and runs nothing.
#ifndef REPORTGEN_LINK_SAFETY_H
#define REPORTGEN_LINK_SAFETY_H

#include <cstddef>
#include <string>
#include <string_view>

namespace reportgen {

struct LinkScheme {
  bool found = false;  // false: no scheme, a relative link
  std::string name;    // in lower case, tabs and line ends removed
  size_t colon = 0;    // where the colon that ends it is in the link
};

LinkScheme linkScheme(std::string_view link);

// No scheme, a drive letter, http, https or file.
bool schemeIsSafe(const LinkScheme& scheme);
bool linkIsSafe(std::string_view link);

// Makes the link at `from` to the end of `text` safe in place; returns
// whether it had to be changed.
bool makeLinkSafe(std::string& text, size_t from = 0);

// Whether every link that starts with `prefix` has the scheme the prefix
// gives it, whatever follows (a colon, or a character that ends a scheme,
// comes in the prefix itself): then the links need no look of their own.
bool prefixSettlesScheme(std::string_view prefix);

}  // namespace reportgen

#endif
