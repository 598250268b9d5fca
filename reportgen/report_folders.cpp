#include "reportgen/report_folders.h"

#include "platform/console.h"
#include "platform/files.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

namespace {

constexpr const char* kHtml = ".\\html";

// The file whose writing tells whether .\html takes files; it has the
// partial files' name, so that a run killed in between leaves nothing the
// next one keeps.
std::string probePath() { return platform::partialPath(std::string(kHtml) + "\\reportgen-probe"); }

// Why .\html cannot be made: the system's reason, or what is in its place
// (absolutePath names only what exists).
std::string cannotMakeReason(int code) {
  if (!platform::absolutePath(kHtml).empty()) return "a file of that name is in the way";
  return platform::errorText(code);
}

}  // namespace

std::vector<std::string> reportFolders() {
  std::vector<std::string> folders{kHtml};
  std::vector<std::string> names;
  if (platform::listFolder(kHtml, names)) {
    for (const std::string& name : names) {
      const std::string path = std::string(kHtml) + "\\" + name;
      if (platform::isFolder(path)) folders.push_back(path);
    }
  }
  folders.push_back(".\\dat\\js");
  return folders;
}

void removeLeftoverPartialFiles() {
  for (const std::string& folder : reportFolders()) platform::removePartialFiles(folder);
}

bool prepareHtmlFolder(bool makeHtml) {
  setUnwritableFolder("");
  if (!platform::isFolder(kHtml)) {
    if (!makeHtml) return false;
    // The error is read at once: the calls after it may change it.
    const bool made = platform::createFolder(kHtml);
    const int code = platform::lastErrorCode();
    if (!made && !platform::isFolder(kHtml)) {
      platform::printErrorLine(std::string("reportgen: cannot make ") + kHtml + ": " +
                               cannotMakeReason(code) + "; no page of the report is written");
      setUnwritableFolder(kHtml);
      return false;
    }
  }
  platform::FileWriter probe;
  if (platform::createFileWriter(probe, probePath(), platform::LineEnd::CrLf, 64) &&
      platform::closeFileWriter(probe)) {
    platform::removeFile(probePath());
    return true;
  }
  platform::removeFile(probePath());
  platform::printErrorLine(std::string("reportgen: cannot write into ") + kHtml + ": " +
                           platform::errorText(probe.error) + "; no page of the report is written");
  setUnwritableFolder(kHtml);
  return false;
}

}  // namespace reportgen
