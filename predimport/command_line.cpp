/*
 * Turns the arguments after the program's name into an ImportSettings or a one-line problem, and
 * holds the usage and help texts. A single pass over the arguments tells options from files,
 * stores option values as they come and stops at the first refusal. The number of files is judged
 * only after that pass, so a bad option is reported ahead of a missing file. Paths are stored as
 * given, without being opened.
 */
#include "command_line.h"

#include "platform/files.h"
#include "prediction_rows.h"

namespace predimport {

// The options are spelt out by hand here, in helpText and in the name checks of parseCommandLine,
// so a new option has to be added in all three.
const char* const kUsageLine =
    "usage: predimport [--classes N] [--names FILE] [--architectures FILE] [--out DIR] [--force] "
    "[--url URL] <predictions.csv> (predimport --help tells more)";

namespace {

// Returns false in every case, so that a caller can store its message and give up in one return
// statement.
bool refuse(std::string& problem, std::string text) {
  problem = std::move(text);
  return false;
}

}  // namespace

// The settings are reset first, so nothing of an earlier call stays in them. After a refusal they
// hold what was stored before the faulty argument; on success `problem` is left as it was.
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
    // An empty argument and a lone "-" are too short for an option and count as files. After "--"
    // everything does, so "-- --force" gives a predictions file named --force.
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
    // Without "=" the name is the whole argument. The cut is at the first "=", so --url=a=b has
    // the value a=b. Names must match in full: --class is unknown, and so is --force=1, since
    // --force was compared whole above.
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (name != "--classes" && name != "--names" && name != "--architectures" && name != "--out" &&
        name != "--url")
      return refuse(problem, "unknown option " + argument);
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (k + 1 < arguments.size()) {
      // The next argument is the value whatever it looks like: "--out --force" gives a folder
      // named --force and leaves force off. Stepping k keeps the value from being read again as a
      // file or an option.
      value = arguments[++k];
    } else {
      return refuse(problem, name + " needs a value");
    }
    // Binds to the flag of this option, so one check serves them all. Both this chain and the one
    // below end in --url: an option added to the names above but not here would be noted as --url.
    bool& given = name == "--classes"         ? classesGiven
                  : name == "--names"         ? namesGiven
                  : name == "--architectures" ? architecturesGiven
                  : name == "--out"           ? outGiven
                                              : settings.urlGiven;
    if (given) return refuse(problem, name + " given twice");
    given = true;
    if (name == "--classes") {
      int32_t classes = 0;
      // 0 is refused because settings.classes uses it for "not given". The search for a point
      // turns down 3.0 whatever readWholeNumber makes of it.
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
      // An empty URL is accepted, unlike an empty file or folder; urlGiven tells it from no --url
      // at all.
      settings.url = value;
    }
  }
  if (files.empty()) return refuse(problem, "no predictions file given");
  // Names the first two files only: for a.csv, b.csv and c.csv the message counts 3 and puts "..."
  // after the second.
  if (files.size() > 1)
    return refuse(problem, "one predictions file, not " + std::to_string(files.size()) + " (\"" +
                               files[0] + "\", \"" + files[1] + "\"" +
                               (files.size() > 2 ? ", ..." : "") + ")");
  settings.predictions = files[0];
  return true;
}

std::string helpText() {
  std::string text =
      "usage: predimport [--classes N] [--names FILE] [--architectures FILE]\n"
      "                  [--out DIR] [--force] [--url URL] <predictions.csv>\n"
      "\n"
      "Lays out the predictions of any image classifier as the pattern and result\n"
      "files that reportgen reads, and prints the reportgen command that reports them:\n"
      "\n"
      "  predimport preds.csv && reportgen .\n"
      "\n"
      "  <predictions.csv>  one row per architecture, run, file kind and image\n"
      "  --classes N        the number of classes, where some never occur (default:\n"
      "                     1 + the largest class index, or the number of names)\n"
      "  --names FILE       the class names, one a line, the first naming class 0:\n"
      "                     they fix the classes' order (default: names sorted) and\n"
      "                     name class indexes too\n"
      "  --architectures FILE\n"
      "                     the architectures' names, \"<number> <name>\" a line: they\n"
      "                     fix the numbers of the names (default: 1, 2, ... in the\n"
      "                     order of first appearance) and name numbers too\n"
      "  --out DIR          write pat\\ and res\\ into DIR, not the working folder\n"
      "  --force            replace the files of an existing pat\\ and res\\ that the\n"
      "                     CSV defines (others there stay)\n"
      "  --url URL          the image URL of the printed reportgen command (default:\n"
      "                     reportgen's, the file URL of the output folder)\n"
      "\n"
      "Read:    a CSV file (RFC 4180, LF or CR LF, UTF-8 or plain bytes) whose header\n"
      "         names the columns architecture (a number from 1 or a name), run,\n"
      "         kind (train, test or vali), image, target and predicted (empty for no\n"
      "         winner) or a score column per class, score_<class>, or both; a class\n"
      "         is an index from 0 or a name; header names in any case, blanks\n"
      "         around fields dropped; other columns are ignored\n"
      "Scores:  the first of the largest wins, as numpy's argmax picks it, or beside\n"
      "         predicted the predicted class; every other score as high is written\n"
      "         0.00001 below the winner's, so that reportgen finds that winner\n"
      "Written: pat\\train0.pat (the number of classes), pat\\classes.txt (their\n"
      "         names, if they have any), pat\\<kind><run>.pat (the images),\n"
      "         res\\<kind><architecture>_<run>.res (the predictions, or the scores\n"
      "         as output values), res\\architectures.txt (the architectures' names,\n"
      "         if they have any), made in a temporary folder and moved into place\n"
      "         only when complete\n"
      "Printed: reportgen . (or reportgen DIR after --out DIR), with --images URL\n"
      "         after --url URL\n"
      "\n"
      "The manual page (man predimport) has the rest.\n";
  // The paths above are spelt with backslashes; users of this system see
  // them as they type them. (The console lines keep the classic backslashes.)
  return platform::nativePath(text);
}

}  // namespace predimport
