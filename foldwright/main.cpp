// Foldwright: splits "train.pat" in the working folder into the
// training and test pattern files of a k-fold cross-validation,
// train<i>.pat and test<i>.pat for i = 1..runs.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "folds.h"
#include "pattern_set.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/out_of_memory.h"

namespace {

int finish(int status) {
  platform::flushConsole();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  platform::endCleanlyOutOfMemory("Foldwright");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (platform::answerInfoRequest(arguments, "Foldwright", foldwright::helpText)) return finish(0);
  // The source file is checked before the arguments are looked at.
  std::FILE* source = platform::openFileForReading("train.pat");
  // Some systems open a folder for reading; the first read then fails.
  if (source && std::fgetc(source) == EOF && std::ferror(source)) {
    std::fclose(source);
    source = nullptr;
  }
  if (!source) {
    platform::printErrorLine("El archivo train.pat no existe.");
    return finish(-1);
  }
  int32_t runs = 0;
  const bool usable = foldwright::parseRuns(runs, argc, argv);
  if (argc == 2) {
    const std::string note =
        platform::numberReadingNote("Foldwright", "the number of folds", argv[1]);
    if (!note.empty()) platform::printErrorLine(note);
  }
  if (!usable) {
    std::fclose(source);
    platform::printErrorLine("Parametros Incorrectos: Foldwright.exe [runs]");
    platform::printErrorLine(foldwright::kUsageLine);
    return finish(-1);
  }
  std::fclose(source);

  foldwright::PatternSet set(runs);
  foldwright::readPatternSet(set);
  // Before any fold file is written: a count far beyond the patterns is a
  // typo that would write a full copy of train.pat per fold.
  const std::string refusal = foldwright::foldCountRefusal(runs, set.patterns.size());
  if (!refusal.empty()) {
    platform::printErrorLine(refusal);
    return finish(-1);
  }
  const std::string note = foldwright::foldCountNote(runs, set.patterns.size());
  if (!note.empty()) platform::printErrorLine(note);
  platform::printLine("R: " + std::to_string(runs));
  bool allWritten = true;
  set.trainingList.reserve(set.patterns.size());
  set.testList.reserve(set.patterns.size() / static_cast<size_t>(runs) + 1);
  for (int32_t i = 0; i < runs; ++i) {
    platform::printLine("i: " + std::to_string(i));
    foldwright::assignFold(set, runs, i + 1);
    if (!foldwright::writeFold(set, i + 1)) allWritten = false;
  }
  // A fold file that could not be written must not pass for a finished
  // split: the user would train on missing or truncated folds.
  return finish(allWritten ? 0 : 1);
}
