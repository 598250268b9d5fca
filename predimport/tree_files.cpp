#include "tree_files.h"

#include <vector>

#include "platform/files.h"
#include "snnsfiles/output_values.h"
#include "snnsfiles/pattern_layout.h"
#include "snnsfiles/result_layout.h"
#include "snnsfiles/tree_layout.h"

namespace predimport {

namespace {

constexpr size_t kWriteBuffer = size_t{1} << 20;
// Goes to the writer and also to the helpers that lay out output lists themselves, so that both
// put the same line ends into a file.
constexpr platform::LineEnd kLineEnd = platform::LineEnd::CrLf;

// The space in front belongs to the header's text after the colon, as in the literal " 0" passed
// for the input units.
std::string outputUnitsText(int32_t classes) { return " " + std::to_string(classes); }

// Each image as a pattern without input values whose output values are
// the one-hot vector of its true class.
void writePatterns(platform::FileWriter& writer, const PatternList& list, int32_t classes,
                   std::string_view date) {
  const size_t count = patternCount(list);
  snnsfiles::writePatternHeader(writer, count, " 0", outputUnitsText(classes), date);
  // One digit per class with a space between: 3 classes give 5 characters, "0 0 0", with the digit
  // of class c at 2 * c. `classes` must be at least 1, or the unsigned length wraps around.
  std::string outputs(2 * static_cast<size_t>(classes) - 1, ' ');
  for (size_t k = 0; k < outputs.size(); k += 2) outputs[k] = '0';
  std::string reference;
  // A write error ends the loop early; writeTree finds it in writer.error after closing.
  for (size_t p = 0; p < count && writer.error == 0; ++p) {
    reference.assign(1, '"');
    reference += patternName(list, p);
    reference += '"';
    const size_t one = 2 * static_cast<size_t>(list.targets[p]);
    // Only this digit changes from pattern to pattern, so the string is reused: class 1 of 3 turns
    // "0 0 0" into "0 1 0". It must be set back afterwards, or the next pattern would show two
    // classes. The target must lie below `classes`, since the index is not checked here.
    outputs[one] = '1';
    snnsfiles::writePatternBlock(writer, std::to_string(p + 1), reference, "", outputs);
    outputs[one] = '0';
  }
}

// The scores of each pattern's row as the network's outputs, 0 for a class
// without a score column.
void writeScores(platform::FileWriter& writer, const snnsfiles::OneHotLists& lists,
                 const Experiment& experiment, const ResultList& results,
                 const PatternList& patterns, int32_t classes) {
  const size_t scores = experiment.scoreColumns;
  // Kept across the rows: a class with a score column is overwritten for each pattern, one without
  // keeps this 0.
  std::vector<double> values(static_cast<size_t>(classes), 0.0);
  std::string outputs;
  for (size_t p = 0; p < patternCount(patterns) && writer.error == 0; ++p) {
    // Scores lie row after row in column order, so with 2 columns the scores of p = 1 start at
    // index 2. scoreClasses maps a column to its class: columns dog, cat with classes cat, dog,
    // eel turn 0.25, 0.7 into 0.7, 0.25, 0. The same p picks the target, so a result list must
    // keep the order of its pattern list.
    for (size_t s = 0; s < scores; ++s)
      values[static_cast<size_t>(experiment.scoreClasses[s])] = results.scores[p * scores + s];
    outputs.clear();
    snnsfiles::appendOutputList(outputs, values.data(), classes, kLineEnd);
    snnsfiles::writeValuesBlock(writer, lists, static_cast<int64_t>(p + 1), patterns.targets[p],
                                outputs);
  }
}

void writeResults(platform::FileWriter& writer, const Experiment& experiment,
                  const ResultList& results, int32_t classes, std::string_view date) {
  // An index rather than a copy: the results of several architectures can refer to one pattern
  // list and take their targets from it.
  const PatternList& patterns = experiment.patternLists[results.patterns];
  const size_t count = patternCount(patterns);
  snnsfiles::writeResultHeader(writer, static_cast<int64_t>(count), 0, classes, date);
  const snnsfiles::OneHotLists lists = snnsfiles::makeOneHotLists(classes, kLineEnd);
  // Score columns decide the form of the whole file; results.outputs is not read then.
  if (experiment.scoreColumns > 0) {
    writeScores(writer, lists, experiment, results, patterns, classes);
    return;
  }
  for (size_t p = 0; p < count && writer.error == 0; ++p)
    snnsfiles::writeOneHotBlock(writer, lists, static_cast<int64_t>(p + 1), patterns.targets[p],
                                results.outputs[p]);
}

// Turns a folder prefix back into the plain folder path that removeDirectory is given.
std::string withoutSeparator(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// The folders that are created, moved and removed as a unit. putTreeInPlace matches file paths
// against these names, so a file outside them would not be moved one by one.
constexpr const char* kFolders[] = {snnsfiles::kPatternFolder, snnsfiles::kResultFolder};

constexpr int kMostTemporaryFolders = 100;

std::string temporaryFolderName(const std::string& prefix, int attempt) {
  return prefix + "predimport.tmp" + (attempt == 1 ? std::string() : std::to_string(attempt));
}

bool writeMarker(const std::string& folder) {
  platform::FileWriter writer;
  if (platform::createFileWriter(writer, folder + "\\" + kTemporaryMarker, kLineEnd, 256))
    platform::writeLine(writer,
                        "predimport writes its tree here and moves it into place when complete; "
                        "a folder with this file left behind is removed by its next run");
  return platform::closeFileWriter(writer);
}

// Removes the temporary folder and what a run puts in it; what else is in
// it stays, and so does the folder then.
void removeTemporaryFolder(const std::string& folder) {
  std::vector<std::string> names;
  for (const char* inner : kFolders) {
    const std::string path = folder + "\\" + inner;
    if (platform::listFolder(path, names))
      for (const std::string& name : names) platform::removeFile(path + "\\" + name);
    platform::removeFolder(path);
  }
  platform::removeFile(folder + "\\" + kTemporaryMarker);
  platform::removeFolder(folder);
}

}  // namespace

std::vector<TreeFile> treeFiles(const Experiment& experiment) {
  std::vector<TreeFile> files;
  files.push_back({TreeFile::Content::Classes, 0, snnsfiles::kClassCountFile});
  if (!experiment.classNames.empty())
    files.push_back({TreeFile::Content::ClassNames, 0, snnsfiles::kClassNamesFile});
  for (size_t k = 0; k < experiment.patternLists.size(); ++k) {
    const PatternList& list = experiment.patternLists[k];
    files.push_back({TreeFile::Content::Patterns, k,
                     snnsfiles::patternFilePath(kindName(list.kind), list.run)});
  }
  for (size_t k = 0; k < experiment.resultLists.size(); ++k) {
    const ResultList& results = experiment.resultLists[k];
    const PatternList& list = experiment.patternLists[results.patterns];
    files.push_back(
        {TreeFile::Content::Results, k,
         snnsfiles::resultFilePath(kindName(list.kind), results.architecture, list.run)});
  }
  if (!experiment.architectureNames.empty())
    files.push_back({TreeFile::Content::ArchitectureNames, 0, snnsfiles::kArchitectureNamesFile});
  return files;
}

std::string folderPrefix(const std::string& folder) {
  if (folder.empty()) return ".\\";
  if (folder.back() == '\\' || folder.back() == '/') return folder;
  return folder + "\\";
}

std::string makeTemporaryFolder(const std::string& prefix, std::string& failure) {
  int error = 0;
  for (int attempt = 1; attempt <= kMostTemporaryFolders; ++attempt) {
    const std::string name = temporaryFolderName(prefix, attempt);
    if (platform::createFolder(name)) {
      if (writeMarker(name)) return name + "\\";
      error = platform::lastErrorCode();
      platform::removeFolder(name);
      break;
    }
    error = platform::lastErrorCode();
    if (!platform::isFolder(name)) break;  // not in the way: the folder cannot be made
  }
  failure = "cannot make a temporary folder in " + prefix + ": " + platform::errorText(error);
  return std::string();
}

std::vector<std::string> removeStaleTemporaryFolders(const std::string& prefix) {
  std::vector<std::string> removed;
  for (int attempt = 1; attempt <= kMostTemporaryFolders; ++attempt) {
    const std::string name = temporaryFolderName(prefix, attempt);
    if (!platform::isFolder(name) || !platform::fileOpens(name + "\\" + kTemporaryMarker)) continue;
    removeTemporaryFolder(name);
    removed.push_back(name);
  }
  return removed;
}

bool writeTree(const Experiment& experiment, int32_t classes, const std::vector<TreeFile>& files,
               const std::string& prefix, std::string_view date, std::string& failure) {
  for (const char* folder : kFolders) {
    if (!platform::createFolder(prefix + folder) && !platform::isFolder(prefix + folder)) {
      failure =
          "cannot make " + prefix + folder + ": " + platform::errorText(platform::lastErrorCode());
      return false;
    }
  }
  for (const TreeFile& file : files) {
    platform::FileWriter writer;
    if (platform::createFileWriter(writer, prefix + file.path, kLineEnd, kWriteBuffer)) {
      switch (file.content) {
        case TreeFile::Content::Classes:  // a pattern file without patterns
          snnsfiles::writePatternHeader(writer, 0, " 0", outputUnitsText(classes), date);
          break;
        case TreeFile::Content::ClassNames:
          for (const std::string& name : experiment.classNames) platform::writeLine(writer, name);
          break;
        case TreeFile::Content::Patterns:
          writePatterns(writer, experiment.patternLists[file.list], classes, date);
          break;
        case TreeFile::Content::Results:
          writeResults(writer, experiment, experiment.resultLists[file.list], classes, date);
          break;
        case TreeFile::Content::ArchitectureNames:  // "<number> <name>", as the report reads it
          for (const ArchitectureName& entry : experiment.architectureNames)
            platform::writeLine(writer, std::to_string(entry.number) + " " + entry.name);
          break;
      }
    }
    platform::closeFileWriter(writer);
    if (writer.error != 0) {
      failure = "cannot write " + prefix + file.path + ": " + platform::errorText(writer.error);
      return false;
    }
  }
  return true;
}

bool putTreeInPlace(const std::vector<TreeFile>& files, const std::string& from,
                    const std::string& to, std::string& failure) {
  const auto moved = [&failure](const std::string& source, const std::string& target) {
    if (platform::renamePath(source, target)) return true;
    failure = "cannot move " + source + " to " + target + ": " +
              platform::errorText(platform::lastErrorCode());
    return false;
  };
  for (const char* folder : kFolders) {
    const std::string source = from + folder;
    const std::string target = to + folder;
    if (!platform::isFolder(target)) {
      if (!moved(source, target)) return false;
      continue;
    }
    const std::string inside = std::string(folder) + "\\";
    for (const TreeFile& file : files)
      if (file.path.compare(0, inside.size(), inside) == 0 &&
          !moved(from + file.path, to + file.path))
        return false;
    platform::removeFolder(source);
  }
  platform::removeFile(from + kTemporaryMarker);
  platform::removeFolder(withoutSeparator(from));
  return true;
}

void removeTree(const std::vector<TreeFile>& files, const std::string& from) {
  for (const TreeFile& file : files) platform::removeFile(from + file.path);
  for (const char* folder : kFolders) platform::removeFolder(from + folder);
  platform::removeFile(from + kTemporaryMarker);
  platform::removeFolder(withoutSeparator(from));
}

}  // namespace predimport
