#include "reportgen/util/report_file.h"

#include "platform/console.h"

namespace reportgen {

namespace {

// Pages are written in one pass; a modest buffer keeps the many small
// category pages cheap.
constexpr size_t kPageBufferSize = 1 << 16;

// The folder whose failures were said once (setUnwritableFolder), with a
// separator at its end; read by the jobs, set before they run.
std::string& unwritableFolder() {
  static std::string folder;
  return folder;
}

void reportWriteFailure(const std::string& path, int code) {
  const std::string& quiet = unwritableFolder();
  if (!quiet.empty() && path.compare(0, quiet.size(), quiet) == 0) return;
  platform::printErrorLine("reportgen: cannot write " + path + ": " + platform::errorText(code));
}

}  // namespace

bool openReportFile(platform::FileWriter& file, const std::string& path) {
  if (platform::createReplacingWriter(file, path, platform::LineEnd::CrLf, kPageBufferSize))
    return true;
  reportWriteFailure(path, file.error);
  return false;
}

void setUnwritableFolder(const std::string& folder) {
  unwritableFolder() = folder.empty() ? folder : folder + "\\";
}

bool closeReportFile(platform::FileWriter& file, const std::string& path) {
  if (platform::closeFileWriter(file)) return true;
  reportWriteFailure(path, file.error);
  return false;
}

}  // namespace reportgen
