/*
 * Turns the summary of an experiment, the comparisons of its architectures and the image tallies
 * into CSV files. Most writers follow one path: open the file with its header, build rows in the
 * header's column order, and return the result of closing. images.csv differs: its ImagesCsv stays
 * open between calls and remembers which catalog names it has seen, so openImagesCsv comes first,
 * appendImageRows any number of times, closeImagesCsv last. Its rows are sorted by link and
 * formatted by parallel jobs, then written in order by the calling thread. Header texts and field
 * lists are matched by position alone, so a column must change in both.
 */
#include "reportgen/csv/report_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/builtins.h"
#include "platform/jobs.h"
#include "reportgen/csv/csv_row.h"
#include "reportgen/figures/class_metrics.h"
#include "reportgen/figures/score_figures.h"
#include "reportgen/util/number_format.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

namespace {

std::string integer(int64_t value) { return std::to_string(value); }

// A CSV file written whole: the header, then the rows, CR LF after each.
struct CsvWriter {
  platform::FileWriter file;
  std::string path;
  // The text of the row being built, kept here so that its memory is reused from row to row.
  std::string row;
};

// The path is stored before the opening because closeCsv needs it again at the end.
bool openCsv(CsvWriter& csv, const std::string& path, const char* header) {
  csv.path = path;
  if (!openReportFile(csv.file, path)) return false;
  return platform::writeLine(csv.file, header);
}

// The result of the single write is not looked at; what a writer returns for its rows is the
// result of closeCsv.
void addRow(CsvWriter& csv, const std::vector<std::string>& fields) {
  platform::writeLine(csv.file, csvRow(fields));
}

bool closeCsv(CsvWriter& csv) { return closeReportFile(csv.file, csv.path); }

// The figures of a table that runs.csv and architectures.csv end with:
// accuracy,macro_precision,macro_recall,macro_f1,weighted_f1,cohen_kappa.
void appendTableFigures(std::vector<std::string>& fields, const TableScores& s) {
  // The order is that of the six columns in the headers of runs.csv and architectures.csv.
  for (double figure :
       {s.accuracy, s.macroPrecision, s.macroRecall, s.macroF1, s.weightedF1, s.kappa})
    fields.push_back(formatShortest(figure));
}

// The figures beyond the winner that both files end with:
// top2_accuracy,top3_accuracy,top5_accuracy,ece,mce,brier,log_loss.
void appendScoreFigures(std::vector<std::string>& fields, const ScoreFigures& s) {
  // topK is written whole, so it must hold exactly as many figures as kScoreColumns has top
  // columns, three, or the columns after them shift.
  for (double figure : s.topK) fields.push_back(formatShortest(figure));
  for (double figure : {s.ece, s.mce, s.brier, s.logLoss}) fields.push_back(formatShortest(figure));
}

// Starts with a comma because it is joined to the end of a header; the architecture's name
// therefore stands before these columns, not last.
const char* const kScoreColumns =
    ",top2_accuracy,top3_accuracy,top5_accuracy,ece,mce,brier,log_loss";

}  // namespace

// Writes a row for each run from 1 to `runs` of each kind, also for a run that has no entry, so
// that the files of different architectures line up run by run.
bool writeRunsCsv(const std::string& path, const ExperimentSummary& summary, int32_t runs) {
  CsvWriter csv;
  if (!openCsv(csv, path,
               (std::string("architecture,kind,run,patterns,wrong,no_winner,error_rate,accuracy,"
                            "macro_precision,macro_recall,macro_f1,weighted_f1,cohen_kappa,"
                            "architecture_name") +
                kScoreColumns)
                   .c_str()))
    return false;
  for (const ArchitectureSummary& arch : summary.architectures) {
    for (size_t k = 0; k < arch.kinds.size(); ++k) {
      const KindRuns& kind = arch.kinds[k];
      // Both sets of figures cover the whole kind, so they are computed once here and searched by
      // run number below.
      const KindClassMetrics metrics = kindClassMetrics(arch, k);
      const KindScoreFigures kindScores = kindScoreFigures(arch, k);
      for (int32_t run = 1; run <= runs; ++run) {
        // Runs are found by their number, not by position. A run without an entry keeps the
        // default counts, and if a number occurred twice the last entry would win.
        RunCounts counts;
        for (const RunCounts& r : kind.runs)
          if (r.run == run) counts = r;
        // A run without patterns has no rate: NAN avoids a division by zero and keeps it apart
        // from a rate of 0. With 3 wrong of 40 the rate is 0.075.
        const double rate = counts.blocks > 0 ? static_cast<double>(counts.wrong) /
                                                    static_cast<double>(counts.blocks)
                                              : NAN;
        std::vector<std::string> fields = {integer(arch.architecture),
                                           kind.kind,
                                           integer(run),
                                           integer(counts.blocks),
                                           integer(counts.wrong),
                                           integer(counts.noWinner),
                                           formatShortest(rate)};
        // The scores of an empty table stand in for a run that the metrics do not list.
        TableScores scores = scoreTable(ClassTable());
        for (const RunScores& r : metrics.runs)
          if (r.run == run) scores = r.scores;
        appendTableFigures(fields, scores);
        fields.push_back(arch.name);
        // Likewise the figures of no counts at all, until a matching run is found.
        ScoreFigures runScores = scoreFigures(ScoreCounts(), 0);
        for (const RunScoreFigures& r : kindScores.runs)
          if (r.run == run) runScores = r.figures;
        appendScoreFigures(fields, runScores);
        addRow(csv, fields);
      }
    }
  }
  return closeCsv(csv);
}

// Relies on two parallel orders: entry k of the comparisons belongs to kind k of an architecture,
// and entry a of its rates to architecture a of the summary.
bool writeArchitecturesCsv(const std::string& path, const ExperimentSummary& summary,
                           const std::vector<KindComparison>& comparisons) {
  CsvWriter csv;
  if (!openCsv(
          csv, path,
          (std::string(
               "architecture,kind,patterns,wrong,error_rate,ci95_low,ci95_high,runs_with_patterns,"
               "mean_run_error_rate,sd_run_error_rate,best,accuracy,macro_precision,macro_recall,"
               "macro_f1,weighted_f1,cohen_kappa,architecture_name") +
           kScoreColumns)
              .c_str()))
    return false;
  for (size_t a = 0; a < summary.architectures.size(); ++a) {
    const ArchitectureSummary& arch = summary.architectures[a];
    // The shorter of the two lists ends the loop, so an architecture with fewer kinds than there
    // are comparisons is not read past its end.
    for (size_t k = 0; k < comparisons.size() && k < arch.kinds.size(); ++k) {
      const ArchitectureRate& rate = comparisons[k].rates[a];
      const ErrorRateSpread spread = errorRateSpread(arch.kinds[k], 1.0);
      // `best` is a position in the summary, hence the comparison with a and not with the
      // architecture's number.
      std::vector<std::string> fields = {integer(arch.architecture),
                                         comparisons[k].kind,
                                         integer(rate.patterns),
                                         integer(rate.wrong),
                                         formatShortest(rate.errorRate),
                                         formatShortest(rate.interval.low),
                                         formatShortest(rate.interval.high),
                                         integer(spread.overRuns.runs),
                                         formatShortest(spread.overRuns.mean),
                                         formatShortest(spread.overRuns.sd),
                                         comparisons[k].best == a ? "1" : "0"};
      appendTableFigures(fields, kindClassMetrics(arch, k).pooled);
      fields.push_back(arch.name);
      appendScoreFigures(fields, kindScoreFigures(arch, k).pooled);
      addRow(csv, fields);
    }
  }
  return closeCsv(csv);
}

// Writes one row for each architecture compared with the best one of its kind; the best itself has
// no row.
bool writeComparisonsCsv(const std::string& path, const ExperimentSummary& summary,
                         const std::vector<KindComparison>& comparisons) {
  CsvWriter csv;
  if (!openCsv(csv, path,
               "kind,architecture,best_architecture,paired_patterns,only_best_right,"
               "only_other_right,p_value,p_holm,worse_at_5_percent,architecture_name,"
               "best_architecture_name,runs_paired,mean_difference,corrected_t,corrected_p,"
               "corrected_p_holm,p_worse,p_rope,p_better,rope"))
    return false;
  for (const KindComparison& kind : comparisons) {
    // A best position past the rates means that the kind has no best architecture, so there is
    // nothing to compare with. The test also guards the index on the next line.
    if (kind.best >= kind.rates.size()) continue;
    const ArchitectureSummary& best = summary.architectures[kind.best];
    for (const ArchitectureRate& rate : kind.rates) {
      if (rate.verdict == Verdict::Best || rate.verdict == Verdict::NoPatterns) continue;
      // rate.architecture is a position in the summary; the number written to the file is the one
      // stored there.
      const ArchitectureSummary& arch = summary.architectures[rate.architecture];
      const CorrectedTest& t = rate.overRuns.test;
      // In the paired counts the first is the best architecture and the second the other one, as
      // the header's only_best_right and only_other_right say. The t value is written only when
      // the test over runs was made; in any other state NAN takes its place.
      addRow(csv, {kind.kind,
                   integer(arch.architecture),
                   integer(best.architecture),
                   integer(rate.paired.paired),
                   integer(rate.paired.onlyFirstRight),
                   integer(rate.paired.onlySecondRight),
                   formatShortest(rate.p),
                   formatShortest(rate.pHolm),
                   rate.verdict == Verdict::Worse ? "1" : "0",
                   arch.name,
                   best.name,
                   integer(t.runs),
                   formatShortest(t.meanDifference),
                   formatShortest(t.state == RunTestState::Tested ? t.t : NAN),
                   formatShortest(t.p),
                   formatShortest(rate.overRuns.pHolm),
                   formatShortest(t.pWorse),
                   formatShortest(t.pRope),
                   formatShortest(t.pBetter),
                   formatShortest(kind.rope)});
    }
  }
  return closeCsv(csv);
}

bool writeRanksCsv(const std::string& path, const ExperimentSummary& summary,
                   const std::vector<KindComparison>& comparisons) {
  CsvWriter csv;
  if (!openCsv(csv, path,
               "kind,architecture,mean_rank,friedman_chi2,iman_davenport_f,p_value,"
               "critical_difference"))
    return false;
  for (const KindComparison& kind : comparisons) {
    const KindRanks& ranks = kind.ranks;
    // F_F is infinite when every run ranks alike: said so, not left empty.
    const std::string f = std::isinf(ranks.test.f) ? "inf" : formatShortest(ranks.test.f);
    // The test belongs to the kind as a whole, so its figures are repeated on each of the kind's
    // rows; only the architecture and its mean rank change.
    for (size_t i = 0; i < ranks.architectures.size(); ++i) {
      // The test may hold fewer mean ranks than there are architectures; one without a rank still
      // gets its row.
      const double rank = i < ranks.test.meanRanks.size() ? ranks.test.meanRanks[i] : NAN;
      addRow(csv, {kind.kind, integer(summary.architectures[ranks.architectures[i]].architecture),
                   formatShortest(rank), formatShortest(ranks.test.chiSquare), f,
                   formatShortest(ranks.test.p), formatShortest(ranks.test.criticalDifference)});
    }
  }
  return closeCsv(csv);
}

bool writeConfusionsCsv(const std::string& path, const ExperimentSummary& summary) {
  CsvWriter csv;
  if (!openCsv(csv, path,
               "architecture,kind,run,target_class,output_class,count,target_name,output_name,"
               "architecture_name"))
    return false;
  const ClassNames& names = summary.classNames;
  for (const ArchitectureSummary& arch : summary.architectures) {
    for (const FileConfusion& c : arch.confusions) {
      // c.kind is a position in the architecture's kinds. A negative output class stands for no
      // class: its number is left empty, while its name is still asked of className.
      addRow(csv, {integer(arch.architecture), arch.kinds[c.kind].kind, integer(c.run),
                   integer(c.target), c.output < 0 ? std::string() : integer(c.output),
                   integer(c.count), std::string(className(names, c.target)),
                   std::string(className(names, c.output)), arch.name});
    }
  }
  return closeCsv(csv);
}

bool writeClassesCsv(const std::string& path, const ExperimentSummary& summary) {
  CsvWriter csv;
  if (!openCsv(csv, path,
               "architecture,kind,class,class_name,support,predicted,correct,precision,"
               "precision_low,precision_high,recall,recall_low,recall_high,f1,architecture_name"))
    return false;
  for (const ArchitectureSummary& arch : summary.architectures) {
    for (size_t k = 0; k < arch.kinds.size(); ++k) {
      const KindClassMetrics metrics = kindClassMetrics(arch, k);
      // The class number is the position in the list, counted from 0.
      for (size_t c = 0; c < metrics.classes.size(); ++c) {
        const ClassScores& s = metrics.classes[c];
        const int32_t index = static_cast<int32_t>(c);
        addRow(csv,
               {integer(arch.architecture), arch.kinds[k].kind, integer(index),
                std::string(className(summary.classNames, index)), integer(s.counts.support),
                integer(s.counts.predicted), integer(s.counts.correct), formatShortest(s.precision),
                formatShortest(s.precisionInterval.low), formatShortest(s.precisionInterval.high),
                formatShortest(s.recall), formatShortest(s.recallInterval.low),
                formatShortest(s.recallInterval.high), formatShortest(s.f1), arch.name});
      }
    }
  }
  return closeCsv(csv);
}

bool writeCalibrationCsv(const std::string& path, const ExperimentSummary& summary) {
  CsvWriter csv;
  if (!openCsv(csv, path,
               "architecture,kind,bin,low,high,patterns,correct,mean_value,architecture_name"))
    return false;
  for (const ArchitectureSummary& arch : summary.architectures) {
    for (size_t k = 0; k < arch.kinds.size(); ++k) {
      const KindScoreFigures scores = kindScoreFigures(arch, k);
      // A kind whose pooled calibration error is not a finite number gets no rows at all, rather
      // than a set of empty bins.
      if (!std::isfinite(scores.pooled.ece)) continue;
      // Empty bins are written too, so a kind that appears has kCalibrationBins rows. The upper
      // edge of bin b is the lower edge of bin b + 1.
      for (int32_t b = 0; b < kCalibrationBins; ++b) {
        const CalibrationBin& bin = scores.counts.bins[static_cast<size_t>(b)];
        // The mean of the values in the bin: a sum of 3 over 4 patterns gives 0.75. An empty bin
        // has no mean.
        const double mean =
            bin.patterns > 0 ? bin.valueSum / static_cast<double>(bin.patterns) : NAN;
        addRow(csv, {integer(arch.architecture), arch.kinds[k].kind, integer(b),
                     formatShortest(calibrationEdge(b)), formatShortest(calibrationEdge(b + 1)),
                     integer(bin.patterns), integer(bin.correct), formatShortest(mean), arch.name});
      }
    }
  }
  return closeCsv(csv);
}

namespace {

// The first name of each link (-1 for none), as images.csv names an image:
// names come in number order.
std::vector<ImageId> firstNamesOfLinks(const ImageCatalog& catalog) {
  std::vector<ImageId> first(linkCount(catalog), -1);
  const size_t names = imageCount(catalog);
  for (size_t k = 0; k < names; ++k) {
    const size_t link = static_cast<size_t>(linkOf(catalog, static_cast<ImageId>(k)));
    // Because k rises, the first name to reach a link is its lowest, and later ones leave it
    // alone. Names 0, 1, 2 with links 1, 0, 1 give the list {1, 0}.
    if (first[link] < 0) first[link] = static_cast<ImageId>(k);
  }
  return first;
}

// The flagged images come in rank order, their texts all over the
// catalog: the memory of row k's texts is asked for a few rows ahead, in
// the three reads it takes (the link's first name and the two text
// entries, then the name's entry, then the texts' bytes).
void prefetchIssueTexts(const std::vector<FlaggedImage>& flagged, size_t k,
                        const ImageCatalog& catalog, const std::vector<ImageId>& firstNames) {
  // The three steps look 24, 12 and 6 rows ahead, so each can use what the one before it asked
  // for. The texts of row 30 are touched at rows 6, 18 and 24.
  constexpr size_t kAhead = 24;
  if (k + kAhead < flagged.size()) {
    const LinkId link = flagged[k + kAhead].link;
    platform::prefetchForReading(&firstNames[static_cast<size_t>(link)]);
    prefetchLinkText(catalog, link);
  }
  if (k + kAhead / 2 < flagged.size()) {
    const LinkId link = flagged[k + kAhead / 2].link;
    const ImageId name = firstNames[static_cast<size_t>(link)];
    // A link without a name holds -1, which must not be used as an index.
    if (name >= 0) prefetchImageName(catalog, name);
    platform::prefetchForReading(linkText(catalog, link).data());
  }
  if (k + kAhead / 4 < flagged.size()) {
    const ImageId name = firstNames[static_cast<size_t>(flagged[k + kAhead / 4].link)];
    if (name >= 0) platform::prefetchForReading(imageNameText(catalog, name).data());
  }
}

// A whole number or a double in its shortest form, appended after a comma.
void appendNumber(std::string& row, int64_t value) {
  // The longest value, the lowest 64-bit number, takes 20 characters with its sign, so the
  // conversion cannot run out of room.
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  row.push_back(',');
  row.append(text, static_cast<size_t>(result.ptr - text));
}
void appendShortest(std::string& row, double value) {
  // The shortest form of a double takes at most 24 characters. to_chars ignores the locale, so the
  // decimal sign is a point everywhere.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  row.push_back(',');
  row.append(text, static_cast<size_t>(result.ptr - text));
}

// One scope of label_issues.csv, its flagged images in rank order.
struct IssueScopeRows {
  std::string scope;
  std::string name;
  // Points into the summary, which must outlive these rows.
  const ScopeLabelIssues* issues;
};

// The rows of one scope, each formatted straight into one text and
// written: a scope may flag tens of thousands of images.
void formatLabelIssueRows(const IssueScopeRows& scope, const ImageCatalog& catalog,
                          const std::vector<ImageId>& firstNames, const ClassNames& names,
                          CsvWriter& csv) {
  const std::vector<FlaggedImage>& flagged = scope.issues->flagged;
  std::string& text = csv.row;
  for (size_t k = 0; k < flagged.size(); ++k) {
    // Clearing keeps the memory already obtained, so after the first few rows little is allocated.
    text.clear();
    prefetchIssueTexts(flagged, k, catalog, firstNames);
    const FlaggedImage& image = flagged[k];
    const ImageId name = firstNames[static_cast<size_t>(image.link)];
    appendCsvField(text, scope.scope);
    text.push_back(',');
    // An image without a name leaves its field empty; the commas around it are written all the
    // same, to keep the columns in place.
    if (name >= 0) appendCsvField(text, imageNameText(catalog, name));
    text.push_back(',');
    appendCsvField(text, linkText(catalog, image.link));
    // Two passes fill four columns: the given class with its name, then the suggested class with
    // its name.
    for (const int32_t c : {image.given, image.suggested}) {
      appendNumber(text, c);
      text.push_back(',');
      appendCsvField(text, className(names, c));
    }
    char confidence[16];
    // The text has no terminating zero; its length comes from the returned end.
    const char* const end = writeShortestFloat(confidence, image.selfConfidence);
    text.push_back(',');
    text.append(confidence, static_cast<size_t>(end - confidence));
    appendShortest(text, image.normalizedMargin);
    // The rank is the position in the flagged list, counted from 1.
    appendNumber(text, static_cast<int64_t>(k) + 1);
    text.push_back(',');
    appendCsvField(text, scope.name);
    platform::writeLine(csv.file, text);
  }
}

}  // namespace

bool writeLabelIssuesCsv(const std::string& path, const ExperimentSummary& summary,
                         const ImageCatalog& catalog) {
  CsvWriter csv;
  if (!openCsv(csv, path,
               "scope,image,link,class,class_name,suggested_class,suggested_name,self_confidence,"
               "normalized_margin,rank,scope_name"))
    return false;
  // One scope for each architecture in the summary's order, then one for all of them together,
  // which has "all" as both its key and its name.
  std::vector<IssueScopeRows> scopes;
  for (const ArchitectureSummary& arch : summary.architectures)
    scopes.push_back({integer(arch.architecture), arch.name, &arch.labelIssues});
  scopes.push_back({"all", "all", &summary.allLabelIssues});
  const std::vector<ImageId> firstNames = firstNamesOfLinks(catalog);
  // A scope's rows at a time, written as they are made.
  for (const IssueScopeRows& scope : scopes) {
    // Scopes in any other state add no rows; if none is Found, the file holds just its header.
    if (scope.issues->state != LabelIssueState::Found) continue;
    formatLabelIssueRows(scope, catalog, firstNames, summary.classNames, csv);
  }
  return closeCsv(csv);
}

bool openImagesCsv(ImagesCsv& csv, const std::string& path) {
  csv.path = path;
  csv.open = openReportFile(csv.file, path) &&
             platform::writeLine(csv.file,
                                 "scope,category,image,link,classifications,failures,class,"
                                 "class_name,mistaken_for,mistaken_for_count,"
                                 "mean_wrong_confidence,max_wrong_confidence,scope_name,"
                                 "mean_true_value,min_true_value");
  // Remembered so that openImagesCsvWhereHtmlIs does not try again and closeImagesCsv can still
  // report the failure.
  csv.failed = !csv.open;
  return csv.open;
}

namespace {

// One row of images.csv before it is formatted.
struct ImageRow {
  LinkId link;
  // The position of the category in the tally list, from 0, not its class.
  uint32_t category;
  int32_t failures;
  int32_t appearances;
  float targetValueMin;
  float targetValueMean;  // in single precision, as it is written
};

// The rows of one tally list in the order the images were first read
// (category by category for an image in several): the catalog's texts lie
// in that order, and reading them in ranked order would wait for memory at
// every row. A counting sort by link number puts them there in two passes.
std::vector<ImageRow> rowsInReadingOrder(const TallyList& tallies, const ImageCatalog& catalog) {
  // One slot more than there are links: the rows of link n are counted in slot n + 1, so that the
  // sums below turn slot n into the place where link n begins.
  std::vector<uint32_t> start(linkCount(catalog) + 1, 0);
  size_t rows = 0;
  for (const CategoryTally& category : tallies) {
    for (const ImageTally& image : category.images) {
      ++start[static_cast<size_t>(image.link) + 1];
      ++rows;
    }
  }
  // For links 2, 0, 2 among three links the counts {0, 1, 0, 2} become {0, 1, 1, 3}: link 0 goes
  // to place 0 and link 2 to places 1 and 2.
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<ImageRow> entries(rows);
  for (size_t k = 0; k < tallies.size(); ++k) {
    for (const ImageTally& image : tallies[k].images) {
      // The place moves on after each use, so rows of one link keep the order of their categories.
      // writeFacts needs the rising link order that results.
      entries[start[static_cast<size_t>(image.link)]++] = {
          image.link,           static_cast<uint32_t>(k),
          image.failures,       image.appearances,
          image.targetValueMin, image.targetValueSum / static_cast<float>(image.appearances)};
    }
  }
  return entries;
}

// The last fields of the rows of each category of a tally list, by its
// position: ",<class index>,<class name>".
std::vector<std::string> classFieldsOf(const TallyList& tallies, const ClassNames& names) {
  std::vector<std::string> fields(tallies.size());
  for (size_t k = 0; k < tallies.size(); ++k) {
    // Categories count from 1 and classes from 0: category 3 gives the fields of class 2. They are
    // made once here because many rows share them.
    const int32_t index = tallies[k].category - 1;
    fields[k] = "," + std::to_string(index) + ",";
    appendCsvField(fields[k], className(names, index));
  }
  return fields;
}

// The facts of the rows' images, walked alongside them: both come by link.
struct FactsCursor {
  // May be null, in which case the rows get the fields for no facts.
  const ImageFactsList* facts;
  const std::vector<int32_t>* targetOfPosition;  // the target class of each category position
  // The first fact whose link is not below the current row's. It only moves forward, so both the
  // rows and the facts must come in rising link order.
  size_t next;
};

// The fields from mistaken_for to max_wrong_confidence, each with the comma
// before it, written from `at` on (room for 96 bytes); returns where they
// end.
char* writeFacts(FactsCursor& cursor, const ImageRow& row, char* at) {
  const ImageFacts* found = nullptr;
  if (cursor.facts) {
    const ImageFactsList& facts = *cursor.facts;
    while (cursor.next < facts.size() && facts[cursor.next].link < row.link) ++cursor.next;
    const int32_t target = (*cursor.targetOfPosition)[row.category];
    // Looks through the facts of this link without moving the cursor, since the next row may be
    // the same image in another category and need another of them. The target class tells them
    // apart.
    for (size_t k = cursor.next; k < facts.size() && facts[k].link == row.link; ++k)
      if (facts[k].target == target) found = &facts[k];
  }
  if (!found) {
    // The five bytes leave mistaken_for, the mean and the maximum empty and give a count of 0.
    std::memcpy(at, ",,0,,", 5);
    return at + 5;
  }
  // The limit handed to to_chars, a little inside the 96 bytes that the caller provides.
  char* const end = at + 92;
  *at++ = ',';
  at = std::to_chars(at, end, found->mistakenFor).ptr;
  *at++ = ',';
  at = std::to_chars(at, end, found->mistakenForCount).ptr;
  *at++ = ',';
  // Both in single precision, the values' own, in the shortest form that
  // reads back as the same float: the largest is then the very value the
  // decoder held.
  const float mean = static_cast<float>(found->valueSum / found->wrongWithValue);
  at = writeShortestFloat(at, mean);
  *at++ = ',';
  return writeShortestFloat(at, found->valueMax);
}

// mean_true_value and min_true_value, each with the comma before it, and
// the row's line end (room for 40 bytes): in single precision, as the
// confidences. The two are often the same number (an image classified
// once): it is formatted once.
char* writeTargetValues(const ImageRow& row, char* at) {
  *at++ = ',';
  // Remembers where the first number begins, so that its characters can be copied for the second.
  char* const mean = at;
  at = writeShortestFloat(at, row.targetValueMean);
  *at++ = ',';
  // Compares bits rather than values: equal bits surely give equal text, also for a NaN, while 0
  // and -0 are formatted separately.
  if (std::memcmp(&row.targetValueMean, &row.targetValueMin, sizeof(float)) == 0) {
    // `at` is already past the comma, hence the 1 taken off: for "0.75" it stands 5 past the start
    // and the length is 4.
    const size_t length = static_cast<size_t>(at - 1 - mean);
    std::memcpy(at, mean, length);
    at += length;
  } else {
    at = writeShortestFloat(at, row.targetValueMin);
  }
  *at++ = '\r';
  *at++ = '\n';
  return at;
}

// A scope name (with its comma) up to this long is written with the
// numbers after it.
constexpr size_t kShortScopeName = 64;

// Formats rows `from` up to but not including `to` into `out`, replacing what it held. The cursor
// is passed by value, so stretches formatted at the same time do not disturb each other.
void formatRows(const std::string& scopeField, const std::string& scopeName,
                const std::vector<ImageRow>& rows, size_t from, size_t to,
                const ImageCatalog& catalog, const std::vector<ImageId>& nameOfLink,
                const std::vector<std::string>& classFields, FactsCursor facts, std::string& out) {
  out.clear();
  if (facts.facts && from < rows.size()) {
    const LinkId first = rows[from].link;
    // A stretch may begin anywhere in the list, so its first fact is found by binary search; from
    // there the cursor walks along with the rows.
    facts.next = static_cast<size_t>(
        std::lower_bound(facts.facts->begin(), facts.facts->end(), first,
                         [](const ImageFacts& f, LinkId link) { return f.link < link; }) -
        facts.facts->begin());
  }
  for (size_t i = from; i < to; ++i) {
    const ImageRow& row = rows[i];
    const ImageId name = nameOfLink[static_cast<size_t>(row.link)];
    // Room for the facts (96 bytes), a short scope name and the true
    // values (40).
    char numbers[96 + kShortScopeName + 40];
    char* at = numbers;
    *at++ = ',';
    // The category column counts from 1, in the order of the tally list.
    at = std::to_chars(at, numbers + 24, static_cast<int64_t>(row.category) + 1).ptr;
    *at++ = ',';
    out += scopeField;
    out.append(numbers, static_cast<size_t>(at - numbers));
    appendCsvField(out, name >= 0 ? imageNameText(catalog, name) : std::string_view());
    out.push_back(',');
    appendCsvField(out, linkText(catalog, row.link));
    // The bytes were copied to `out`, so the buffer can be filled anew.
    at = numbers;
    *at++ = ',';
    at = std::to_chars(at, numbers + 24, row.appearances).ptr;
    *at++ = ',';
    at = std::to_chars(at, numbers + 48, row.failures).ptr;
    out.append(numbers, static_cast<size_t>(at - numbers));
    out += classFields[row.category];
    // The rest of the row in one piece where the scope's name is short, as
    // it nearly always is.
    at = writeFacts(facts, row, numbers);
    if (scopeName.size() <= kShortScopeName) {
      // The name already carries its comma and any quotes, so its bytes go in as they are.
      std::memcpy(at, scopeName.data(), scopeName.size());
      at += scopeName.size();
    } else {
      // A longer name would not fit: the facts are written out first, then the name, and the
      // buffer starts again for the true values.
      out.append(numbers, static_cast<size_t>(at - numbers));
      out += scopeName;
      at = numbers;
    }
    at = writeTargetValues(row, at);
    out.append(numbers, static_cast<size_t>(at - numbers));
  }
}

}  // namespace

// Works in three steps: bring the names of the links up to date, sort the rows of each scope in
// parallel, then format them in stretches. May be called repeatedly while the file is open, and
// the catalog may have grown in between.
bool appendImageRows(ImagesCsv& csv, const std::vector<ImageScope>& scopes,
                     const ImageCatalog& catalog, const ClassNames& classNames) {
  if (!csv.open) return false;
  // Names come in number order; the first one of a link names its image.
  const size_t names = imageCount(catalog);
  // resize sets just the new links to -1 and keeps the names found by earlier calls.
  csv.firstNameOfLink.resize(linkCount(catalog), -1);
  // namesSeen carries over between calls, so a name is looked at once and not again for each
  // architecture.
  for (; csv.namesSeen < names; ++csv.namesSeen) {
    const LinkId link = linkOf(catalog, static_cast<ImageId>(csv.namesSeen));
    if (csv.firstNameOfLink[static_cast<size_t>(link)] < 0)
      csv.firstNameOfLink[static_cast<size_t>(link)] = static_cast<ImageId>(csv.namesSeen);
  }
  // These lists get their full size before any job starts, so each job fills its own element and
  // none is moved meanwhile.
  std::vector<std::vector<ImageRow>> rows(scopes.size());
  std::vector<std::string> scopeFields(scopes.size());
  std::vector<std::string> scopeNames(scopes.size(), ",");  // scope_name with its comma
  std::vector<std::vector<std::string>> classFields(scopes.size());
  // The class of each category position, counted from 0 as the facts' target is.
  std::vector<std::vector<int32_t>> targets(scopes.size());
  for (size_t s = 0; s < scopes.size(); ++s)
    for (const CategoryTally& category : *scopes[s].tallies)
      targets[s].push_back(category.category - 1);
  {
    std::vector<platform::Job> jobs;
    for (size_t s = 0; s < scopes.size(); ++s) {
      appendCsvField(scopeFields[s], scopes[s].scope);
      appendCsvField(scopeNames[s], scopes[s].name);
      classFields[s] = classFieldsOf(*scopes[s].tallies, classNames);
      jobs.push_back({[&rows, &scopes, &catalog, s] {
                        rows[s] = rowsInReadingOrder(*scopes[s].tallies, catalog);
                        return true;
                      },
                      std::string()});
    }
    // The stretches below are cut from the sorted rows, so the sorting has to be complete here.
    platform::runJobs(std::move(jobs));
  }
  // Formatted side by side, a round of stretches at a time, then written
  // in order; a round at a time bounds the memory.
  constexpr size_t kRowsPerStretch = 8192;
  // A round covers at most 16 times 8192, or 131072, rows.
  constexpr size_t kStretchesAtOnce = 16;
  struct Stretch {
    size_t scope, from, to;
  };
  std::vector<Stretch> stretches;
  // A scope of 20000 rows gives stretches from 0, 8192 and 16384, the last one ending at 20000.
  // One without rows gives none.
  for (size_t s = 0; s < scopes.size(); ++s)
    for (size_t from = 0; from < rows[s].size(); from += kRowsPerStretch)
      stretches.push_back({s, from, std::min(rows[s].size(), from + kRowsPerStretch)});
  // Reused by each round, so the memory held is that of the largest texts of one round.
  std::vector<std::string> texts(kStretchesAtOnce);
  for (size_t at = 0; at < stretches.size(); at += kStretchesAtOnce) {
    const size_t count = std::min(kStretchesAtOnce, stretches.size() - at);
    std::vector<platform::Job> jobs;
    for (size_t k = 0; k < count; ++k) {
      // Copied, and captured by value together with k, because both change before the job runs;
      // the shared lists outlive the round and are captured by reference.
      const Stretch stretch = stretches[at + k];
      jobs.push_back(
          {[&, stretch, k] {
             const FactsCursor facts{scopes[stretch.scope].facts, &targets[stretch.scope], 0};
             formatRows(scopeFields[stretch.scope], scopeNames[stretch.scope], rows[stretch.scope],
                        stretch.from, stretch.to, catalog, csv.firstNameOfLink,
                        classFields[stretch.scope], facts, texts[k]);
             return true;
           },
           std::string()});
    }
    platform::runJobs(std::move(jobs));
    // Only the calling thread writes, in stretch order, so the file does not depend on which job
    // ends first.
    for (size_t k = 0; k < count; ++k) platform::writeText(csv.file, texts[k]);
  }
  // Reports an error of any of the writes above through the writer's state; the file stays open
  // for further rows.
  return csv.file.error == 0;
}

bool closeImagesCsv(ImagesCsv& csv) {
  // Nothing to close: true when the file was never asked for or is already closed, false when its
  // opening failed.
  if (!csv.open) return !csv.failed;
  // Cleared before closing, so a later append is refused whatever the close returns.
  csv.open = false;
  return closeReportFile(csv.file, csv.path);
}

}  // namespace reportgen
