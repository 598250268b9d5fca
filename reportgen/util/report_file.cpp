/*
 * Opens and closes the report's output files, warns of very large pages and copies built-in text
 * into an open writer. Open and close failures both go through one reporting helper, which first
 * checks a process-wide folder setting. That setting is held without a lock, so it has to be in
 * place before several threads write.
 */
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
  // Created on the first call and empty until set, and an empty folder silences nothing.
  static std::string folder;
  return folder;
}

void reportWriteFailure(const std::string& path, int code) {
  // The stored separator keeps the match to whole folder names: ".\html\" covers ".\html\a.htm"
  // but not ".\html2\a.htm".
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

std::string largePageWarning(const std::string& path, uint64_t estimate, const std::string& why,
                             uint64_t threshold) {
  // An estimate equal to the threshold gives no warning. The digits below are cut, not rounded:
  // 1290000000 becomes 1.2 GB.
  if (estimate <= threshold) return std::string();
  // Decimal units, one decimal from a gigabyte on: 189 MB, 1.2 GB.
  const std::string size = estimate >= 1000000000
                               ? std::to_string(estimate / 1000000000) + "." +
                                     std::to_string(estimate % 1000000000 / 100000000) + " GB"
                               : std::to_string(estimate / 1000000) + " MB";
  return "reportgen: " + path + " will be about " + size + " (" + why +
         "); browsers may not open a page that large";
}

void warnOfLargePage(const std::string& path, uint64_t estimate, const std::string& why) {
  const std::string line = largePageWarning(path, estimate, why);
  if (!line.empty()) platform::printErrorLine(line);
}

void setUnwritableFolder(const std::string& folder) {
  unwritableFolder() = folder.empty() ? folder : folder + "\\";
}

bool closeReportFile(platform::FileWriter& file, const std::string& path) {
  if (platform::closeFileWriter(file)) return true;
  reportWriteFailure(path, file.error);
  return false;
}

void writeBuiltInLines(platform::FileWriter& file, const EmbeddedFile* files, size_t count,
                       std::string_view name) {
  for (size_t k = 0; k < count; ++k) {
    if (name != files[k].name) continue;
    std::string_view text(reinterpret_cast<const char*>(files[k].bytes), files[k].size);
    while (!text.empty()) {
      const size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      platform::writeLine(file, line);
      // A last line without a line feed ends here; npos + 1 would wrap to 0, remove nothing and
      // repeat that line forever.
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
    return;
  }
}

}  // namespace reportgen
