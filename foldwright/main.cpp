// Foldwright: splits "train.pat" in the working directory into the
// training and test pattern files of a k-fold cross-validation,
// train<i>.pat and test<i>.pat for i = 1..runs.
#include <cstdint>
#include <cstdio>
#include <string>

#include "folds.h"
#include "pattern_set.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

int finish(int status) {
  platform::flushConsole();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // The source file is checked before the arguments are looked at.
  std::FILE* source = platform::openFileForReading("train.pat");
  // Some systems open a directory for reading; the first read then fails.
  if (source && std::fgetc(source) == EOF && std::ferror(source)) {
    std::fclose(source);
    source = nullptr;
  }
  if (!source) {
    platform::printErrorLine("El archivo train.pat no existe.");
    return finish(-1);
  }
  int32_t runs = 0;
  if (!foldwright::parseRuns(runs, argc, argv)) {
    std::fclose(source);
    platform::printErrorLine("Parametros Incorrectos: Foldwright.exe [runs]");
    return finish(-1);
  }
  std::fclose(source);

  foldwright::PatternSet set(runs);
  foldwright::readPatternSet(set);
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
