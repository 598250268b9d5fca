#include "report_run.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "command_line.h"
#include "experiment_summary.h"
#include "image_catalog.h"
#include "overview_page.h"
#include "page_writers.h"
#include "pattern_file.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/tasks.h"
#include "ranking.h"
#include "report_architecture.h"
#include "report_types.h"
#include "result_file.h"

namespace reportgen {

namespace {

constexpr size_t kArgumentCount = 8;
// Result files decoded ahead of the pattern file being read: enough to keep
// the helpers busy, few enough that their blocks take little memory.
constexpr size_t kResultFilesAhead = 8;

std::string resultFilePath(const std::string& kind, int32_t architecture, int64_t run) {
  return ".\\res\\" + kind + std::to_string(architecture) + "_" + std::to_string(run) + ".res";
}
const char* const kTrainZero = ".\\pat\\train0.pat";

// Starts the global pages of ranked lists: helper threads write them while
// the main thread goes on, their console lines waiting for their place.
std::vector<platform::TaskTicket> startGlobalPages(const TallyList& lists,
                                                   const std::string& worstName,
                                                   int32_t partialRowLimit) {
  uint32_t longest = 0;
  for (const CategoryTally& category : lists) {
    const uint32_t size = static_cast<uint32_t>(category.images.size());
    if (size > longest) longest = size;
  }
  std::vector<platform::TaskTicket> tickets;
  const std::string worstPath = ".\\html\\" + worstName;
  // The partial page and worstAll.html are one file when the row limit is
  // the text "All": the task part writes them in this order.
  tickets.push_back(platform::startTaskPlacedLater(
      [&lists, worstPath, partialRowLimit] {
        return writeWorstImagesPage(worstPath, lists, partialRowLimit);
      },
      worstPath));
  const int32_t allRows = static_cast<int32_t>(longest);
  const std::string allPath = ".\\html\\worstAll.html";
  tickets.push_back(platform::startTaskPlacedLater(
      [&lists, allPath, allRows] { return writeWorstImagesPage(allPath, lists, allRows); },
      allPath));
  for (size_t k = 0; k < lists.size(); ++k) {
    const std::string path = ".\\html\\goodCategory" + std::to_string(k + 1) + ".html";
    tickets.push_back(platform::startTaskPlacedLater(
        [&lists, path, k] { return writeCategoryPage(lists, path, static_cast<int32_t>(k)); },
        path));
  }
  return tickets;
}

// Ranks every global category (unless `ranked` says the lists are ranked
// already) and writes the global pages, or, with `started`, takes the
// pages started already. Returns false when a page could not be written.
bool writeGlobalPages(TallyList& globalTallies, const std::string& worstName,
                      int32_t partialRowLimit, bool ranked,
                      std::vector<platform::TaskTicket>* started) {
  for (CategoryTally& category : globalTallies) {
    platform::printLine("Realizando ordenacion burbuja...");
    if (!ranked) sortByFailureRate(category.images);
  }
  platform::printLine("Generando Peores total y parcial.");
  const std::vector<platform::TaskTicket> tickets =
      started && !started->empty() ? std::move(*started)
                                   : startGlobalPages(globalTallies, worstName, partialRowLimit);
  bool written = true;
  for (const platform::TaskTicket& ticket : tickets) written &= platform::placeTask(ticket);
  written &= platform::finishTasks();  // the helpers end
  return written;
}

// The wrong and all blocks that one result file added to the outcomes.
RunCounts countRun(int32_t run, const PatternOutcomes& outcomes, size_t from) {
  RunCounts counts;
  counts.run = run;
  for (size_t i = from; i < outcomes.size(); ++i) {
    ++counts.blocks;
    if (outcomes[i].target != outcomes[i].output) ++counts.wrong;
  }
  return counts;
}

// Patterns and correct answers per target class, from the matrix.
void countCategories(const ConfusionMatrix& matrix, ArchitectureSummary& summary) {
  summary.categoryPatterns.assign(matrix.size(), 0);
  summary.categoryCorrect.assign(matrix.size(), 0);
  for (size_t i = 0; i < matrix.size(); ++i) {
    for (size_t j = 0; j < matrix[i].size(); ++j) summary.categoryPatterns[i] += matrix[i][j];
    if (i < matrix[i].size()) summary.categoryCorrect[i] = matrix[i][i];
  }
}

}  // namespace

std::string worstPageName(const std::string& limitText) {
  std::string name = "worst" + limitText + ".html";
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  return name;
}

std::vector<std::string> selectFileKinds(const std::string& trainFlag, const std::string& testFlag,
                                         const std::string& valiFlag) {
  std::vector<std::string> kinds;
  if (platform::parseInt(trainFlag) == 1) kinds.push_back("train");
  if (platform::parseInt(testFlag) == 1) kinds.push_back("test");
  if (platform::parseInt(valiFlag) == 1) kinds.push_back("vali");
  return kinds;
}

int runReport(const std::vector<std::string>& arguments) {
  switch (platform::infoRequest(arguments)) {
    case platform::InfoRequest::Help:
      platform::printLines(helpText());
      return 0;
    case platform::InfoRequest::Version:
      platform::printLine(platform::versionLine("reportgen"));
      return 0;
    case platform::InfoRequest::None:
      break;
  }
  if (arguments.size() != kArgumentCount) {
    // Standard output stays empty, as scripts expect; people see why.
    platform::printErrorLine(kUsageLine);
    return kExitUsage;
  }
  const std::string& runsText = arguments[0];
  const std::string& firstText = arguments[1];
  const std::string& lastText = arguments[2];
  const std::string& patternUrl = arguments[3];
  const std::string& limitText = arguments[4];
  const std::vector<std::string> kinds = selectFileKinds(arguments[5], arguments[6], arguments[7]);

  for (const std::string& note : argumentNotes(arguments)) platform::printErrorLine(note);
  const int32_t runs = platform::parseInt(runsText);
  // 64-bit loop counters: a last architecture (or a run count) of
  // INT32_MAX ends the loop instead of overflowing it.
  const int64_t first = platform::parseInt(firstText);
  const int64_t last = platform::parseInt(lastText);
  const std::string refusal = boundRefusal(runs, first, last, kinds, fileOpens);
  if (!refusal.empty()) {
    platform::printErrorLine(refusal);
    return kExitUsage;
  }

  TallyList globalTallies;
  // Every image name of the run, numbered once, with its link.
  ImageCatalog catalog = makeImageCatalog(patternUrl);
  platform::printLine("INICIANDO...");
  platform::printLine("Detectando train/test/vali");
  platform::printLine("Usando " + std::to_string(kinds.size()) + " tipos de ficheros");
  platform::printLine("Runs: " + runsText);
  platform::printLine("Arquitecturas: " + firstText + " - " + lastText);
  platform::printLine("Patron URL: " + patternUrl);

  const int32_t partialRowLimit = platform::parseInt(limitText);
  bool pagesWritten = true;
  ExperimentSummary summary;
  // Which runs had a result file that could be opened, for any
  // architecture: a run without any is said once at the end.
  std::vector<bool> runRead(runs > 0 ? static_cast<size_t>(runs) + 1 : 0, false);
  // Every architecture reads the same pattern files again; with more than
  // one, their names are kept by path to recognise them in order.
  std::map<std::string, RememberedNames> rememberedNames;
  // With a single architecture the global lists would be counted from its
  // outcomes alone: they are its own lists, which it ranks and from which
  // the global pages are written while its own pages are.
  TallyList onlyArchitectureRanked;
  const bool singleArchitecture = first == last;
  const std::string worstName = worstPageName(limitText);
  std::vector<platform::TaskTicket> globalPagesStarted;
  const auto startGlobal = [&](const TallyList& lists) {
    globalPagesStarted = startGlobalPages(lists, worstName, partialRowLimit);
  };
  for (int64_t a = first; a <= last; ++a) {
    const int32_t architecture = static_cast<int32_t>(a);
    ConfusionMatrix matrix;
    std::string problem;
    if (makeConfusionMatrix(kTrainZero, matrix, problem) != MatrixSizeProblem::None) {
      platform::printErrorLine(problem);
      return kExitUsage;
    }
    PatternOutcomes outcomes;
    ArchitectureSummary archSummary;
    archSummary.architecture = architecture;
    for (const std::string& kind : kinds) archSummary.kinds.push_back({kind, {}});
    // The result files are read by helpers, a few files ahead, while the
    // pattern files are read in turn; each meets its image list once both
    // are in. Decoding prints nothing, so where its (empty) console lines
    // are placed does not matter.
    const int32_t classCount = static_cast<int32_t>(matrix.size());
    std::deque<DecodedResultFile> decoded;
    std::deque<platform::TaskTicket> decoding;
    int64_t nextRun = 1;
    size_t nextKind = 0;
    const auto decodeAhead = [&] {
      while (decoding.size() < kResultFilesAhead && nextRun <= runs && !kinds.empty()) {
        const std::string path = resultFilePath(kinds[nextKind], architecture, nextRun);
        decoded.emplace_back();
        DecodedResultFile& into = decoded.back();
        decoding.push_back(platform::startTaskPlacedLater([&into, path, classCount] {
          decodeResultFile(path, classCount, into);
          return true;
        }));
        if (++nextKind == kinds.size()) {
          nextKind = 0;
          ++nextRun;
        }
      }
    };
    bool architectureRead = false;
    for (int64_t run = 1; run <= runs; ++run) {
      const std::string runNumber = std::to_string(run);
      platform::printLine("run: " + runNumber + " - arquitectura: " + std::to_string(architecture));
      for (size_t k = 0; k < kinds.size(); ++k) {
        const std::string& kind = kinds[k];
        const size_t before = outcomes.size();
        ImageList images;
        const std::string patternPath = ".\\pat\\" + kind + runNumber + ".pat";
        decodeAhead();
        readImageList(patternPath, catalog, images,
                      first < last ? &rememberedNames[patternPath] : nullptr);
        platform::placeTask(decoding.front());
        decoding.pop_front();
        const ResultFileReport read = applyResultFile(resultFilePath(kind, architecture, run),
                                                      decoded.front(), matrix, outcomes, images);
        if (read.opened) {
          runRead[static_cast<size_t>(run)] = true;
          architectureRead = true;
        }
        decoded.pop_front();
        archSummary.kinds[k].runs.push_back(countRun(static_cast<int32_t>(run), outcomes, before));
      }
    }
    // A page of zeros would look like a normal report of nothing.
    if (!architectureRead && runs > 0 && !kinds.empty()) {
      platform::printErrorLine("reportgen: no result file of architecture " +
                               std::to_string(architecture) +
                               " could be read; its pages count no patterns");
    }
    // The links are all in: they are put in order while the tallies are
    // counted, which needs that order only at its end.
    startLinkRanks(catalog);
    platform::printLine("Generando HTML para la arquitectura " + std::to_string(architecture));
    platform::printLine("Esta operacion puede tardar varios minutos. Espere...");
    pagesWritten &= reportArchitecture(
        globalTallies, catalog, matrix, outcomes, static_cast<uint32_t>(partialRowLimit),
        architecture, runs, &archSummary, singleArchitecture ? &onlyArchitectureRanked : nullptr,
        singleArchitecture ? std::function<void(const TallyList&)>(startGlobal) : nullptr);
    finishLinkRanks(catalog);  // before the next architecture's names come in
    countCategories(matrix, archSummary);
    summary.architectures.push_back(std::move(archSummary));
  }

  if (first <= last && !kinds.empty()) {
    for (size_t run = 1; run < runRead.size(); ++run) {
      if (!runRead[run])
        platform::printErrorLine("reportgen: no result file of run " + std::to_string(run) +
                                 " could be read, for any architecture");
    }
  }
  if (worstName != "worst" + limitText + ".html") {
    platform::printErrorLine("reportgen: the row limit \"" + limitText +
                             "\" holds path characters; its page is written as .\\html\\" +
                             worstName);
  }
  TallyList& lists = singleArchitecture ? onlyArchitectureRanked : globalTallies;
  pagesWritten &= writeGlobalPages(lists, worstName, partialRowLimit, singleArchitecture,
                                   singleArchitecture ? &globalPagesStarted : nullptr);
  summary.globalPages.worstPartialName = worstName;
  summary.globalPages.categoryPages = static_cast<int32_t>(lists.size());
  // The overview goes where the other global pages went, and only there.
  if (platform::isDirectory(".\\html"))
    pagesWritten &= writeOverviewPage(".\\html\\index.html", summary);
  return pagesWritten ? 0 : kExitPageFailed;
}

}  // namespace reportgen
