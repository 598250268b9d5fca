// Escaping of text taken from input files (image names) before it goes
// into a page, so that a name can neither break an attribute value nor
// inject markup: & < > " ' become &amp; &lt; &gt; &quot; &#39;. Every other
// byte passes unchanged, so ordinary names are written as they are.
#ifndef REPORTGEN_HTML_ESCAPE_H
#define REPORTGEN_HTML_ESCAPE_H

#include <string>
#include <string_view>

#include "platform/files.h"

namespace reportgen {

std::string escapeHtml(std::string_view text);

// The same, appended to `out` (which keeps its capacity between calls, so
// a page can escape a link once and write it several times).
void appendEscapedHtml(std::string& out, std::string_view text);

// Writes the escaped text without building a copy of it.
bool writeEscapedHtml(platform::FileWriter& page, std::string_view text);

}  // namespace reportgen

#endif
