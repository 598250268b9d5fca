#include <cstdio>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "reportgen/pages/page_writers.h"

namespace reportgen {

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
