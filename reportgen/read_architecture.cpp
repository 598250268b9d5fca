#include "reportgen/read_architecture.h"

#include <algorithm>
#include <utility>

#include "platform/console.h"
#include "platform/jobs.h"
#include "reportgen/input/result_file.h"
#include "snnsfiles/tree_layout.h"

namespace reportgen {

namespace {

const std::string kTrainZero = std::string(".\\") + snnsfiles::kClassCountFile;

std::string resultFilePath(const std::string& kind, int32_t architecture, int64_t run) {
  return ".\\" + snnsfiles::resultFilePath(kind, architecture, run);
}

// One run and kind: its pattern file's names and its result file's blocks.
struct FilePair {
  int64_t run = 0;
  size_t kind = 0;
  std::string patternPath;
  std::string resultPath;
  ScannedNames names;
  ImageList images;
  ImageListReport imageReport;
  DecodedResultFile decoded;
  std::string explorerBlocks;  // the blocks as the explorer's data, made while they are read
  ScoreCounts scores;          // what the figures beyond the winner need, counted likewise
  bool heldOut = false;        // a test or vali file: its scores go into the score matrix
  bool keepVectors = false;    // its vectors are kept while it is read (chooseVectorsKept)
};

// The blocks of one result file, counted, with their score counts.
RunCounts countRun(int64_t run, const ResultBlocks& blocks, const ScoreCounts& scores) {
  RunCounts counts;
  counts.run = static_cast<int32_t>(run);
  for (const ResultBlock& block : blocks) {
    ++counts.blocks;
    if (block.target != block.output) ++counts.wrong;
    if (block.output < 0) ++counts.noWinner;
  }
  counts.scores = scores;
  return counts;
}

// Every run and selected kind, in reading order: by run, then kind.
std::vector<FilePair> filePairs(const ReportSettings& settings, int32_t architecture) {
  std::vector<FilePair> files;
  for (int64_t run = 1; run <= settings.runs; ++run) {
    for (size_t k = 0; k < settings.kinds.size(); ++k) {
      FilePair pair;
      pair.run = run;
      pair.kind = k;
      pair.patternPath = ".\\" + snnsfiles::patternFilePath(settings.kinds[k], run);
      pair.resultPath = resultFilePath(settings.kinds[k], architecture, run);
      pair.heldOut = settings.kinds[k] != "train";
      files.push_back(std::move(pair));
    }
  }
  return files;
}

// The held-out files that keep their normalised vectors while they are
// read: in reading order, as long as their patterns x classes stay within
// `most` together; those after are read again.
void chooseVectorsKept(std::vector<FilePair>& files, int32_t classCount, int64_t most) {
  int64_t values = 0;
  for (FilePair& pair : files) {
    if (!pair.heldOut) continue;
    values += pair.names.report.names * classCount;
    if (values > most) return;
    pair.keepVectors = true;
  }
}

// Room in the score matrix for a row per held-out pattern (an image under
// one target class each), which is as many as it can need unless result
// files repeat pattern numbers.
void reserveHeldOutRows(const std::vector<FilePair>& files, const ImageCatalog& catalog,
                        ArchitectureInput& input) {
  int64_t patterns = 0;
  for (const FilePair& pair : files)
    if (pair.heldOut) patterns += static_cast<int64_t>(pair.images.size());
  reserveScoreRows(input.scores, patterns, linkCount(catalog));
}

// Adds the vectors of one held-out result file's blocks with an image to
// the score matrix, in block order, and counts those without one.
void addHeldOutScores(const DecodedResultFile& decoded, const ImageList& images,
                      const ImageCatalog& catalog, ArchitectureInput& input) {
  const int64_t imageCount = static_cast<int64_t>(images.size());
  const size_t n = static_cast<size_t>(input.scores.classes);
  // Every block has n values in its piece, the pieces in block order.
  size_t piece = 0, at = 0;
  for (const ResultBlock& block : decoded.blocks) {
    while (piece < decoded.vectors.size() && at >= decoded.vectors[piece].size()) {
      ++piece;
      at = 0;
    }
    const float* vector =
        piece < decoded.vectors.size() ? decoded.vectors[piece].data() + at : nullptr;
    at += n;
    if (block.pattern < 1 || block.pattern > imageCount) continue;
    if ((block.facts & kVectorKept) == 0 || !vector) {
      ++input.scoresLeftOut;
      continue;
    }
    const LinkId link = linkOf(catalog, images[static_cast<size_t>(block.pattern - 1)]);
    addScoreVector(input.scores, link, block.target, vector);
  }
}

// The held-out files whose vectors were not kept while they were read:
// read again, in turns of at most input.mostValuesKeptWhileRead values (at
// least a file each) side by side, and added in reading order. `files` and
// `input.explorerFiles` (which holds their image lists now) lie in the same
// order.
void readLeftOverScores(const std::vector<FilePair>& files, const ImageCatalog& catalog,
                        ArchitectureInput& input) {
  const int32_t n = input.scores.classes;
  size_t next = 0;
  while (next < files.size() && !input.scores.tooLarge) {
    std::vector<size_t> turn;
    int64_t values = 0;
    for (; next < files.size(); ++next) {
      const FilePair& pair = files[next];
      if (!pair.heldOut || pair.keepVectors) continue;
      const int64_t more = static_cast<int64_t>(input.explorerFiles[next].images.size()) * n;
      if (!turn.empty() && values + more > input.mostValuesKeptWhileRead) break;
      values += more;
      turn.push_back(next);
    }
    std::vector<DecodedResultFile> decoded(turn.size());
    std::vector<platform::Job> jobs;
    for (size_t t = 0; t < turn.size(); ++t) {
      jobs.push_back({[&decoded, &files, &turn, t, n] {
                        decodeResultFile(files[turn[t]].resultPath, n, decoded[t], true);
                        return true;
                      },
                      std::string()});
    }
    platform::runJobs(std::move(jobs));
    for (size_t t = 0; t < turn.size(); ++t)
      addHeldOutScores(decoded[t], input.explorerFiles[turn[t]].images, catalog, input);
  }
}

// Counts one read pair's blocks into the architecture, printing what
// reading it in turn prints.
ResultFileReport countBlocks(FilePair& pair, int32_t architecture, PairedOutcomes* paired,
                             ArchitectureInput& input) {
  if (pair.kind == 0)
    platform::printLine("run: " + std::to_string(pair.run) +
                        " - arquitectura: " + std::to_string(architecture));
  printImageListProblems(pair.patternPath, pair.imageReport);
  const size_t from = input.outcomes.size();
  const ResultFileReport read =
      applyResultFile(pair.resultPath, pair.decoded, input.matrix, input.outcomes, pair.images);
  input.outcomesOfKind[pair.kind].emplace_back(from, input.outcomes.size());
  if (read.opened) {
    input.runRead[static_cast<size_t>(pair.run)] = true;
    input.anyResultRead = true;
    ++input.resultFilesRead;
  }
  input.summary.kinds[pair.kind].runs.push_back(
      countRun(pair.run, pair.decoded.blocks, pair.scores));
  countFileConfusions(pair.kind, pair.run, static_cast<int32_t>(input.matrix.size()),
                      pair.decoded.blocks, input.summary.confusions);
  if (paired && read.opened)
    recordBlocks(*paired, pair.kind, pair.run, architecture, pair.decoded.blocks);
  return read;
}

// Files of at least this many blocks add their held-out scores side by
// side with their counting; for smaller ones, handing the work to another
// thread would cost more than it saves.
constexpr size_t kBlocksAddedSideBySide = 100000;

// Counts one read pair into the architecture and adds its held-out scores
// to the score matrix (side by side where the file is large: nothing else
// of the record uses the matrix, and both only read the pair); then lets
// go of what it read.
void countFilePair(FilePair& pair, int32_t architecture, PairedOutcomes* paired,
                   const ImageCatalog& catalog, ArchitectureInput& input) {
  ResultFileReport read;
  const auto count = [&read, &pair, architecture, paired, &input] {
    read = countBlocks(pair, architecture, paired, input);
    return true;
  };
  const auto add = [&pair, &catalog, &input] {
    if (pair.keepVectors) addHeldOutScores(pair.decoded, pair.images, catalog, input);
    return true;
  };
  if (pair.keepVectors && pair.decoded.blocks.size() >= kBlocksAddedSideBySide) {
    platform::runJobs({{count, std::string()}, {add, std::string()}});
  } else {
    count();
    add();
  }
  input.explorerFiles.push_back(
      {pair.kind, pair.run, std::move(pair.images), read.opened, std::move(pair.explorerBlocks)});
  pair.decoded = DecodedResultFile();
  pair.images = ImageList();
}

}  // namespace

// The (target, output) pairs of one result file with their counts, in
// ascending order. Outputs from -1 (no winner) to n - 1 are counted in a
// table of n x (n + 1) cells where that is small; other pairs are sorted.
void countFileConfusions(size_t kind, int64_t run, int32_t n, const ResultBlocks& blocks,
                         std::vector<FileConfusion>& confusions) {
  constexpr size_t kMostCells = size_t{1} << 20;
  const size_t columns = static_cast<size_t>(n) + 1;
  const bool tabled = static_cast<size_t>(n) * columns <= kMostCells;
  std::vector<int64_t> cells(tabled ? static_cast<size_t>(n) * columns : 0, 0);
  std::vector<std::pair<int32_t, int32_t>> others;
  for (const ResultBlock& block : blocks) {
    if (tabled && block.output < n)
      ++cells[static_cast<size_t>(block.target) * columns + static_cast<size_t>(block.output + 1)];
    else
      others.emplace_back(block.target, block.output);
  }
  std::sort(others.begin(), others.end());
  size_t next = 0;
  const auto flushOthersBefore = [&](int32_t target, int32_t output) {
    while (next < others.size() && others[next] < std::make_pair(target, output)) {
      size_t to = next;
      while (to < others.size() && others[to] == others[next]) ++to;
      confusions.push_back({kind, static_cast<int32_t>(run), others[next].first,
                            others[next].second, static_cast<int64_t>(to - next)});
      next = to;
    }
  };
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == 0) continue;
    const int32_t target = static_cast<int32_t>(i / columns);
    const int32_t output = static_cast<int32_t>(i % columns) - 1;
    flushOthersBefore(target, output);
    confusions.push_back({kind, static_cast<int32_t>(run), target, output, cells[i]});
  }
  flushOthersBefore(INT32_MAX, INT32_MAX);
}

std::vector<RunPatterns> countRunPatterns(const ReportSettings& settings,
                                          const std::vector<bool>& runRead) {
  size_t last = runRead.size();
  while (last > 1 && !runRead[last - 1]) --last;
  std::vector<RunPatterns> counts;
  for (size_t run = 1; run < last; ++run) {
    RunPatterns patterns;
    patterns.run = static_cast<int32_t>(run);
    patterns.kinds.assign(settings.kinds.size(), -1);
    if (runRead[run]) {
      const int64_t r = static_cast<int64_t>(run);
      patterns.train = readPatternCount(".\\" + snnsfiles::patternFilePath("train", r));
      for (size_t k = 0; k < settings.kinds.size(); ++k) {
        // The training file of the run is read once, selected or not.
        patterns.kinds[k] =
            settings.kinds[k] == "train"
                ? patterns.train
                : readPatternCount(".\\" + snnsfiles::patternFilePath(settings.kinds[k], r));
      }
    }
    counts.push_back(std::move(patterns));
  }
  return counts;
}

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
  input.outcomesOfKind.assign(kinds.size(), OutcomeRanges());
  input.runRead.assign(settings.runs > 0 ? static_cast<size_t>(settings.runs) + 1 : 0, false);

  std::vector<FilePair> files = filePairs(settings, architecture);
  // First the pattern files are read, each by a job of its own (a large
  // one in stretches); then their names go into the catalog, in reading
  // order, while the result files are read, each by a job of its own.
  // None prints.
  std::vector<platform::Job> scans;
  for (FilePair& pair : files) {
    scans.push_back({[&pair] {
                       pair.names = scanImageNames(pair.patternPath);
                       return true;
                     },
                     std::string()});
  }
  platform::runJobs(std::move(scans));
  const int32_t classCount = static_cast<int32_t>(input.matrix.size());
  input.scores = makeScoreMatrix(classCount, input.mostMatrixValues);
  for (const FilePair& pair : files) input.heldOutSelected |= pair.heldOut;
  chooseVectorsKept(files, classCount, input.mostValuesKeptWhileRead);
  std::vector<platform::Job> jobs;
  jobs.push_back({[&files, &catalog, memory] {
                    for (FilePair& pair : files) {
                      numberImageNames(pair.names, catalog, pair.images,
                                       memory ? &(*memory)[pair.patternPath] : nullptr);
                      pair.imageReport = pair.names.report;
                      pair.names = ScannedNames();
                    }
                    return true;
                  },
                  std::string()});
  for (FilePair& pair : files) {
    jobs.push_back({[&pair, classCount] {
                      decodeResultFile(pair.resultPath, classCount, pair.decoded, pair.keepVectors);
                      if (pair.decoded.report.opened)
                        pair.explorerBlocks =
                            encodeResultFile(pair.kind, pair.run, pair.decoded.blocks);
                      countScores(pair.scores, pair.decoded.blocks, classCount);
                      return true;
                    },
                    std::string()});
  }
  platform::runJobs(std::move(jobs));

  reserveHeldOutRows(files, catalog, input);
  for (FilePair& pair : files) countFilePair(pair, architecture, paired, catalog, input);
  readLeftOverScores(files, catalog, input);
  // With no kind, the runs are walked all the same.
  if (kinds.empty()) {
    for (int64_t run = 1; run <= settings.runs; ++run)
      platform::printLine("run: " + std::to_string(run) +
                          " - arquitectura: " + std::to_string(architecture));
  }
  return true;
}

}  // namespace reportgen
