// predimport: lays out a CSV file of predictions, written by any framework,
// as the pattern and result files that reportgen reads (pat\ and res\ in
// the working folder or in --out DIR), and prints the reportgen command
// line that reports them.
#include <string>
#include <vector>

#include "command_line.h"
#include "experiment.h"
#include "names_file.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/out_of_memory.h"
#include "read_predictions.h"
#include "snnsfiles/tree_layout.h"
#include "summary.h"
#include "tree_files.h"

namespace {

int finish(int status) {
  platform::flushConsole();
  return status;
}

// Bad input, or a tree that could not be put in place: one line, status 1.
int fail(const std::string& message) {
  platform::printErrorLine("predimport: " + message);
  return finish(1);
}

// The notes on what was written, on standard error.
void printNotes(const predimport::Experiment& experiment, const predimport::ReadOutcome& read,
                const std::string& prefix) {
  for (const std::string& note : predimport::gapNotes(experiment))
    platform::printErrorLine("predimport: " + note);
  for (const std::string& note :
       predimport::classNotes(experiment, read.classes, read.classesFixed))
    platform::printErrorLine("predimport: " + note);
  for (const std::string& note : predimport::scoreNotes(experiment))
    platform::printErrorLine("predimport: " + note);
  const std::string blanks = predimport::blankNamesNote(experiment);
  if (!blanks.empty()) platform::printErrorLine("predimport: " + blanks);
  // A names file of an earlier tree, kept by --force, would name these
  // classes or architectures in the report.
  const std::string namesFile = prefix + snnsfiles::kClassNamesFile;
  if (experiment.classNames.empty() && platform::fileOpens(namesFile))
    platform::printErrorLine("predimport: " + namesFile +
                             " stays from before and will name these classes in the report; "
                             "remove it, or give --names, if its names are not theirs");
  const std::string architecturesFile = prefix + snnsfiles::kArchitectureNamesFile;
  if (experiment.architectureNames.empty() && platform::fileOpens(architecturesFile))
    platform::printErrorLine("predimport: " + architecturesFile +
                             " stays from before and will name these architectures in the "
                             "report; remove it, or give --architectures, if its names are not "
                             "theirs");
}

}  // namespace

int main(int argc, char** argv) {
  platform::endCleanlyOutOfMemory("predimport");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (platform::answerInfoRequest(arguments, "predimport", predimport::helpText)) return finish(0);
  predimport::ImportSettings settings;
  std::string problem;
  if (!predimport::parseCommandLine(arguments, settings, problem)) {
    platform::printErrorLine("predimport: " + problem);
    platform::printErrorLine(predimport::kUsageLine);
    return finish(-1);
  }

  // The target is looked at before the file is read: an existing tree is
  // replaced only on request.
  const std::string prefix = predimport::folderPrefix(settings.out);
  if (!settings.out.empty() && !platform::isFolder(settings.out))
    return fail("the output folder " + settings.out + " does not exist");
  for (const char* folder : {snnsfiles::kPatternFolder, snnsfiles::kResultFolder}) {
    const std::string path = prefix + folder;
    if (platform::isFolder(path)) {
      if (!settings.force)
        return fail(path + " exists; --force replaces the files in it that the CSV defines");
    } else if (platform::fileOpens(path)) {
      return fail(path + " is a file, not a folder");
    }
  }

  // A tree that a run which never ended was writing is of no use to anyone.
  for (const std::string& stale : predimport::removeStaleTemporaryFolders(prefix))
    platform::printErrorLine("predimport: removed " + stale +
                             ", left half written by an earlier run that did not end");

  predimport::ClassSettings classes;
  classes.classes = settings.classes;
  if (!settings.names.empty()) {
    classes.namesGiven = true;
    classes.namesFile = settings.names;
    if (!predimport::readNamesFile(settings.names, classes.names, problem)) return fail(problem);
  }
  predimport::ArchitectureSettings architectures;
  if (!settings.architectures.empty()) {
    architectures.namesGiven = true;
    architectures.namesFile = settings.architectures;
    if (!predimport::readArchitectureNamesFile(settings.architectures, architectures.names,
                                               problem))
      return fail(problem);
  }
  predimport::Experiment experiment;
  const predimport::ReadOutcome read =
      predimport::readPredictionsFile(settings.predictions, classes, architectures, experiment);
  if (!read.taken) return fail(read.failure);

  const std::vector<predimport::TreeFile> files = predimport::treeFiles(experiment);
  std::string failure;
  const std::string temporary = predimport::makeTemporaryFolder(prefix, failure);
  if (temporary.empty()) return fail(failure);
  std::string date = platform::localAsctime();
  if (!date.empty() && date.back() == '\n') date.pop_back();
  if (!predimport::writeTree(experiment, read.classes, files, temporary, date, failure)) {
    predimport::removeTree(files, temporary);
    return fail(failure + "; nothing was put in place");
  }
  if (!predimport::putTreeInPlace(files, temporary, prefix, failure)) {
    predimport::removeTree(files, temporary);
    return fail(failure);
  }

  printNotes(experiment, read, prefix);
  for (const std::string& line : predimport::summaryLines(experiment)) platform::printLine(line);
  platform::printLine(predimport::writtenLine(experiment, read.classes, prefix));
  platform::printLine(predimport::reportgenCommand(settings.out, settings.urlGiven, settings.url));
  return finish(0);
}
