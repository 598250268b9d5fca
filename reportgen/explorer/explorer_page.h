// .\html\explore.html: every image of the experiment as a card, filtered
// and sorted in the browser from the data files beside it, the filter kept
// in the address's fragment so that a link opens a filtered view. Plain
// HTML, CSS and JavaScript; it opens from file:// without a server.
#ifndef REPORTGEN_EXPLORER_PAGE_H
#define REPORTGEN_EXPLORER_PAGE_H

#include <string>
#include <string_view>
#include <vector>

namespace reportgen {

// Writes the page, loading `scripts` (paths relative to it) before its own
// script. Reports a failure on standard error and returns false when it
// cannot be written.
bool writeExplorerPage(const std::string& path, const std::vector<std::string>& scripts);

// The page's fixed text in pieces (explorer_page_text.cpp).
const std::vector<std::string_view>& explorerPageHead();
const std::vector<std::string_view>& explorerPageBody();
const std::vector<std::string_view>& explorerPageScript();

}  // namespace reportgen

#endif
