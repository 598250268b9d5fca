// Hints for a report whose pages will show broken links: image links that
// lead to no file, and chart scripts missing beside the report. They are
// hints, on standard error, and change nothing else.
#ifndef REPORTGEN_LINK_HINTS_H
#define REPORTGEN_LINK_HINTS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace reportgen {

// `firstLink` is the link of the first image read ("" when none was),
// `pagesFolder` the folder of the first architecture's pages as the
// program spells it (.\html\Architecture_3), `distributionWritten` whether
// any distribution page was written. `exists` tells whether a path (as the
// program spells it, or a host path) names a file or folder. A link with
// a scheme other than file: (http:, https:, ...) is not checked.
// `linkWithBlanks` is the first link as it would be with the blanks of its
// image's name kept ("" when the name has none): when that one leads to a
// file, the hint names the dropped blank instead of the URL.
std::vector<std::string> linkHints(const std::string& firstLink, const std::string& pagesFolder,
                                   bool distributionWritten,
                                   const std::function<bool(const std::string&)>& exists,
                                   const std::string& linkWithBlanks = std::string());

// The line that counts the image links made safe (util/link_safety.h);
// "" when there were none.
std::string unsafeLinksNote(size_t count);

// Whether the path names a file or folder that can be opened.
bool pathExists(const std::string& path);

}  // namespace reportgen

#endif
