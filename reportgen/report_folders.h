// The report's folders before the first file goes into them: what a
// killed run left half written is removed, and a folder in which nothing
// can be written is said once, with its cause, instead of once per file.
#ifndef REPORTGEN_REPORT_FOLDERS_H
#define REPORTGEN_REPORT_FOLDERS_H

#include <string>
#include <vector>

namespace reportgen {

// The folders the report writes into: .\html, each folder in it (those of
// the architectures, the explorer's data; whatever a run with other
// architectures made) and .\dat\js.
std::vector<std::string> reportFolders();

// Removes the partial files (`<name>.partial~`) that a run ended before
// its files were complete left in the report's folders.
void removeLeftoverPartialFiles();

// Makes .\html when `makeHtml` (pages will go there) and tries once
// whether a file can be written in it. When not, says so on standard error
// ("reportgen: cannot make .\html: read-only file system; no page of the
// report is written") and the pages' own failures are not said again
// (setUnwritableFolder). Returns whether files can be written there.
bool prepareHtmlFolder(bool makeHtml);

}  // namespace reportgen

#endif
