/*
 * Turns a command line of one folder and named options into report settings, with the names of the
 * result files filling in what the options leave open. parseFolderForm sorts the arguments and
 * keeps option values as raw text. enterFolderForm, which needs the folder and its position from
 * that parse, lists the folder res, has readTreeContents derive runs, architectures and kinds from
 * it, and lets folderSettings lay the options over them. Refusals come back with a text in
 * `problem`; after success the process works inside the folder.
 */
#include "reportgen/folder_form.h"

#include <algorithm>
#include <limits>

#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "reportgen/command_line.h"
#include "snnsfiles/tree_layout.h"

namespace reportgen {

namespace {

// The order matters: readResultName hands out indices into this array, the bool[3] arrays run
// parallel to it, and kinds are listed in this order however they were found or given.
const char* const kKinds[] = {"train", "test", "vali"};

// The option's field, by its name without the dashes; null for no such
// option.
std::optional<std::string>* optionField(FolderOptions& options, const std::string& name) {
  if (name == "runs") return &options.runs;
  if (name == "architectures") return &options.architectures;
  if (name == "kinds") return &options.kinds;
  if (name == "images") return &options.images;
  if (name == "rows") return &options.rows;
  if (name == "rope") return &options.rope;
  return nullptr;
}

bool refuse(std::string& problem, const std::string& why) {
  problem = why;
  return false;
}

// A whole number of plain decimal digits within int32_t, at least `least`.
bool readCount(const std::string& text, int64_t least, int64_t& value) {
  // At most ten characters keep the sum below far inside int64_t, so 2147483648 is read whole and
  // then refused by the range test instead of overflowing.
  if (!platform::isPlainDecimal(text) || text[0] == '-' || text[0] == '+' || text.size() > 10)
    return false;
  value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value >= least && value <= std::numeric_limits<int32_t>::max();
}

// The number of `<kind><number>_<number>.res` and its parts; false for any
// other name.
bool readResultName(const std::string& name, size_t& kind, int64_t& architecture, int64_t& run) {
  // Leaves `kind` at 3 when no prefix fits, which the next test relies on.
  for (kind = 0; kind < 3; ++kind)
    if (name.rfind(kKinds[kind], 0) == 0) break;
  const std::string suffix = ".res";
  if (kind == 3 || name.size() <= suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  const size_t from = std::string(kKinds[kind]).size();
  // The length cannot wrap: no kind contains a dot, so prefix and suffix never overlap.
  // "train12_3.res" leaves "12_3", and "test.res" leaves an empty text without a bar.
  const std::string numbers = name.substr(from, name.size() - suffix.size() - from);
  const size_t bar = numbers.find('_');
  if (bar == std::string::npos) return false;
  const std::string a = numbers.substr(0, bar), r = numbers.substr(bar + 1);
  // Numbers in the tree's names have no leading zeros; another spelling is
  // a file the report would never open.
  const auto plain = [](const std::string& t) { return t == "0" || (!t.empty() && t[0] != '0'); };
  // Architectures count from 0 but runs from 1, so "test0_1.res" is taken while "test3_0.res" and
  // "test03_1.res" are passed over.
  return plain(a) && plain(r) && readCount(a, 0, architecture) && readCount(r, 1, run);
}

bool readArchitectures(const std::string& text, ReportSettings& settings, std::string& problem) {
  // The search starts at 1 so that a leading minus is no range sign: "-5" reaches readCount whole
  // and is refused there.
  const size_t dash = text.find('-', 1);
  int64_t first = 0, last = 0;
  // The comma expression makes a single number a range of one: "7" gives 7 to 7.
  const bool read = dash == std::string::npos
                        ? readCount(text, 0, first) && (last = first, true)
                        : readCount(text.substr(0, dash), 0, first) &&
                              readCount(text.substr(dash + 1), 0, last) && first <= last;
  if (!read)
    return refuse(
        problem, "--architectures takes a number or a range A-B with A <= B, not \"" + text + "\"");
  settings.first = first;
  settings.last = last;
  settings.firstText = std::to_string(first);
  settings.lastText = std::to_string(last);
  return true;
}

bool readKinds(const std::string& text, std::vector<std::string>& kinds, std::string& problem) {
  bool chosen[3] = {false, false, false};
  size_t from = 0;
  // With <= an empty text or a trailing comma still yields one empty name, which is refused: after
  // "test," `from` is 5, equal to the size. Without a trailing comma `from` ends one past the
  // size.
  while (from <= text.size()) {
    const size_t comma = std::min(text.find(',', from), text.size());
    const std::string kind = text.substr(from, comma - from);
    const auto at = std::find(std::begin(kKinds), std::end(kKinds), kind);
    if (at == std::end(kKinds) || chosen[at - std::begin(kKinds)])
      return refuse(problem,
                    "--kinds takes train, test and vali, each at most once, separated by "
                    "commas, not \"" +
                        text + "\"");
    chosen[at - std::begin(kKinds)] = true;
    from = comma + 1;
  }
  // The list arrives holding the tree's kinds. It is replaced only once the whole text has been
  // accepted, and "test,train" comes out as train, test.
  kinds.clear();
  for (size_t k = 0; k < 3; ++k)
    if (chosen[k]) kinds.push_back(kKinds[k]);
  return true;
}

bool readRows(const std::string& text, ReportSettings& settings, std::string& problem) {
  int64_t rows = 0;
  if (text == "all") {
    // No category's rows cut: the partial pages are the pages of all rows,
    // and the global one is worstAll.html itself, the same bytes.
    rows = std::numeric_limits<int32_t>::max();
  } else if (!readCount(text, 0, rows)) {
    return refuse(problem, "--rows takes a number of rows or all, not \"" + text + "\"");
  }
  settings.partialRowLimit = static_cast<int32_t>(rows);
  settings.limitText = text == "all" ? "All" : std::to_string(rows);
  // Built from limitText, which therefore has to be set first.
  settings.worstPageName = worstPageName(settings.limitText);
  return true;
}

bool readRope(const std::string& text, ReportSettings& settings, std::string& problem) {
  const double rope = platform::parseDouble(text);
  bool digits = !text.empty();
  for (char c : text) digits = digits && ((c >= '0' && c <= '9') || c == '.');
  // The character test refuses signs and exponents, so "1e1" fails although 10 lies in range. The
  // negated comparison also refuses NaN, for which every comparison is false.
  if (!digits || !(rope >= 0 && rope <= 100))
    return refuse(problem, "--rope takes percentage points of error rate from 0 to 100, not \"" +
                               text + "\"");
  settings.ropePercent = rope;
  return true;
}

}  // namespace

FolderForm parseFolderForm(const std::vector<std::string>& arguments, FolderOptions& options,
                           std::string& problem) {
  options = FolderOptions();
  std::vector<std::string> folders;
  bool named = false;
  size_t quiet = 0;
  for (size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    // A request for help or the version among other arguments is a wrong
    // call of either form: the usage line answers it.
    if (argument == "-h" || argument == "--help" || argument == "--version")
      return FolderForm::NotThisForm;
    if (argument.rfind("--", 0) != 0) {
      folders.push_back(argument);
      // Kept so that enterFolderForm can put the absolute path in the same place. With several
      // folders it holds the last one, but then the form is not taken.
      options.folderAt = k;
      continue;
    }
    // The quiet switch does not set `named`, so it never claims the call for this form: "--quiet a
    // b" is NotThisForm, while "--rows 5 a b" is Refused.
    if (argument == kQuietSwitch) {
      ++quiet;
      continue;
    }
    named = true;
    const size_t equals = argument.find('=');
    // For "--rows=5" the equals sign is at 6, and 6 - 2 = 4 characters from position 2 give
    // "rows". Without one, npos takes the rest.
    const std::string name = argument.substr(2, equals == std::string::npos ? equals : equals - 2);
    std::optional<std::string>* field = optionField(options, name);
    if (!field) return problem = "no option " + argument.substr(0, equals), FolderForm::Refused;
    // A given but empty value, as in "--images=", counts as given too, since the optional is
    // tested and not its text.
    if (field->has_value()) return problem = "--" + name + " given twice", FolderForm::Refused;
    // Without an equals sign the next argument is the value whatever it looks like: "--rows
    // --quiet" stores "--quiet", which readRows refuses later.
    if (equals != std::string::npos) {
      *field = argument.substr(equals + 1);
    } else if (k + 1 < arguments.size()) {
      *field = arguments[++k];
    } else {
      return problem = "--" + name + " needs a value", FolderForm::Refused;
    }
  }
  if (folders.size() != 1 && !named) return FolderForm::NotThisForm;
  if (quiet > 1) return problem = "--quiet given twice", FolderForm::Refused;
  options.quiet = quiet == 1;
  if (folders.size() != 1) {
    problem = folders.empty() ? "no folder given"
                              : "one folder only, not " + std::to_string(folders.size()) +
                                    " arguments besides the options";
    return FolderForm::Refused;
  }
  options.folder = folders.front();
  return FolderForm::Taken;
}

TreeContents readTreeContents(const std::vector<std::string>& resultFolderNames) {
  TreeContents tree;
  bool kindSeen[3] = {false, false, false};
  for (const std::string& name : resultFolderNames) {
    size_t kind = 0;
    int64_t architecture = 0, run = 0;
    if (!readResultName(name, kind, architecture, run)) continue;
    // The first result file sets both ends. Starting from 0 instead, architectures 5 to 8 would
    // come out as 0 to 8.
    if (tree.resultFiles == 0) tree.firstArchitecture = tree.lastArchitecture = architecture;
    ++tree.resultFiles;
    kindSeen[kind] = true;
    // The highest run number, not a count of runs: files of runs 1 and 4 give 4. readCount has
    // already kept it within int32_t.
    tree.lastRun = std::max<int32_t>(tree.lastRun, static_cast<int32_t>(run));
    tree.firstArchitecture = std::min(tree.firstArchitecture, architecture);
    tree.lastArchitecture = std::max(tree.lastArchitecture, architecture);
  }
  for (size_t k = 0; k < 3; ++k)
    if (kindSeen[k]) tree.kinds.push_back(kKinds[k]);
  return tree;
}

// The tree's values go in first and each given option then overwrites its own. A refusal leaves
// `settings` partly filled, so they are of use only after true.
bool folderSettings(const FolderOptions& options, const TreeContents& tree,
                    const std::string& absoluteFolder, ReportSettings& settings,
                    std::string& problem) {
  settings = ReportSettings();
  settings.runs = tree.lastRun;
  settings.first = tree.firstArchitecture;
  settings.last = tree.lastArchitecture;
  settings.firstText = std::to_string(settings.first);
  settings.lastText = std::to_string(settings.last);
  settings.kinds = tree.kinds;
  settings.patternUrl = options.images ? *options.images : snnsfiles::folderUrl(absoluteFolder);
  int64_t runs = tree.lastRun;
  if (options.runs && !readCount(*options.runs, 1, runs))
    return refuse(problem, "--runs takes a number of runs from 1, not \"" + *options.runs + "\"");
  settings.runs = static_cast<int32_t>(runs);
  settings.runsText = std::to_string(runs);
  if (options.architectures && !readArchitectures(*options.architectures, settings, problem))
    return false;
  if (options.kinds && !readKinds(*options.kinds, settings.kinds, problem)) return false;
  // The default goes through readRows like a given value, so that row limit, limit text and page
  // name are set together.
  if (!readRows(options.rows ? *options.rows : "20", settings, problem)) return false;
  if (options.rope && !readRope(*options.rope, settings, problem)) return false;
  settings.quiet = true;  // the classic progress lines give way to a short account
  return true;
}

bool enterFolderForm(const FolderOptions& options, const std::vector<std::string>& arguments,
                     ReportSettings& settings, std::vector<std::string>& described,
                     std::string& problem) {
  const std::string& folder = options.folder;
  const std::string absolute = platform::absolutePath(folder);
  if (absolute.empty() || !platform::isFolder(folder))
    return refuse(problem, "reportgen: there is no folder " + folder);
  const std::string results = folder + "\\" + snnsfiles::kResultFolder;
  std::vector<std::string> names;
  if (!platform::isFolder(results) || !platform::listFolder(results, names))
    return refuse(problem, "reportgen: " + absolute + " holds no folder res with result files; " +
                               "give the folder of the experiment, the one that holds pat and res");
  const TreeContents tree = readTreeContents(names);
  // An empty tree will do only when the options supply all three things the names would have told;
  // otherwise the settings would rest on a tree without runs or kinds.
  if (tree.resultFiles == 0 && !(options.runs && options.architectures && options.kinds))
    return refuse(problem, "reportgen: " + platform::nativePath(results) +
                               " holds no result file named <kind><architecture>_<run>.res");
  if (!folderSettings(options, tree, absolute, settings, problem)) {
    problem = "reportgen: " + problem;
    return false;
  }
  // settings.quiet is true in this form either way; the --quiet switch turns off only the short
  // account.
  settings.account = !options.quiet;
  // Comes after the checks and the listing, because a relative `folder` would no longer resolve
  // once inside it, and so that an earlier refusal leaves the working folder as it was.
  if (!platform::changeFolder(folder))
    return refuse(problem, "reportgen: cannot work in " + absolute + ": " +
                               platform::errorText(platform::lastErrorCode()));
  described = arguments;
  // `arguments` must be the list parseFolderForm read, as folderAt is an index into it. The
  // absolute path still holds after the change of folder.
  described[options.folderAt] = absolute;
  return true;
}

}  // namespace reportgen
