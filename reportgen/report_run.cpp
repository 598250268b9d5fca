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
#include "reportgen/csv/csv_jobs.h"
#include "reportgen/explorer/explorer_files.h"
#include "reportgen/figures/architecture_comparison.h"
#include "reportgen/figures/run_comparison.h"
#include "reportgen/folder_form.h"
#include "reportgen/input/architecture_names.h"
#include "reportgen/input/class_names.h"
#include "reportgen/overview/overview_page.h"
#include "reportgen/pages/chart_scripts.h"
#include "reportgen/pages/global_pages.h"
#include "reportgen/pages/link_hints.h"
#include "reportgen/read_architecture.h"
#include "reportgen/report_account.h"
#include "reportgen/report_architecture.h"
#include "reportgen/report_folders.h"
#include "reportgen/report_label_issues.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/tally/image_facts.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

namespace {

// The settings of the eight arguments, with the notes on them; false when
// the bounds refuse them (said on standard error).
// The bounds on the counts and the image URL's scheme, checked before
// anything is printed or written.
bool boundsTaken(const ReportSettings& settings) {
  std::string refusal = boundRefusal(settings.runs, settings.first, settings.last, settings.kinds,
                                     platform::fileOpens);
  if (refusal.empty()) refusal = urlRefusal(settings.patternUrl);
  if (refusal.empty()) return true;
  platform::printErrorLine(refusal);
  return false;
}

bool takePositional(const std::vector<std::string>& eight, bool quiet, ReportSettings& settings) {
  settings = positionalSettings(eight);
  settings.quiet = quiet;
  for (const std::string& note : argumentNotes(eight)) platform::printErrorLine(note);
  return boundsTaken(settings);
}

void printSettings(const ReportSettings& settings) {
  platform::printLine("INICIANDO...");
  platform::printLine("Detectando train/test/vali");
  platform::printLine("Usando " + std::to_string(settings.kinds.size()) + " tipos de ficheros");
  platform::printLine("Runs: " + settings.runsText);
  platform::printLine("Arquitecturas: " + settings.firstText + " - " + settings.lastText);
  platform::printLine("Patron URL: " + settings.patternUrl);
}

// What the architectures leave for the end of the run.
struct RunRecord {
  ImageCatalog catalog;
  PatternMemory patternMemory;  // the same pattern files are read for every architecture
  PairedOutcomes paired;
  TallyList globalTallies;
  WrongOutputs globalWrong;    // of every architecture so far
  ImageFactsList globalFacts;  // from globalWrong, at the end
  ExperimentSummary summary;
  std::vector<bool> runRead;  // by run (from 1): some result file of the run was read
  ArchitectureNames architectureNames;
  ImagesCsv images;                          // written as the architectures come, where .\html is
  ExplorerRecord explorer;                   // the same
  AllScores allScores;                       // confident learning's matrix of all together
  std::unique_ptr<ArchitectureReport> last;  // its pages are written with the global ones
  int64_t resultFilesRead = 0;
  bool pagesWritten = true;
};

// Which runs an architecture could read; pages of zeros would look like a
// normal report of nothing, so an architecture of which no result file
// could be read is said.
void noteResultsRead(const ReportSettings& settings, int64_t architecture,
                     const ArchitectureInput& input, std::vector<bool>& runRead) {
  for (size_t run = 1; run < runRead.size(); ++run)
    if (input.runRead[run]) runRead[run] = true;
  if (!input.anyResultRead && settings.runs > 0 && !settings.kinds.empty()) {
    platform::printErrorLine("reportgen: no result file of architecture " +
                             std::to_string(architecture) +
                             " could be read; its pages count no patterns");
  }
}

// The same for the run: said once for every run no architecture could read.
void printRunsNotRead(const ReportSettings& settings, const std::vector<bool>& runRead) {
  if (settings.first > settings.last || settings.kinds.empty()) return;
  for (size_t run = 1; run < runRead.size(); ++run) {
    if (!runRead[run])
      platform::printErrorLine("reportgen: no result file of run " + std::to_string(run) +
                               " could be read, for any architecture");
  }
}

// The last architecture's pages, a word on runs not read, the global pages,
// the CSV files and the overview: one batch of jobs.
bool writeEndOfRun(const ReportSettings& settings, RunRecord& run) {
  ArchitectureReport* const last = run.last.get();
  // A run's only architecture counted into the global tallies exactly what
  // it counted into its own: its ranked lists are the global pages' lists.
  const TallyList* const onlyRanked =
      settings.first == settings.last && last ? &last->tallies : nullptr;
  std::vector<platform::Job> jobs;
  if (last) jobs = std::move(last->pages);
  jobs.push_back({[&settings, &run] {
                    printRunsNotRead(settings, run.runRead);
                    printLabelIssuesSkipped(run.summary);
                    return true;
                  },
                  std::string()});
  for (platform::Job& job : globalPageJobs(run.globalTallies, onlyRanked, run.catalog, settings))
    jobs.push_back(std::move(job));
  run.summary.globalPages =
      describeGlobalPages(onlyRanked ? *onlyRanked : run.globalTallies, settings);
  run.summary.runPatterns = countRunPatterns(settings, run.runRead);
  findAllLabelIssues(run.allScores, settings.first == settings.last, run.catalog, run.summary);
  std::vector<KindComparison> comparisons = compareArchitectures(run.summary, run.paired);
  compareOverRuns(comparisons, run.summary, settings.ropePercent);
  run.globalFacts = imageFactsOf(run.globalWrong);
  std::vector<ImageScope> lastRows;
  if (last)
    lastRows.push_back({std::to_string(last->input.architecture), last->input.summary.name,
                        &last->tallies, &last->facts});
  lastRows.push_back(
      {"all", "all", onlyRanked ? onlyRanked : &run.globalTallies, &run.globalFacts});
  bool written = addEndCsvJobs(run.images, std::move(lastRows), run.summary, comparisons,
                               settings.runs, run.catalog, jobs);
  addOverviewPageJob(run.summary, comparisons, jobs);
  if (last)
    addArchitectureDataJob(run.explorer, last->input.architecture, last->input.explorerFiles, jobs);
  addExplorerEndJobs(run.explorer, run.summary, run.catalog, jobs);
  written &= platform::runJobs(std::move(jobs));
  return written;
}

// Where the first architecture's pages go.
std::string firstPagesFolder(const ReportSettings& settings) {
  return ".\\html\\" + snnsfiles::architectureFolder(static_cast<int32_t>(settings.first));
}

// The chart scripts come with the distribution pages: once the first
// architecture's statistics page has made the folder of its pages, and
// before any distribution page is written, those that .\dat\js lacks are
// written there. What is already there is kept: a user's own scripts, or
// those of an earlier report.
void writeChartScripts(const ReportSettings& settings) {
  if (platform::isFolder(firstPagesFolder(settings))) writeMissingChartScripts(".");
}

// The architecture's statistics page, tallies and page jobs
// (reportArchitecture) and, side by side, its label issues
// (report_label_issues.h): the two touch different parts of its record,
// and confident learning prints nothing.
bool reportArchitectureAndItsLabelIssues(RunRecord& run, ArchitectureReport& report,
                                         const ReportSettings& settings) {
  std::vector<platform::Job> jobs;
  jobs.push_back({[&run, &report, &settings] {
                    findArchitectureLabelIssues(report.input, settings.first == settings.last,
                                                run.catalog, run.allScores);
                    return true;
                  },
                  std::string()});
  jobs.push_back({[&run, &report, &settings] {
                    return reportArchitecture(run.globalTallies, run.catalog, report, settings,
                                              run.summary.classNames);
                  },
                  std::string()});
  return platform::runJobs(std::move(jobs));
}

// What an architecture's wrong outcomes were taken for: its own
// facts for its rows of images.csv, and its share of those of all together.
void gatherImageFacts(RunRecord& run, ArchitectureReport& report) {
  const WrongOutputs wrong = collectWrongOutputs(report.input.outcomes, run.catalog);
  report.facts = imageFactsOf(wrong);
  addWrongOutputs(run.globalWrong, wrong);
}

// Pages whose links will not work look like a broken report; say why.
void printLinkHints(const ReportSettings& settings, const ImageCatalog& catalog) {
  const std::string unsafe = unsafeLinksNote(unsafeLinkCount(catalog));
  if (!unsafe.empty()) platform::printErrorLine(unsafe);
  if (settings.first > settings.last) return;
  const std::string folder = firstPagesFolder(settings);
  // The first image read brought the first link.
  const bool any = linkCount(catalog) > 0;
  const std::string firstLink = any ? std::string(linkText(catalog, 0)) : "";
  const std::string withBlanks =
      any ? linkKeepingBlanks(imageNameText(catalog, 0), settings.patternUrl) : "";
  for (const std::string& hint :
       linkHints(firstLink, folder, platform::isFolder(folder), pathExists, withBlanks))
    platform::printErrorLine(hint);
}

// Before the report's first file: what a killed run left half written
// goes, and a .\html that takes no file is said once. `pagesComing`: an
// architecture's pages will make .\html.
void prepareFolders(bool pagesComing) {
  removeLeftoverPartialFiles();
  prepareHtmlFolder(pagesComing);
}

// The report of a command line that was taken; `described` is that command
// line (after the program's name), for the overview to show.
int runPipeline(const ReportSettings& settings, const std::vector<std::string>& described) {
  const size_t errorLinesBefore = platform::errorLinesPrinted();
  printSettings(settings);

  // The report's pipeline: each architecture is read, counted, ranked and
  // paged, and folded into the global tallies; then the global pages, the
  // CSV files and the overview. The last architecture's pages are written
  // side by side with the global ones.
  RunRecord run;
  run.summary.about = describeReport(described, settings);
  run.catalog = makeImageCatalog(settings.patternUrl);
  if (!readArchitectureNames(kArchitectureNamesPath, run.architectureNames)) return kExitPageFailed;
  run.runRead.assign(settings.runs > 0 ? static_cast<size_t>(settings.runs) + 1 : 0, false);
  for (int64_t a = settings.first; a <= settings.last; ++a) {
    auto report = std::make_unique<ArchitectureReport>();
    PatternMemory* memory = settings.first < settings.last ? &run.patternMemory : nullptr;
    if (!readArchitecture(settings, static_cast<int32_t>(a), run.catalog, memory, &run.paired,
                          report->input))
      return kExitUsage;
    noteResultsRead(settings, a, report->input, run.runRead);
    report->input.summary.name = architectureName(run.architectureNames, a);
    run.resultFilesRead += report->input.resultFilesRead;
    // Every architecture has the classes of the same train0.pat, and reads
    // the same pattern files.
    if (a == settings.first) {
      if (!readClassNames(kClassNamesPath, static_cast<int32_t>(report->input.matrix.size()),
                          run.summary.classNames))
        return kExitPageFailed;
      keepPatternLists(run.explorer, report->input.explorerFiles);
      prepareFolders(true);
    }
    run.pagesWritten &= reportArchitectureAndItsLabelIssues(run, *report, settings);
    if (a == settings.first) writeChartScripts(settings);
    gatherImageFacts(run, *report);
    run.summary.architectures.push_back(report->input.summary);
    run.pagesWritten &= openImagesCsvWhereHtmlIs(run.images);
    if (a == settings.last) {
      run.last = std::move(report);
      break;
    }
    // The last architecture's rows go with those of all together.
    addImageRowsJob(run.images, report->input.architecture, report->input.summary.name,
                    report->tallies, report->facts, run.catalog, run.summary.classNames,
                    report->pages);
    addArchitectureDataJob(run.explorer, report->input.architecture, report->input.explorerFiles,
                           report->pages);
    run.pagesWritten &= platform::runJobs(std::move(report->pages));
  }
  if (settings.first > settings.last) prepareFolders(false);
  run.pagesWritten &= writeEndOfRun(settings, run);
  printLinkHints(settings, run.catalog);
  if (settings.account) {
    platform::setOutputQuiet(false);
    printAccount(settings, run.summary,
                 {run.resultFilesRead, linkCount(run.catalog), errorLinesBefore, run.pagesWritten});
  }
  return run.pagesWritten ? 0 : kExitPageFailed;
}

// The report of settings that were taken; `described` is the command line
// as the overview shows it.
int runWith(const ReportSettings& settings, const std::vector<std::string>& described) {
  platform::setOutputQuiet(settings.quiet);
  const int status = runPipeline(settings, described);
  platform::setOutputQuiet(false);
  return status;
}

int runFolderForm(const FolderOptions& options, const std::vector<std::string>& arguments) {
  ReportSettings settings;
  std::vector<std::string> described;
  std::string problem;
  if (!enterFolderForm(options, arguments, settings, described, problem)) {
    platform::printErrorLine(problem);
    return kExitUsage;
  }
  if (!boundsTaken(settings)) return kExitUsage;
  return runWith(settings, described);
}

}  // namespace

int runReport(const std::vector<std::string>& arguments) {
  if (platform::answerInfoRequest(arguments, "reportgen", helpText)) return 0;
  std::vector<std::string> eight;
  bool quiet = false;
  if (!splitQuietSwitch(arguments, eight, quiet)) {
    FolderOptions options;
    std::string problem;
    const FolderForm form = parseFolderForm(arguments, options, problem);
    if (form == FolderForm::Taken) return runFolderForm(options, arguments);
    // Standard output stays empty, as scripts expect; people see why.
    if (form == FolderForm::Refused) platform::printErrorLine("reportgen: " + problem);
    platform::printErrorLine(kUsageLine);
    return kExitUsage;
  }
  ReportSettings settings;
  if (!takePositional(eight, quiet, settings)) return kExitUsage;
  return runWith(settings, eight);
}

}  // namespace reportgen
