#include "reportgen/pages/chart_scripts.h"

#include <string_view>

#include "platform/files.h"

namespace reportgen {

namespace {

// Whether anything is at the path: a file, readable or not, or a folder.
// (absolutePath names only what exists.)
bool occupied(const std::string& path) {
  return platform::isFolder(path) || platform::fileOpens(path) ||
         !platform::absolutePath(path).empty();
}

bool writeFile(const std::string& path, const EmbeddedFile& file) {
  platform::FileWriter writer;
  // The bytes go out as they are: no line ends are added or changed. Half
  // a script would draw nothing and would never be replaced, so it is
  // written as every file of the report is, whole or not at all; the pages
  // say their own failures, a script's is only missing from dat\js.
  if (!platform::createReplacingWriter(writer, path, platform::LineEnd::CrLf, file.size + 1))
    return false;
  platform::writeText(writer,
                      std::string_view(reinterpret_cast<const char*>(file.bytes), file.size));
  return platform::closeFileWriter(writer);
}

}  // namespace

const EmbeddedFile* findChartScript(const std::string& name) {
  for (size_t k = 0; k < kChartScriptsCount; ++k)
    if (name == kChartScripts[k].name) return &kChartScripts[k];
  return nullptr;
}

size_t writeMissingChartScripts(const std::string& root) {
  const std::string dat = root + "\\dat";
  const std::string folder = dat + "\\js";
  size_t written = 0;
  bool foldersMade = false;
  for (size_t k = 0; k < kChartScriptsCount; ++k) {
    const std::string path = folder + "\\" + kChartScripts[k].name;
    if (occupied(path)) continue;
    // Existing folders are the normal case; a real failure shows when the
    // file cannot be created.
    if (!foldersMade) {
      platform::createFolder(dat);
      platform::createFolder(folder);
      foldersMade = true;
    }
    if (writeFile(path, kChartScripts[k])) ++written;
  }
  return written;
}

}  // namespace reportgen
