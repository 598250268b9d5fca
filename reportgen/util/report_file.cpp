#include "reportgen/util/report_file.h"

#include "platform/console.h"

namespace reportgen {

namespace {

// Pages are written in one pass; a modest buffer keeps the many small
// category pages cheap.
constexpr size_t kPageBufferSize = 1 << 16;

void reportWriteFailure(const std::string& path, int code) {
  platform::printErrorLine("reportgen: cannot write " + path + ": " + platform::errorText(code));
}

}  // namespace

bool openReportFile(platform::FileWriter& file, const std::string& path) {
  if (platform::createFileWriter(file, path, platform::LineEnd::CrLf, kPageBufferSize)) return true;
  reportWriteFailure(path, file.error);
  return false;
}

bool closeReportFile(platform::FileWriter& file, const std::string& path) {
  if (platform::closeFileWriter(file)) return true;
  reportWriteFailure(path, file.error);
  return false;
}

}  // namespace reportgen
