#include "reportgen/report_run.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/command_line.h"
#include "reportgen/csv/report_csv.h"
#include "reportgen/input/read_architecture.h"
#include "reportgen/overview/architecture_comparison.h"
#include "reportgen/overview/overview_page.h"
#include "reportgen/pages/global_pages.h"
#include "reportgen/pages/link_hints.h"
#include "reportgen/report_architecture.h"
#include "reportgen/report_types.h"
#include "reportgen/tally/experiment_summary.h"

namespace reportgen {

namespace {

void printSettings(const ReportSettings& settings) {
  platform::printLine("INICIANDO...");
  platform::printLine("Detectando train/test/vali");
  platform::printLine("Usando " + std::to_string(settings.kinds.size()) + " tipos de ficheros");
  platform::printLine("Runs: " + settings.runsText);
  platform::printLine("Arquitecturas: " + settings.firstText + " - " + settings.lastText);
  platform::printLine("Patron URL: " + settings.patternUrl);
}

// Pages of zeros would look like a normal report of nothing: a run for
// which no architecture's result file could be read is said once.
void printRunsNotRead(const ReportSettings& settings, const std::vector<bool>& runRead) {
  if (settings.first > settings.last || settings.kinds.empty()) return;
  for (size_t run = 1; run < runRead.size(); ++run) {
    if (!runRead[run])
      platform::printErrorLine("reportgen: no result file of run " + std::to_string(run) +
                               " could be read, for any architecture");
  }
}

}  // namespace

int runReport(const std::vector<std::string>& arguments) {
  if (platform::answerInfoRequest(arguments, "reportgen", helpText)) return 0;
  if (arguments.size() != kArgumentCount) {
    // Standard output stays empty, as scripts expect; people see why.
    platform::printErrorLine(kUsageLine);
    return kExitUsage;
  }
  const ReportSettings settings = readSettings(arguments);
  for (const std::string& note : argumentNotes(arguments)) platform::printErrorLine(note);
  const std::string refusal = boundRefusal(settings.runs, settings.first, settings.last,
                                           settings.kinds, platform::fileOpens);
  if (!refusal.empty()) {
    platform::printErrorLine(refusal);
    return kExitUsage;
  }
  printSettings(settings);

  // The report's pipeline: each architecture is read, counted, ranked and
  // paged, and folded into the global tallies; then the global pages and
  // the overview. The last architecture's pages are written side by side
  // with the global ones.
  ImageCatalog catalog = makeImageCatalog(settings.patternUrl);
  PatternMemory patternMemory;
  PairedOutcomes paired;
  TallyList globalTallies;
  ExperimentSummary summary;
  std::vector<bool> runRead(settings.runs > 0 ? static_cast<size_t>(settings.runs) + 1 : 0, false);
  bool pagesWritten = true;
  ImagesCsv images;  // written as the architectures come, where .\\html is
  const std::string imagesPath = ".\\html\\images.csv";
  std::unique_ptr<ArchitectureReport> last;
  for (int64_t a = settings.first; a <= settings.last; ++a) {
    auto report = std::make_unique<ArchitectureReport>();
    ArchitectureInput& input = report->input;
    // The same pattern files are read again for every architecture.
    PatternMemory* memory = settings.first < settings.last ? &patternMemory : nullptr;
    if (!readArchitecture(settings, static_cast<int32_t>(a), catalog, memory, &paired, input))
      return kExitUsage;
    for (size_t run = 1; run < runRead.size(); ++run)
      if (input.runRead[run]) runRead[run] = true;
    if (!input.anyResultRead && settings.runs > 0 && !settings.kinds.empty()) {
      platform::printErrorLine("reportgen: no result file of architecture " + std::to_string(a) +
                               " could be read; its pages count no patterns");
    }
    pagesWritten &= reportArchitecture(globalTallies, catalog, *report, settings);
    summary.architectures.push_back(input.summary);
    if (!images.open && !images.failed && platform::isDirectory(".\\html"))
      pagesWritten &= openImagesCsv(images, imagesPath);
    // The last architecture's rows go with those of all together.
    if (images.open && a < settings.last) {
      const ArchitectureReport& paged = *report;
      report->pages.push_back(
          {[&images, &paged, &catalog] {
             return appendImageRows(
                 images, {{std::to_string(paged.input.architecture), &paged.tallies}}, catalog);
           },
           imagesPath});
    }
    if (a < settings.last)
      pagesWritten &= platform::runJobs(std::move(report->pages));
    else
      last = std::move(report);
  }

  // A run's only architecture counted into the global tallies exactly what
  // it counted into its own: its ranked lists are the global pages' lists.
  const bool onlyOne = settings.first == settings.last && last;
  std::vector<platform::Job> jobs;
  if (last) jobs = std::move(last->pages);
  jobs.push_back({[&settings, &runRead] {
                    printRunsNotRead(settings, runRead);
                    return true;
                  },
                  std::string()});
  const TallyList* globalRanked = onlyOne ? &last->tallies : &globalTallies;
  for (platform::Job& job :
       globalPageJobs(globalTallies, onlyOne ? &last->tallies : nullptr, settings))
    jobs.push_back(std::move(job));
  summary.globalPages.worstPartialName = settings.worstPageName;
  summary.globalPages.categoryPages = static_cast<int32_t>(globalTallies.size());
  for (const CategoryTally& category : globalTallies)
    summary.globalPages.categoryOrder.push_back(category.category - 1);
  // The overview and the numbers beside it go where the other global pages
  // go, and only there.
  const std::vector<KindComparison> comparisons = compareArchitectures(summary, paired);
  if (platform::isDirectory(".\\html")) {
    if (!images.open && !images.failed) pagesWritten &= openImagesCsv(images, imagesPath);
    jobs.push_back(
        {[&images, &last, globalRanked, &catalog] {
           std::vector<ImageScope> scopes;
           if (last) scopes.push_back({std::to_string(last->input.architecture), &last->tallies});
           scopes.push_back({"all", globalRanked});
           const bool rows = !images.open || appendImageRows(images, scopes, catalog);
           return closeImagesCsv(images) && rows;
         },
         imagesPath});
    jobs.push_back({[&summary, &settings] {
                      return writeRunsCsv(".\\html\\runs.csv", summary, settings.runs);
                    },
                    ".\\html\\runs.csv"});
    jobs.push_back({[&summary, &comparisons] {
                      return writeArchitecturesCsv(".\\html\\architectures.csv", summary,
                                                   comparisons);
                    },
                    ".\\html\\architectures.csv"});
    jobs.push_back({[&summary, &comparisons] {
                      return writeComparisonsCsv(".\\html\\comparisons.csv", summary, comparisons);
                    },
                    ".\\html\\comparisons.csv"});
    jobs.push_back({[&summary] { return writeConfusionsCsv(".\\html\\confusions.csv", summary); },
                    ".\\html\\confusions.csv"});
    jobs.push_back({[&summary, &comparisons] {
                      return writeOverviewPage(".\\html\\index.html", summary, comparisons);
                    },
                    ".\\html\\index.html"});
  }
  pagesWritten &= platform::runJobs(std::move(jobs));

  // Pages whose links will not work look like a broken report; say why.
  if (settings.first <= settings.last) {
    const std::string folder =
        ".\\html\\" + architectureDirectoryName(static_cast<int32_t>(settings.first));
    const std::string firstLink = linkCount(catalog) > 0 ? std::string(linkText(catalog, 0)) : "";
    for (const std::string& hint :
         linkHints(firstLink, folder, platform::isDirectory(folder), pathExists))
      platform::printErrorLine(hint);
  }
  return pagesWritten ? 0 : kExitPageFailed;
}

}  // namespace reportgen
