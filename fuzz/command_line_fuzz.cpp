// Fuzzes the four programs' command-line readers: the bytes are split at
// NUL bytes into arguments, which go to reportgen's (the quiet switch, the
// eight arguments, the notes, the bounds, the image URL, the global page's
// name), Foldwright's, splitgen's and predimport's reading, and to the
// answers every program gives first. What each says of a call it takes
// must hold of the call.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "foldwright/command_line.h"
#include "foldwright/folds.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "predimport/command_line.h"
#include "reportgen/command_line.h"
#include "reportgen/util/link_safety.h"
#include "splitgen/command_line.h"

namespace {

void reportgenReading(const std::vector<std::string>& arguments) {
  std::vector<std::string> eight;
  bool quiet = false;
  if (!reportgen::splitQuietSwitch(arguments, eight, quiet)) return;
  if (eight.size() != reportgen::kArgumentCount) std::abort();
  if (quiet != (arguments.size() == reportgen::kArgumentCount + 1)) std::abort();
  const reportgen::ReportSettings settings = reportgen::positionalSettings(eight);
  if (settings.quiet || settings.patternUrl != eight[3] || settings.runsText != eight[0])
    std::abort();
  // The global page stays in .\html whatever the row limit's text.
  if (settings.worstPageName.find_first_of("\\/:") != std::string::npos) std::abort();
  if (settings.worstPageName != reportgen::worstPageName(eight[4])) std::abort();
  // The kinds in their one order, each once.
  const std::vector<std::string> order = {"train", "test", "vali"};
  size_t at = 0;
  for (const std::string& kind : settings.kinds) {
    while (at < order.size() && order[at] != kind) ++at;
    if (at++ == order.size()) std::abort();
  }
  for (const std::string& note : reportgen::argumentNotes(eight))
    if (note.rfind("reportgen: ", 0) != 0) std::abort();
  // The bounds ask for files only beyond them.
  bool asked = false;
  const auto opens = [&asked](const std::string& path) {
    asked = true;
    return path.size() % 2 == 0;
  };
  const std::string refusal =
      reportgen::boundRefusal(settings.runs, settings.first, settings.last, settings.kinds, opens);
  const bool beyond =
      (settings.runs > reportgen::kMostRunsUnchecked && settings.first <= settings.last) ||
      settings.last - settings.first + 1 > reportgen::kMostArchitecturesUnchecked;
  if ((asked || !refusal.empty()) && !beyond) std::abort();
  const std::string url = reportgen::urlRefusal(settings.patternUrl);
  if (url.empty() != reportgen::linkIsSafe(settings.patternUrl)) std::abort();
}

void foldwrightReading(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"Foldwright"};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  int32_t runs = 0;
  const bool usable = foldwright::parseRuns(runs, static_cast<int>(argv.size()), argv.data());
  if (usable && (arguments.size() != 1 || runs <= 0)) std::abort();
  if (!usable) return;
  for (size_t patterns : {size_t{0}, size_t{1}, static_cast<size_t>(runs), size_t{5000}}) {
    const std::string refusal = foldwright::foldCountRefusal(runs, patterns);
    const bool many =
        static_cast<size_t>(runs) > patterns && runs > foldwright::kMostFoldsBeyondPatterns;
    if (refusal.empty() == many) std::abort();
    (void)foldwright::foldCountNote(runs, patterns);
  }
}

void splitgenReading(const std::vector<std::string>& arguments) {
  splitgen::SplitSettings settings;
  std::string problem;
  if (!splitgen::parseCommandLine(arguments, settings, problem)) {
    if (problem.empty()) std::abort();
    return;
  }
  if (!problem.empty()) std::abort();
  if (arguments.empty() ? settings.seedGiven
                        : arguments.size() != 2 || arguments[0] != "--seed" || !settings.seedGiven)
    std::abort();
  // The seed is the digits given, and nothing else.
  if (settings.seedGiven) {
    uint64_t value = 0;
    for (char c : arguments[1]) {
      if (c < '0' || c > '9') std::abort();
      value = value * 10 + static_cast<uint64_t>(c - '0');
      if (value > UINT32_MAX) std::abort();
    }
    if (arguments[1].empty() || value != settings.seed) std::abort();
  }
}

void predimportReading(const std::vector<std::string>& arguments) {
  predimport::ImportSettings settings;
  std::string problem;
  if (!predimport::parseCommandLine(arguments, settings, problem)) {
    if (problem.empty()) std::abort();
    return;
  }
  // The predictions file is one of the arguments as given; the counts are
  // what a report can hold.
  bool named = false;
  for (const std::string& a : arguments) named = named || a == settings.predictions;
  if (!named || settings.classes < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::setOutputQuiet(true), true);
  (void)quiet;
  std::vector<std::string> arguments;
  if (size > 0) arguments.emplace_back();
  for (size_t i = 0; i < size && arguments.size() <= 12; ++i) {
    if (data[i] == 0)
      arguments.emplace_back();
    else
      arguments.back().push_back(static_cast<char>(data[i]));
  }
  const platform::InfoRequest info = platform::infoRequest(arguments);
  if (info != platform::InfoRequest::None && arguments.size() != 1) std::abort();
  for (const std::string& a : arguments) {
    const std::string note = platform::numberReadingNote("p", "n", a);
    if (note.empty() != platform::isPlainDecimal(a)) std::abort();
  }
  reportgenReading(arguments);
  foldwrightReading(arguments);
  splitgenReading(arguments);
  predimportReading(arguments);
  return 0;
}
