#include "page_frame.h"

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
  platform::printErrorLine("reportgen: cannot write " + path + ": " +
                           platform::errorText(code));
}

}  // namespace

bool openPage(platform::FileWriter& page, const std::string& path) {
  if (platform::createFileWriter(page, path, platform::LineEnd::CrLf, kPageBufferSize))
    return true;
  reportPageFailure(path, page.error);
  return false;
}

bool closePage(platform::FileWriter& page, const std::string& path) {
  if (platform::closeFileWriter(page)) return true;
  reportPageFailure(path, page.error);
  return false;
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

namespace {

// Where the body of a page file starts: after its head, its Generated line
// and the empty line below; 0 for an empty file (a page with nothing to
// show), npos when the file is no page or cannot be read.
size_t bodyOffset(const std::string& path) {
  std::FILE* file = platform::openFileForReading(path);
  if (!file) return std::string_view::npos;
  char head[1024];
  const size_t got = std::fread(head, 1, sizeof head, file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::string_view::npos;
  if (got == 0) return 0;
  std::string expected;
  for (const char* line : kHeadLines) expected.append(line).append("\r\n");
  expected.append(kGenerated);
  const std::string_view text(head, got);
  if (text.substr(0, expected.size()) != expected) return std::string_view::npos;
  const size_t end = text.find("\r\n\r\n", expected.size());
  return end == std::string_view::npos ? end : end + 4;
}

}  // namespace

PageCopy copyPage(const std::string& sourcePath, const std::string& path) {
  // A page cannot be its own source: opening it would empty the source.
  if (platform::sameFile(sourcePath, path)) return PageCopy::SourceUnusable;
  const size_t body = bodyOffset(sourcePath);
  if (body == std::string_view::npos) return PageCopy::SourceUnusable;
  platform::FileWriter page;
  if (!openPage(page, path)) return PageCopy::Failed;
  if (body > 0) {
    writePageHeader(page);
    if (!platform::appendFileBytes(page, sourcePath, body) && page.error == 0) {
      platform::closeFileWriter(page);
      return PageCopy::SourceUnusable;
    }
  }
  return closePage(page, path) ? PageCopy::Copied : PageCopy::Failed;
}

}  // namespace reportgen
