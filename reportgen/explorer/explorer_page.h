// .\html\explore.html: every image of the experiment as a card, filtered
// and sorted in the browser from the data files beside it, the filter kept
// in the address's fragment so that a link opens a filtered view. Plain
// HTML, CSS and JavaScript, which open from file:// without a server. The
// page's text lies in explorer/page/ as the files it is (the head with its
// style, the body, the script in parts), built into the program by
// cmake/EmbedFiles.cmake.
#ifndef REPORTGEN_EXPLORER_PAGE_H
#define REPORTGEN_EXPLORER_PAGE_H

#include <cstddef>
#include <string>
#include <vector>

#include "reportgen/util/report_file.h"

namespace reportgen {

// The files of explorer/page/, by name.
extern const EmbeddedFile kExplorerPageFiles[];
extern const size_t kExplorerPageFilesCount;

// The parts of the page's script, in the order the page runs them in its
// one script element: each uses what those before it made.
constexpr const char* kExplorerScripts[] = {"explore_decode.js", "explore_state.js",
                                            "explore_count.js", "explore_draw.js"};

// Writes the page, loading `scripts` (paths relative to it) between its
// head and its body, its own script last. Reports a failure on standard
// error and returns false when it cannot be written.
bool writeExplorerPage(const std::string& path, const std::vector<std::string>& scripts);

}  // namespace reportgen

#endif
