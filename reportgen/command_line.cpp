/*
 * Splits off a leading quiet switch, converts the eight positional arguments into report settings,
 * and words the notes and refusals that go with them. splitQuietSwitch has to succeed first: it
 * establishes that there are eight arguments, and positionalSettings indexes them without a check.
 * Flags go through the same conversion for the settings and for the notes, so a note tells what
 * the run will use. boundRefusal and urlRefusal return an empty string for a call that is taken
 * and a complete message otherwise; neither prints, and boundRefusal asks about files only through
 * the callback it is given.
 */
#include "reportgen/command_line.h"

#include <cstddef>

#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "reportgen/util/link_safety.h"
#include "snnsfiles/tree_layout.h"

namespace reportgen {

// Tests the converted number, not the text, so "01" and "1x" select a kind while "2" and "" do
// not. The order of the pushes matters to boundRefusal, which takes the front kind for its
// architecture check.
std::vector<std::string> selectFileKinds(const std::string& trainFlag, const std::string& testFlag,
                                         const std::string& valiFlag) {
  std::vector<std::string> kinds;
  if (platform::parseInt(trainFlag) == 1) kinds.push_back("train");
  if (platform::parseInt(testFlag) == 1) kinds.push_back("test");
  if (platform::parseInt(valiFlag) == 1) kinds.push_back("vali");
  return kinds;
}

// The fixed parts hold none of the three characters, so only the limit text can change: "20" gives
// "worst20.html" and "a/b" gives "worsta_b.html". Two limit texts can end up with the same name,
// as "a/b" and "a:b" do.
std::string worstPageName(const std::string& limitText) {
  std::string name = "worst" + limitText + ".html";
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  return name;
}

// Needs at least eight arguments, since operator[] does not check. The texts are kept beside the
// numbers because the page name is built from the text: a limit of "2147483648" is read as
// 2147483647 rows, yet the page is worst2147483648.html.
ReportSettings positionalSettings(const std::vector<std::string>& arguments) {
  ReportSettings settings;
  settings.runsText = arguments[0];
  settings.firstText = arguments[1];
  settings.lastText = arguments[2];
  settings.patternUrl = arguments[3];
  settings.limitText = arguments[4];
  settings.runs = platform::parseInt(settings.runsText);
  // 64-bit architecture numbers: a last architecture of INT32_MAX ends the
  // loop instead of overflowing it.
  settings.first = platform::parseInt(settings.firstText);
  settings.last = platform::parseInt(settings.lastText);
  settings.partialRowLimit = platform::parseInt(settings.limitText);
  settings.kinds = selectFileKinds(arguments[5], arguments[6], arguments[7]);
  settings.worstPageName = worstPageName(settings.limitText);
  return settings;
}

// Compared with std::string's ==, so the match is exact and case counts: "--QUIET" is an argument
// like any other.
const char* const kQuietSwitch = "--quiet";

// `quiet` is set even when the result is false, while `eight` is written only on success and
// otherwise keeps what it held.
bool splitQuietSwitch(const std::vector<std::string>& arguments, std::vector<std::string>& eight,
                      bool& quiet) {
  quiet = !arguments.empty() && arguments.front() == kQuietSwitch;
  const size_t first = quiet ? 1 : 0;
  // The subtraction cannot wrap, because `first` is 1 only when there is at least one argument.
  // "--quiet" alone leaves 1 - 1 = 0, which is not eight.
  if (arguments.size() - first != kArgumentCount) return false;
  // The right count is not enough: two switches and seven values are nine in all, which leaves
  // eight after the first switch, one of them the switch again. Starting at `first` passes over
  // the one that was accepted.
  for (size_t k = first; k < arguments.size(); ++k)
    if (arguments[k] == kQuietSwitch) return false;
  // `eight` must not be the same vector as `arguments`, as assign may not read from the vector it
  // replaces.
  eight.assign(arguments.begin() + static_cast<std::ptrdiff_t>(first), arguments.end());
  return true;
}

const char* const kUsageLine =
    "usage: reportgen <folder> [options], or reportgen <runs> <first arch> <last arch> "
    "<PatternURL> <rows> <train> <test> <vali> (reportgen --help tells more)";

// Describes the positional arguments in the order in which positionalSettings reads them, so a
// change of that order has to be made in both, and in kUsageLine.
std::string helpText() {
  std::string text =
      "usage: reportgen <folder> [--runs N] [--architectures A-B] [--kinds test,vali]\n"
      "                          [--images URL] [--rows N|all] [--rope P] [--quiet]\n"
      "       reportgen [--quiet] <runs> <first arch> <last arch> <PatternURL> <rows> <train> "
      "<test> <vali>\n"
      "\n"
      "Reports the classification results of the network architectures of an\n"
      "experiment over its runs as HTML pages under html\\ in the experiment's folder.\n"
      "\n"
      "reportgen <folder> reports the experiment in that folder (reportgen . the working\n"
      "folder's), the one that holds pat\\ and res\\. It takes from the result files\n"
      "there the runs, the architectures and the file kinds; 20 rows; and as image URL\n"
      "the folder's own file:// URL, so that image names relative to it resolve. It\n"
      "prints a short account and the page to open first. Options set any of these:\n"
      "  --runs N             runs 1 to N\n"
      "  --architectures A-B  architectures A to B (or one, A)\n"
      "  --kinds test,vali    the file kinds, any of train, test and vali\n"
      "  --images URL         text put in front of every image link\n"
      "  --rows N|all         rows of the partial worst-image pages (all: every row)\n"
      "  --rope P             points of error rate within which two architectures count\n"
      "                       as practically equivalent (default 1)\n"
      "  --quiet              nothing on standard output\n"
      "\n"
      "The eight positional arguments say the same, as the classic call does, with its\n"
      "progress lines:\n"
      "  <runs>          number of training runs, numbered 1 to <runs>\n"
      "  <first arch>    first architecture number\n"
      "  <last arch>     last architecture number (inclusive)\n"
      "  <PatternURL>    text put in front of every image link; the pages lie in\n"
      "                  html\\Architecture_<n>\\, so give an absolute file:// or http:// "
      "prefix\n"
      "  <rows>          rows of the partial worst-image pages; the text also names the\n"
      "                  global page html\\worst<rows>.html\n"
      "  <train> <test> <vali>\n"
      "                  1 selects that file kind, 0 leaves it out\n"
      "  --quiet         first, before the eight: no progress lines on standard output;\n"
      "                  the files, standard error and exit status stay the same\n"
      "Numbers are read like C's atoi: the leading digits, 0 without any. An argument that\n"
      "is not a plain number is noted on standard error with what it was read as.\n"
      "\n"
      "Read from the experiment's folder:\n"
      "  pat\\train0.pat               its line \"No. of output units : <n>\" (the categories)\n"
      "  pat\\<kind><run>.pat          the annotated pattern file of each selected kind and "
      "run\n"
      "  pat\\classes.txt              the classes' names, one a line (optional)\n"
      "  res\\<kind><arch>_<run>.res   the simulator's result file of each kind, architecture\n"
      "                               and run, saved with the teaching output\n"
      "  res\\architectures.txt        the architectures' names, \"<number> <name>\" a line\n"
      "                               (optional)\n"
      "Written:\n"
      "  html\\index.html              the overview: start here\n"
      "  html\\Architecture_<arch>\\    statistics, worst-image, distribution, category and\n"
      "                               confusion pages of each architecture\n"
      "  html\\                        the worst-image and category pages over all\n"
      "                               architectures, the CSV files and the explorer\n"
      "  dat\\js\\                      the chart scripts the distribution pages load, those\n"
      "                               missing (built into the program; files there are kept)\n"
      "\n"
      "Examples: reportgen .\n"
      "          reportgen ~/experiment --kinds test --images file:///home/me/images/\n"
      "          reportgen 3 3 5 file:///home/me/experiment/images 20 1 1 1\n"
      "\n"
      "The manual page (man reportgen) has the rest.\n";
  // The paths above are spelt with backslashes; users of this system see
  // them as they type them. (The progress lines keep the classic backslashes.)
  return platform::nativePath(text);
}

namespace {

// How a flag was read, for its note: what it converts to and whether that
// selects its kind.
std::string flagNote(const std::string& kind, const std::string& text) {
  // Looks at the text and not at its value, so "01" gets a note although it selects its kind.
  if (text == "0" || text == "1") return std::string();
  // The conversion and the comparison with 1 have to stay in step with selectFileKinds, or the
  // note would misstate what was selected.
  const int32_t value = platform::parseInt(text);
  return "reportgen: " + kind + " flag \"" + text + "\" is neither 0 nor 1; read as " +
         std::to_string(value) + " (" + kind + (value == 1 ? " selected)" : " not selected)");
}

}  // namespace

// Notes come out in the order of the arguments. Index 3, the image URL, is passed over because it
// is no number. Each access is guarded by the size, so a shorter list gives fewer notes instead of
// reading past its end.
std::vector<std::string> argumentNotes(const std::vector<std::string>& arguments) {
  std::vector<std::string> notes;
  const char* const numbers[] = {"number of runs", "first architecture", "last architecture"};
  for (size_t k = 0; k < 3 && k < arguments.size(); ++k) {
    std::string note = platform::numberReadingNote("reportgen", numbers[k], arguments[k]);
    if (!note.empty()) notes.push_back(note);
  }
  if (arguments.size() > 4) {
    std::string note = platform::numberReadingNote("reportgen", "row limit", arguments[4]);
    if (!note.empty()) notes.push_back(note);
  }
  const char* const kinds[] = {"train", "test", "vali"};
  // The flags lie at indexes 5 to 7. With seven arguments, k = 2 fails 7 < 7 and the last flag is
  // left alone.
  for (size_t k = 0; k < 3 && k + 5 < arguments.size(); ++k) {
    std::string note = flagNote(kinds[k], arguments[k + 5]);
    if (!note.empty()) notes.push_back(note);
  }
  return notes;
}

// Runs are checked before architectures and the first refusal returns, so a call beyond both
// bounds hears of one reason only. Up to the bounds `opens` is not called at all.
std::string boundRefusal(int64_t runs, int64_t firstArchitecture, int64_t lastArchitecture,
                         const std::vector<std::string>& kinds,
                         const std::function<bool(const std::string&)>& opens) {
  // Runs are walked only for an architecture.
  if (runs > kMostRunsUnchecked && firstArchitecture <= lastArchitecture) {
    const std::string head = "reportgen: " + std::to_string(runs) + " runs refused: ";
    const std::string tail = "; more than " + std::to_string(kMostRunsUnchecked) +
                             " runs are read only when the pattern files of the last run are there";
    // Without this, an empty list would pass through the loop below with no file found missing,
    // and any number of runs would be taken.
    if (kinds.empty()) return head + "no file kind is selected" + tail;
    for (const std::string& kind : kinds) {
      const std::string path = ".\\pat\\" + kind + std::to_string(runs) + ".pat";
      if (!opens(path)) return head + path + " cannot be opened" + tail;
    }
  }
  // Both ends count, hence the + 1. A reversed range such as 2 to 1 gives 0 and stays under the
  // bound. The 64 bits are needed: -2147483648 to 2147483647 makes 4294967296.
  const int64_t architectures = lastArchitecture - firstArchitecture + 1;
  if (architectures > kMostArchitecturesUnchecked) {
    const std::string head = "reportgen: architectures " + std::to_string(firstArchitecture) +
                             " to " + std::to_string(lastArchitecture) + " refused: ";
    const std::string tail = "; more than " + std::to_string(kMostArchitecturesUnchecked) +
                             " architectures are read only when a result file of the last one "
                             "is there";
    // Has to come before kinds.front(), which is undefined on an empty vector. With fewer than one
    // run there is no run 1 whose result file could be asked for.
    if (kinds.empty() || runs < 1) return head + "no result file is to be read" + tail;
    // One file stands for the whole range: for kind "test" and architectures 1 to 1001 it is
    // .\res\test1001_1.res.
    const std::string path = ".\\" + snnsfiles::resultFilePath(kinds.front(), lastArchitecture, 1);
    if (!opens(path)) return head + path + " cannot be opened" + tail;
  }
  return std::string();
}

// The message repeats the URL as given but names the scheme as linkScheme read it, so "
// JavaScript:alert(1)//" is reported with the scheme "javascript".
std::string urlRefusal(const std::string& url) {
  const LinkScheme scheme = linkScheme(url);
  if (schemeIsSafe(scheme)) return std::string();
  return "reportgen: the image URL \"" + url + "\" has the scheme \"" + scheme.name +
         ":\", which a browser would run or hand to another program, not show as a picture; "
         "give a relative path, a drive (C:\\...) or an http:, https: or file: URL";
}

}  // namespace reportgen
