/*
 * Reads all pattern and result files of one architecture and gathers them into a confusion matrix,
 * image outcomes and per-run summaries. The matrix is sized first, because decoding needs the
 * number of classes. The files are then read by parallel jobs that each fill their own part of a
 * list of file pairs. Afterwards one thread walks that list in run and kind order, so messages and
 * totals come out in the same order however the jobs were scheduled.
 */
#include "read_architecture.h"

#include <algorithm>
#include <utility>

#include "platform/console.h"
#include "platform/jobs.h"
#include "result_file.h"

namespace reportgen {

namespace {

// The class count for the whole architecture comes from this one file; without a usable count
// nothing else is read.
const char* const kTrainZero = ".\\pat\\train0.pat";

// For example, kind "test", architecture 2 and run 3 give .\res\test2_3.res. Pattern paths carry
// no architecture number.
std::string resultFilePath(const std::string& kind, int32_t architecture, int64_t run) {
  return ".\\res\\" + kind + std::to_string(architecture) + "_" + std::to_string(run) + ".res";
}

// One run and kind: its pattern file's names and its result file's blocks.
struct FilePair {
  int64_t run = 0;
  // Index into settings.kinds, and equally into summary.kinds, which is filled in the same order.
  size_t kind = 0;
  std::string patternPath;
  std::string resultPath;
  ImageList images;
  ImageListReport imageReport;
  DecodedResultFile decoded;
};

// The blocks of one result file, counted.
RunCounts countRun(int64_t run, const ResultBlocks& blocks) {
  RunCounts counts;
  counts.run = static_cast<int32_t>(run);
  for (const ResultBlock& block : blocks) {
    ++counts.blocks;
    // The two counts overlap: a block with target 2 and output -1 is both wrong and without a
    // winner.
    if (block.target != block.output) ++counts.wrong;
    if (block.output < 0) ++counts.noWinner;
  }
  return counts;
}

// The (target, output) pairs of one result file with their counts.
void countConfusions(size_t kind, int64_t run, const ResultBlocks& blocks,
                     std::vector<FileConfusion>& confusions) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  pairs.reserve(blocks.size());
  for (const ResultBlock& block : blocks) pairs.emplace_back(block.target, block.output);
  // Sorting brings equal pairs together, so one pass can count them. The pairs (1,2), (0,0), (1,2)
  // become one entry for (0,0) with count 1 and one for (1,2) with count 2.
  std::sort(pairs.begin(), pairs.end());
  for (size_t from = 0; from < pairs.size();) {
    size_t to = from;
    while (to < pairs.size() && pairs[to] == pairs[from]) ++to;
    confusions.push_back({kind, static_cast<int32_t>(run), pairs[from].first, pairs[from].second,
                          static_cast<int64_t>(to - from)});
    from = to;
  }
}

}  // namespace

// Returns false only when the matrix cannot be sized; a result file that does not open leaves its
// run unmarked instead. The input should arrive fresh, since kinds are appended to its summary.
// Remembered image numbers are reused without asking the catalog, so memory must stay with the
// catalog it was filled from.
bool readArchitecture(const ReportSettings& settings, int32_t architecture, ImageCatalog& catalog,
                      PatternMemory* memory, PairedOutcomes* paired, ArchitectureInput& input) {
  input.architecture = architecture;
  std::string problem;
  if (makeConfusionMatrix(kTrainZero, input.matrix, problem) != MatrixSizeProblem::None) {
    platform::printErrorLine(problem);
    return false;
  }
  const std::vector<std::string>& kinds = settings.kinds;
  input.summary.architecture = architecture;
  for (const std::string& kind : kinds) input.summary.kinds.push_back({kind, {}});
  // Runs count from 1, so entry 0 stays unused: 3 runs need 4 entries.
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
  // The jobs hold references into files, so that vector must not grow or move until they have
  // finished. The pattern job and a result job may work on the same pair at once, but they write
  // different members of it.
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
  // Everything below reads what the jobs wrote and relies on all of them being done.
  platform::runJobs(std::move(jobs));

  for (FilePair& pair : files) {
    // Kinds are the inner loop, so the first kind marks the start of a run and its line is printed
    // once per run.
    if (pair.kind == 0)
      platform::printLine("run: " + std::to_string(pair.run) +
                          " - arquitectura: " + std::to_string(architecture));
    printImageListProblems(pair.patternPath, pair.imageReport);
    const ResultFileReport read =
        applyResultFile(pair.resultPath, pair.decoded, input.matrix, input.outcomes, pair.images);
    // One opened result file of any kind is enough to mark the run as read.
    if (read.opened) {
      input.runRead[static_cast<size_t>(pair.run)] = true;
      input.anyResultRead = true;
    }
    // Added even when the result file did not open, so each kind has one entry per run, in run
    // order.
    input.summary.kinds[pair.kind].runs.push_back(countRun(pair.run, pair.decoded.blocks));
    countConfusions(pair.kind, pair.run, pair.decoded.blocks, input.summary.confusions);
    if (paired && read.opened)
      recordBlocks(*paired, pair.kind, pair.run, architecture, pair.decoded.blocks);
    // What is counted is no longer needed.
    pair.decoded = DecodedResultFile();
    // Released pair by pair, so memory shrinks during the walk instead of being held until the
    // end.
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
