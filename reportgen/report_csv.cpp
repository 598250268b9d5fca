/*
 * Writes the experiment's figures as CSV files. The runs, architectures, comparisons and
 * confusions writers each open a file, write the header and rows and close it within one call. The
 * image file is different: it is opened once, gets rows from repeated appendImageRows calls and is
 * closed at the end, with ImagesCsv carrying the file, its state and an index from links to image
 * names between the calls. Fields must be added in the order of the header text, as nothing else
 * ties them to their columns.
 */
#include "report_csv.h"

#include <cmath>

#include "csv_row.h"
#include "page_frame.h"

namespace reportgen {

namespace {

std::string integer(int64_t value) { return std::to_string(value); }

// A file of rows: the header, then the rows, CR LF after each.
struct CsvFile {
  platform::FileWriter file;
  std::string path;
  std::string row;
};

// False means that no rows should follow; the writers then return at once. The path is kept
// because closePage needs it again.
bool openCsv(CsvFile& csv, const std::string& path, const char* header) {
  csv.path = path;
  if (!openPage(csv.file, path)) return false;
  return platform::writeLine(csv.file, header);
}

// The result of a single write is not passed on; a writer's answer is that of closeCsv after the
// last row.
void addRow(CsvFile& csv, const std::vector<std::string>& fields) {
  platform::writeLine(csv.file, csvRow(fields));
}

bool closeCsv(CsvFile& csv) { return closePage(csv.file, csv.path); }

}  // namespace

bool writeRunsCsv(const std::string& path, const ExperimentSummary& summary, int32_t runs) {
  CsvFile csv;
  if (!openCsv(csv, path, "architecture,kind,run,patterns,wrong,no_winner,error_rate"))
    return false;
  for (const ArchitectureSummary& arch : summary.architectures) {
    for (const KindRuns& kind : arch.kinds) {
      // Every run from 1 to `runs` gets a row, even one without a record in kind.runs, so each
      // architecture and kind has the same number of rows.
      for (int32_t run = 1; run <= runs; ++run) {
        RunCounts counts;
        // Looks the run up by its number, not by its position; if a number occurred twice, the
        // last record would count.
        for (const RunCounts& r : kind.runs)
          if (r.run == run) counts = r;
        // 3 wrong of 12 blocks give 0.25. Without blocks there is no rate, and NAN keeps that
        // apart from a true rate of 0.
        const double rate = counts.blocks > 0 ? static_cast<double>(counts.wrong) /
                                                    static_cast<double>(counts.blocks)
                                              : NAN;
        addRow(csv, {integer(arch.architecture), kind.kind, integer(run), integer(counts.blocks),
                     integer(counts.wrong), integer(counts.noWinner), csvNumber(rate)});
      }
    }
  }
  return closeCsv(csv);
}

bool writeArchitecturesCsv(const std::string& path, const ExperimentSummary& summary,
                           const std::vector<KindComparison>& comparisons) {
  CsvFile csv;
  if (!openCsv(csv, path,
               "architecture,kind,patterns,wrong,error_rate,ci95_low,ci95_high,runs_with_patterns,"
               "mean_run_error_rate,sd_run_error_rate,best"))
    return false;
  for (size_t a = 0; a < summary.architectures.size(); ++a) {
    const ArchitectureSummary& arch = summary.architectures[a];
    // Three lists are read by position: comparisons[k] must describe the same kind as
    // arch.kinds[k], and rates[a] the architecture at position a. The double bound stops at the
    // shorter list of kinds.
    for (size_t k = 0; k < comparisons.size() && k < arch.kinds.size(); ++k) {
      const ArchitectureRate& rate = comparisons[k].rates[a];
      const RunSpread spread = spreadOf(arch.kinds[k], 1.0);
      addRow(csv, {integer(arch.architecture), comparisons[k].kind, integer(rate.patterns),
                   integer(rate.wrong), csvNumber(rate.errorRate), csvNumber(rate.interval.low),
                   csvNumber(rate.interval.high), integer(spread.runsWithBlocks),
                   csvNumber(spread.meanRate), csvNumber(spread.sampleStdDev),
                   comparisons[k].best == a ? "1" : "0"});
    }
  }
  return closeCsv(csv);
}

bool writeComparisonsCsv(const std::string& path, const ExperimentSummary& summary,
                         const std::vector<KindComparison>& comparisons) {
  CsvFile csv;
  if (!openCsv(csv, path,
               "kind,architecture,best_architecture,paired_patterns,only_best_right,"
               "only_other_right,p_value,p_holm,worse_at_5_percent"))
    return false;
  for (const KindComparison& kind : comparisons) {
    // A `best` beyond the rates means that the kind has no best architecture, so there is nothing
    // to compare with. The check must come before `best` is used as an index.
    if (kind.best >= kind.rates.size()) continue;
    const int32_t best = summary.architectures[kind.best].architecture;
    for (const ArchitectureRate& rate : kind.rates) {
      // The rows set the other architectures against the best one, so the best itself and those
      // without patterns get none: of four architectures with one of each, two rows remain.
      if (rate.verdict == Verdict::Best || rate.verdict == Verdict::NoPatterns) continue;
      // rate.architecture is a position in the summary, turned here into the architecture's
      // number. The best one is the first of the pair, so onlyFirstRight fills only_best_right.
      addRow(csv, {kind.kind, integer(summary.architectures[rate.architecture].architecture),
                   integer(best), integer(rate.paired.paired), integer(rate.paired.onlyFirstRight),
                   integer(rate.paired.onlySecondRight), csvNumber(rate.p), csvNumber(rate.pHolm),
                   rate.verdict == Verdict::Worse ? "1" : "0"});
    }
  }
  return closeCsv(csv);
}

bool writeConfusionsCsv(const std::string& path, const ExperimentSummary& summary) {
  CsvFile csv;
  if (!openCsv(csv, path, "architecture,kind,run,target_class,output_class,count")) return false;
  for (const ArchitectureSummary& arch : summary.architectures) {
    for (const FileConfusion& c : arch.confusions) {
      // c.kind is a position in arch.kinds. A negative output leaves output_class empty, so that
      // it cannot be read as a class number.
      addRow(csv, {integer(arch.architecture), arch.kinds[c.kind].kind, integer(c.run),
                   integer(c.target), c.output < 0 ? std::string() : integer(c.output),
                   integer(c.count)});
    }
  }
  return closeCsv(csv);
}

bool openImagesCsv(ImagesCsv& csv, const std::string& path) {
  csv.path = path;
  csv.open = openPage(csv.file, path) &&
             platform::writeLine(csv.file, "scope,category,image,link,classifications,failures");
  // Remembered apart from `open`, so that closeImagesCsv can still report a file that could not be
  // opened.
  csv.failed = !csv.open;
  return csv.open;
}

bool appendImageRows(ImagesCsv& csv, const std::string& scope, const TallyList& tallies,
                     const ImageCatalog& catalog) {
  if (!csv.open) return false;
  // Names come in number order; the first one of a link names its image.
  const size_t names = imageCount(catalog);
  // New links start at -1, meaning no name yet, while entries from earlier calls are kept. It must
  // precede the loop, which uses links as indexes.
  csv.firstNameOfLink.resize(linkCount(catalog), -1);
  // namesSeen lasts between calls, so each call looks only at names added since the last one; this
  // needs the same catalog every time. Names 0, 1 and 2 with links 0, 0 and 1 give the index 0, 2.
  for (; csv.namesSeen < names; ++csv.namesSeen) {
    const LinkId link = linkOf(catalog, static_cast<ImageId>(csv.namesSeen));
    if (csv.firstNameOfLink[static_cast<size_t>(link)] < 0)
      csv.firstNameOfLink[static_cast<size_t>(link)] = static_cast<ImageId>(csv.namesSeen);
  }
  std::string row;
  for (size_t k = 0; k < tallies.size(); ++k) {
    const std::string category = integer(static_cast<int64_t>(k) + 1);
    for (const ImageTally& image : tallies[k].images) {
      // A tally without a link number is looked up by its url. If that finds nothing either, the
      // name stays -1 and the image field is left empty, but the row is still written.
      const LinkId link = image.link >= 0 ? image.link : findLink(catalog, image.url);
      const ImageId name = link >= 0 ? csv.firstNameOfLink[static_cast<size_t>(link)] : -1;
      // One buffer serves all rows, so it has to be emptied first. Text goes through
      // appendCsvField; the numbers are just digits and are added directly.
      row.clear();
      appendCsvField(row, scope);
      row.push_back(',');
      row += category;
      row.push_back(',');
      appendCsvField(row, name >= 0 ? imageNameText(catalog, name) : std::string_view());
      row.push_back(',');
      appendCsvField(row, image.url);
      row.push_back(',');
      row += integer(image.appearances);
      row.push_back(',');
      row += integer(image.failures);
      platform::writeLine(csv.file, row);
    }
  }
  // Checked once after all rows, from the error kept in the file, instead of after each write.
  return csv.file.error == 0;
}

bool closeImagesCsv(ImagesCsv& csv) {
  // With no open file there is nothing to close, and the answer is whether opening had failed.
  if (!csv.open) return !csv.failed;
  csv.open = false;
  return closePage(csv.file, csv.path);
}

}  // namespace reportgen
