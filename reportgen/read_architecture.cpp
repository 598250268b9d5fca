#include "read_architecture.h"

#include <utility>

#include "platform/console.h"
#include "platform/jobs.h"
#include "result_file.h"

namespace reportgen {

namespace {

const char* const kTrainZero = ".\\pat\\train0.pat";

std::string resultFilePath(const std::string& kind, int32_t architecture, int64_t run) {
  return ".\\res\\" + kind + std::to_string(architecture) + "_" + std::to_string(run) + ".res";
}

// One run and kind: its pattern file's names and its result file's blocks.
struct FilePair {
  int64_t run = 0;
  size_t kind = 0;
  std::string patternPath;
  std::string resultPath;
  ImageList images;
  ImageListReport imageReport;
  DecodedResultFile decoded;
};

// The wrong and all blocks that one result file added to the outcomes.
RunCounts countRun(int64_t run, const PatternOutcomes& outcomes, size_t from) {
  RunCounts counts;
  counts.run = static_cast<int32_t>(run);
  for (size_t i = from; i < outcomes.size(); ++i) {
    ++counts.blocks;
    if (outcomes[i].target != outcomes[i].output) ++counts.wrong;
  }
  return counts;
}

}  // namespace

bool readArchitecture(const ReportSettings& settings, int32_t architecture, ImageCatalog& catalog,
                      PatternMemory* memory, ArchitectureInput& input) {
  input.architecture = architecture;
  std::string problem;
  if (makeConfusionMatrix(kTrainZero, input.matrix, problem) != MatrixSizeProblem::None) {
    platform::printErrorLine(problem);
    return false;
  }
  const std::vector<std::string>& kinds = settings.kinds;
  input.summary.architecture = architecture;
  for (const std::string& kind : kinds) input.summary.kinds.push_back({kind, {}});
  input.runRead.assign(settings.runs > 0 ? static_cast<size_t>(settings.runs) + 1 : 0, false);

  std::vector<FilePair> files;
  for (int64_t run = 1; run <= settings.runs; ++run) {
    for (size_t k = 0; k < kinds.size(); ++k) {
      FilePair pair;
      pair.run = run;
      pair.kind = k;
      pair.patternPath = ".\\pat\\" + kinds[k] + std::to_string(run) + ".pat";
      pair.resultPath = resultFilePath(kinds[k], architecture, run);
      files.push_back(std::move(pair));
    }
  }
  // The pattern files fill the catalog and so are read in turn, by one
  // job; every result file is read by a job of its own. None prints.
  const int32_t classCount = static_cast<int32_t>(input.matrix.size());
  std::vector<platform::Job> jobs;
  jobs.push_back({[&files, &catalog, memory] {
                    for (FilePair& pair : files)
                      pair.imageReport =
                          readImageList(pair.patternPath, catalog, pair.images,
                                        memory ? &(*memory)[pair.patternPath] : nullptr);
                    return true;
                  },
                  std::string()});
  for (FilePair& pair : files) {
    jobs.push_back({[&pair, classCount] {
                      decodeResultFile(pair.resultPath, classCount, pair.decoded);
                      return true;
                    },
                    std::string()});
  }
  platform::runJobs(std::move(jobs));

  for (FilePair& pair : files) {
    if (pair.kind == 0)
      platform::printLine("run: " + std::to_string(pair.run) +
                          " - arquitectura: " + std::to_string(architecture));
    printImageListProblems(pair.patternPath, pair.imageReport);
    const size_t before = input.outcomes.size();
    const ResultFileReport read =
        applyResultFile(pair.resultPath, pair.decoded, input.matrix, input.outcomes, pair.images);
    if (read.opened) {
      input.runRead[static_cast<size_t>(pair.run)] = true;
      input.anyResultRead = true;
    }
    input.summary.kinds[pair.kind].runs.push_back(countRun(pair.run, input.outcomes, before));
    // What is counted is no longer needed.
    pair.decoded = DecodedResultFile();
    pair.images = ImageList();
  }
  // With no kind, the runs are walked all the same.
  if (kinds.empty()) {
    for (int64_t run = 1; run <= settings.runs; ++run)
      platform::printLine("run: " + std::to_string(run) +
                          " - arquitectura: " + std::to_string(architecture));
  }
  return true;
}

}  // namespace reportgen
