#include "command_line.h"

#include "platform/files.h"
#include "prediction_rows.h"

namespace predimport {

const char* const kUsageLine =
    "usage: predimport [--classes N] [--names FILE] [--architectures FILE] [--out DIR] [--force] "
    "[--url URL] <predictions.csv> (predimport --help tells more)";

namespace {

bool refuse(std::string& problem, std::string text) {
  problem = std::move(text);
  return false;
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& arguments, ImportSettings& settings,
                      std::string& problem) {
  settings = ImportSettings();
  bool classesGiven = false;
  bool namesGiven = false;
  bool architecturesGiven = false;
  bool outGiven = false;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--force") {
      if (settings.force) return refuse(problem, "--force given twice");
      settings.force = true;
      continue;
    }
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (name != "--classes" && name != "--names" && name != "--architectures" && name != "--out" &&
        name != "--url")
      return refuse(problem, "unknown option " + argument);
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (k + 1 < arguments.size()) {
      value = arguments[++k];
    } else {
      return refuse(problem, name + " needs a value");
    }
    bool& given = name == "--classes"         ? classesGiven
                  : name == "--names"         ? namesGiven
                  : name == "--architectures" ? architecturesGiven
                  : name == "--out"           ? outGiven
                                              : settings.urlGiven;
    if (given) return refuse(problem, name + " given twice");
    given = true;
    if (name == "--classes") {
      int32_t classes = 0;
      if (readWholeNumber(value, classes) != WholeNumber::Taken || classes < 1 ||
          classes > kMostClasses || value.find('.') != std::string::npos)
        return refuse(problem, "--classes needs a number of classes from 1 to " +
                                   std::to_string(kMostClasses) + ", not \"" + value + "\"");
      settings.classes = classes;
    } else if (name == "--names") {
      if (value.empty()) return refuse(problem, "--names needs a file");
      settings.names = value;
    } else if (name == "--architectures") {
      if (value.empty()) return refuse(problem, "--architectures needs a file");
      settings.architectures = value;
    } else if (name == "--out") {
      if (value.empty()) return refuse(problem, "--out needs a folder");
      settings.out = value;
    } else {
      settings.url = value;
    }
  }
  if (files.empty()) return refuse(problem, "no predictions file given");
  if (files.size() > 1)
    return refuse(problem, "one predictions file, not " + std::to_string(files.size()) + " (\"" +
                               files[0] + "\", \"" + files[1] + "\"" +
                               (files.size() > 2 ? ", ..." : "") + ")");
  settings.predictions = files[0];
  return true;
}

std::string helpText() {
  std::string text =
      "usage: predimport [--classes N] [--names FILE] [--out DIR] [--force]\n"
      "                  [--url URL] <predictions.csv>\n"
      "\n"
      "Lays out the predictions of any image classifier as the pattern and result\n"
      "files that reportgen reads, and prints the reportgen command that reports them.\n"
      "\n"
      "  <predictions.csv>  one row per architecture, run, file kind and image\n"
      "  --classes N        the number of classes, where some never occur (default:\n"
      "                     1 + the largest class index, or the number of names)\n"
      "  --names FILE       the class names, one a line, the first naming class 0:\n"
      "                     they fix the classes' order (default: names sorted) and\n"
      "                     name class indexes too\n"
      "  --out DIR          write pat\\ and res\\ into DIR, not the working folder\n"
      "  --force            replace the files of an existing pat\\ and res\\ that the\n"
      "                     CSV defines (others there stay)\n"
      "  --url URL          the image URL of the printed reportgen command (default:\n"
      "                     the file URL of the output folder)\n"
      "\n"
      "Read:    a CSV file (RFC 4180, LF or CR LF, UTF-8 or plain bytes) whose header\n"
      "         names the columns architecture, run, kind (train, test or vali),\n"
      "         image, target and either predicted (empty for no winner) or a score\n"
      "         column per class, score_<class> (the highest above 0 wins); a class\n"
      "         is an index from 0 or a name; header names in any case, blanks\n"
      "         around fields dropped; other columns are ignored\n"
      "Written: pat\\train0.pat (the number of classes), pat\\classes.txt (their\n"
      "         names, if they have any), pat\\<kind><run>.pat (the images),\n"
      "         res\\<kind><architecture>_<run>.res (the predictions, or the scores\n"
      "         as output values), made in a temporary folder and moved into place\n"
      "         only when complete\n"
      "\n"
      "Example: predimport preds.csv && reportgen 1 1 1 file:///data/ 20 0 1 0\n"
      "\n"
      "The manual page (man predimport) has the rest.\n";
  // The paths above are spelt with backslashes; users of this system see
  // them as they type them. (The console lines keep the classic backslashes.)
  return platform::nativePath(text);
}

}  // namespace predimport
