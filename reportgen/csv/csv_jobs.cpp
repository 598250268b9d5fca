/*
 * Decides when the CSV files under .\html are written and wraps the writing in jobs. images.csv is
 * opened directly and stays open in a shared ImagesCsv while row jobs append to it, until a last
 * job closes it. The other files are written whole, one job for each. The jobs are only queued
 * here and run later by the caller, so what they hold by reference has to live until then.
 */
#include "reportgen/csv/csv_jobs.h"

#include <string>
#include <utility>

#include "platform/files.h"

namespace reportgen {

namespace {

const char* const kHtml = ".\\html";
const char* const kImagesPath = ".\\html\\images.csv";

}  // namespace

// True means no new failure: it is also the answer while the folder is not there yet, when the
// file is already open and when an earlier call failed. A failure is thus returned once, by the
// call that met it.
bool openImagesCsvWhereHtmlIs(ImagesCsv& csv) {
  if (csv.open || csv.failed || !platform::isFolder(kHtml)) return true;
  return openImagesCsv(csv, kImagesPath);
}

void addImageRowsJob(ImagesCsv& csv, int32_t architecture, const std::string& name,
                     const TallyList& tallies, const ImageFactsList& facts,
                     const ImageCatalog& catalog, const ClassNames& names,
                     std::vector<platform::Job>& jobs) {
  if (!csv.open) return;
  // The number and the name are copied into the job, so the caller's own may go; csv is held by
  // reference and must outlive the job as well.
  jobs.push_back({[&csv, architecture, name, &tallies, &facts, &catalog, &names] {
                    return appendImageRows(csv,
                                           {{std::to_string(architecture), name, &tallies, &facts}},
                                           catalog, names);
                  },
                  kImagesPath});
}

bool addEndCsvJobs(ImagesCsv& images, std::vector<ImageScope> lastRows,
                   const ExperimentSummary& summary, const std::vector<KindComparison>& comparisons,
                   int32_t runs, const ImageCatalog& catalog, std::vector<platform::Job>& jobs) {
  if (!platform::isFolder(kHtml)) return true;
  const bool opened = openImagesCsvWhereHtmlIs(images);
  // Appending and closing share one job so that the close cannot come before the last rows. The
  // close stands first in the returned expression, so the file is closed even when the append
  // failed; after a failed opening it gives false.
  jobs.push_back({[&images, rows = std::move(lastRows), &catalog, &summary] {
                    const bool written =
                        !images.open || appendImageRows(images, rows, catalog, summary.classNames);
                    return closeImagesCsv(images) && written;
                  },
                  kImagesPath});
  const std::string runsPath = ".\\html\\runs.csv";
  jobs.push_back(
      {[runsPath, &summary, runs] { return writeRunsCsv(runsPath, summary, runs); }, runsPath});
  const std::string architecturesPath = ".\\html\\architectures.csv";
  jobs.push_back({[architecturesPath, &summary, &comparisons] {
                    return writeArchitecturesCsv(architecturesPath, summary, comparisons);
                  },
                  architecturesPath});
  const std::string comparisonsPath = ".\\html\\comparisons.csv";
  jobs.push_back({[comparisonsPath, &summary, &comparisons] {
                    return writeComparisonsCsv(comparisonsPath, summary, comparisons);
                  },
                  comparisonsPath});
  const std::string ranksPath = ".\\html\\ranks.csv";
  jobs.push_back({[ranksPath, &summary, &comparisons] {
                    return writeRanksCsv(ranksPath, summary, comparisons);
                  },
                  ranksPath});
  const std::string confusionsPath = ".\\html\\confusions.csv";
  jobs.push_back(
      {[confusionsPath, &summary] { return writeConfusionsCsv(confusionsPath, summary); },
       confusionsPath});
  const std::string classesPath = ".\\html\\classes.csv";
  jobs.push_back(
      {[classesPath, &summary] { return writeClassesCsv(classesPath, summary); }, classesPath});
  const std::string calibrationPath = ".\\html\\calibration.csv";
  jobs.push_back(
      {[calibrationPath, &summary] { return writeCalibrationCsv(calibrationPath, summary); },
       calibrationPath});
  const std::string labelIssuesPath = ".\\html\\label_issues.csv";
  jobs.push_back({[labelIssuesPath, &summary, &catalog] {
                    return writeLabelIssuesCsv(labelIssuesPath, summary, catalog);
                  },
                  labelIssuesPath});
  return opened;
}

}  // namespace reportgen
