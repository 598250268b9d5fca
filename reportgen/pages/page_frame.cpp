#include "reportgen/pages/page_frame.h"

#include <cstdio>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"

namespace reportgen {

namespace {

// Pages are written in one pass; a modest buffer keeps the many small
// category pages cheap.
constexpr size_t kPageBufferSize = 1 << 16;

void reportPageFailure(const std::string& path, int code) {
  platform::printErrorLine("reportgen: cannot write " + path + ": " + platform::errorText(code));
}

}  // namespace

bool openPage(platform::FileWriter& page, const std::string& path) {
  if (platform::createFileWriter(page, path, platform::LineEnd::CrLf, kPageBufferSize)) return true;
  reportPageFailure(path, page.error);
  return false;
}

bool closePage(platform::FileWriter& page, const std::string& path) {
  if (platform::closeFileWriter(page)) return true;
  reportPageFailure(path, page.error);
  return false;
}

void writeBuiltInLines(platform::FileWriter& page, const EmbeddedFile* files, size_t count,
                       std::string_view name) {
  for (size_t k = 0; k < count; ++k) {
    if (name != files[k].name) continue;
    std::string_view text(reinterpret_cast<const char*>(files[k].bytes), files[k].size);
    while (!text.empty()) {
      const size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      platform::writeLine(page, line);
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
    return;
  }
}

namespace {

const char* const kHeadLines[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
    "<html lang=\"en\">",
    "<head>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
    "<title>OutPut SNNS</title>",
    "</head>",
    "<body>",
};
constexpr std::string_view kGenerated = "Generated: ";

}  // namespace

void writePageHeader(platform::FileWriter& page) {
  for (const char* line : kHeadLines) platform::writeLine(page, line);
  // The asctime text carries its own newline; it becomes a line end of the
  // page, and the frame ends the line once more, leaving an empty line.
  std::string stamp = platform::localAsctime();
  if (!stamp.empty() && stamp.back() == '\n') stamp.pop_back();
  platform::writeText(page, kGenerated);
  platform::writeLine(page, stamp);
  platform::writeLineEnd(page);
}

}  // namespace reportgen
