/*
 * Builds the script files the explorer page loads, each a single call on EXPLORER, and queues the
 * jobs that write them. A list of place numbers, one per link in url order, is shared by the
 * links, names, patterns and label issue files, so the same number means the same image in each.
 * Architectures are added first, each putting itself in the record; the end jobs come last,
 * because the page's script list is taken from the record when they are queued. The jobs hold
 * references to the record, summary and catalog rather than copies.
 */
#include "reportgen/explorer/explorer_files.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "reportgen/explorer/explorer_page.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

namespace {

const char* const kHtml = ".\\html";

std::string dataPath(const std::string& file) { return std::string(kHtml) + "\\" + file; }

// Writes `lines` as the file, CR LF after each.
bool writeDataFile(const std::string& path, const std::vector<std::string>& lines) {
  platform::FileWriter file;
  if (!openReportFile(file, path)) return false;
  for (const std::string& line : lines) platform::writeLine(file, line);
  return closeReportFile(file, path);
}

// A file of one call, `EXPLORER.<what>(<count>, "<texts front-coded>");`,
// written as the texts are coded.
bool writeTextsFile(const std::string& path, const char* what, const TextList& texts) {
  platform::FileWriter file;
  if (!openReportFile(file, path)) return false;
  platform::writeLine(file,
                      std::string("EXPLORER.") + what + "(" + std::to_string(texts.count) + ",");
  frontCodeInPieces(texts, [&file](std::string_view piece) { platform::writeText(file, piece); });
  platform::writeLine(file, ");");
  return closeReportFile(file, path);
}

bool architectureData(const std::string& path, int32_t architecture,
                      const std::vector<ExplorerFile>& files) {
  platform::FileWriter file;
  if (!openReportFile(file, path)) return false;
  // Each entry ends in a comma, the last one too: a JavaScript array literal ignores one trailing
  // comma, so no entry needs to know whether another follows.
  platform::writeLine(file, "EXPLORER.architecture(" + std::to_string(architecture) + ", [");
  for (const ExplorerFile& read : files) {
    // A file whose result was not read leaves no gap or marker, so an entry's place in the written
    // list can differ from its index in `files`.
    if (!read.resultRead) continue;
    platform::writeText(file, read.encoded);
    platform::writeLine(file, ",");
  }
  platform::writeLine(file, "]);");
  return closeReportFile(file, path);
}

// The links in url order; the image of each is the link's place there.
std::vector<LinkId> linksByRank(const ImageCatalog& catalog,
                                const platform::LargeVector<int32_t>& ranks) {
  // Inverts `ranks`, which must hold each place from 0 to the link count less one exactly once.
  // With ranks {2, 0, 1}, link 0 goes to place 2, link 1 to place 0 and link 2 to place 1, which
  // gives {1, 2, 0}.
  std::vector<LinkId> byRank(linkCount(catalog), 0);
  for (size_t link = 0; link < byRank.size(); ++link)
    byRank[static_cast<size_t>(ranks[link])] = static_cast<LinkId>(link);
  return byRank;
}

// The link of every image, in url order: the catalog holds the links in
// reading order, so each one's place in its tables is asked for ahead.
bool linksData(const std::string& path, const ImageCatalog& catalog,
               const platform::LargeVector<int32_t>& ranks) {
  const std::vector<LinkId> byRank = linksByRank(catalog, ranks);
  // Both callbacks refer to the local `byRank`, so the list must be used up before this function
  // returns; writeTextsFile does that.
  const TextList texts{byRank.size(), [&](size_t k) { return linkText(catalog, byRank[k]); },
                       [&](size_t k) { prefetchLinkText(catalog, byRank[k]); }};
  return writeTextsFile(path, "links", texts);
}

// The first name that gave each image its link, in url order.
bool namesData(const std::string& path, const ImageCatalog& catalog,
               const platform::LargeVector<int32_t>& ranks) {
  const std::vector<LinkId> byRank = linksByRank(catalog, ranks);
  // Names come in number order; the first one of a link names its image.
  std::vector<ImageId> firstName(byRank.size(), -1);
  const size_t names = imageCount(catalog);
  for (size_t image = 0; image < names; ++image) {
    const LinkId link = linkOf(catalog, static_cast<ImageId>(image));
    // -1 marks a link not met yet, so later names of the same link change nothing. If images 0, 1
    // and 2 have links 1, 0 and 1, firstName becomes {1, 0}. Every link needs at least one image,
    // or its -1 would be passed on as an image number below.
    if (firstName[static_cast<size_t>(link)] < 0)
      firstName[static_cast<size_t>(link)] = static_cast<ImageId>(image);
  }
  // The names of images in url order, by their first name's number.
  std::vector<ImageId> nameByRank(byRank.size());
  for (size_t k = 0; k < byRank.size(); ++k)
    nameByRank[k] = firstName[static_cast<size_t>(byRank[k])];
  const TextList texts{nameByRank.size(),
                       [&](size_t k) { return imageNameText(catalog, nameByRank[k]); },
                       [&](size_t k) { prefetchImageName(catalog, nameByRank[k]); }};
  return writeTextsFile(path, "names", texts);
}

// Per run and kind, the image (its place in url order) of every pattern.
bool patternsData(const std::string& path, const std::vector<ExplorerFile>& patterns,
                  const ImageCatalog& catalog, const platform::LargeVector<int32_t>& ranks) {
  platform::FileWriter file;
  if (!openReportFile(file, path)) return false;
  // The codes follow each other without separators, so all have the width that the link count
  // calls for, and the reader gets that width as the call's first argument.
  const int32_t width = codeWidth(linkCount(catalog));
  platform::writeLine(file, "EXPLORER.patterns(" + std::to_string(width) + ", [");
  std::string codes;
  for (const ExplorerFile& list : patterns) {
    platform::writeText(
        file, "{k:" + std::to_string(list.kind) + ",r:" + std::to_string(list.run) + ",i:\"");
    constexpr size_t kImagesAtOnce = 1 << 16;
    // Long lists are coded in pieces to bound the size of `codes`, whose memory is reused from
    // piece to piece. A list of 150000 images is written as 65536, 65536 and 18928; an empty one
    // writes no codes and leaves i as an empty string.
    for (size_t from = 0; from < list.images.size(); from += kImagesAtOnce) {
      codes.clear();
      const size_t to = std::min(list.images.size(), from + kImagesAtOnce);
      for (size_t k = from; k < to; ++k)
        appendCode(
            codes,
            static_cast<uint64_t>(ranks[static_cast<size_t>(linkOf(catalog, list.images[k]))]),
            width);
      platform::writeText(file, codes);
    }
    platform::writeLine(file, "\"},");
  }
  platform::writeLine(file, "]);");
  return closeReportFile(file, path);
}

// The architectures may differ in their class counts, so the largest counts: 2, 3 and 1 classes
// give 3. Without architectures the result is 0.
size_t classCountOf(const ExperimentSummary& summary) {
  size_t classes = 0;
  for (const ArchitectureSummary& a : summary.architectures)
    classes = std::max(classes, a.categoryPatterns.size());
  return classes;
}

// These words are part of the data format. The switch has no default, so a compiler can warn when
// a new state is not handled here.
const char* stateName(LabelIssueState state) {
  switch (state) {
    case LabelIssueState::Found:
      return "found";
    case LabelIssueState::NoHeldOut:
      return "noheldout";
    case LabelIssueState::NoScores:
      return "noscores";
    case LabelIssueState::OneHot:
      return "onehot";
    case LabelIssueState::TooLarge:
      return "toolarge";
  }
  return "";
}

// `scope` goes into the line as it is, so a caller passing a text must include the quotes. Each
// flagged image adds one image code and two class codes with nothing between them: at widths 2 and
// 1, four characters. The order of `flagged` is kept.
void appendIssueScope(std::string& line, const std::string& scope, const ScopeLabelIssues& issues,
                      const platform::LargeVector<int32_t>& ranks, int32_t imageWidth,
                      int32_t classWidth) {
  line += "{a:" + scope + ",s:\"" + stateName(issues.state) + "\",c:\"";
  for (const FlaggedImage& image : issues.flagged) {
    appendCode(line, static_cast<uint64_t>(ranks[static_cast<size_t>(image.link)]), imageWidth);
    appendCode(line, static_cast<uint64_t>(image.given), classWidth);
    appendCode(line, static_cast<uint64_t>(image.suggested), classWidth);
  }
  line += "\"}";
}

bool summaryData(const std::string& path, const ExperimentSummary& summary,
                 const std::vector<int32_t>& architectures) {
  return writeDataFile(path, {explorerSummaryLine(summary, architectures)});
}

}  // namespace

std::string explorerSummaryLine(const ExperimentSummary& summary,
                                const std::vector<int32_t>& architectures) {
  std::string line = "EXPLORER.summary({kinds:[";
  if (!summary.architectures.empty()) {
    // The first architecture's kinds stand for all of them. The check above is needed because
    // front() of an empty vector is undefined.
    const std::vector<KindRuns>& kinds = summary.architectures.front().kinds;
    for (size_t k = 0; k < kinds.size(); ++k) {
      if (k > 0) line.push_back(',');
      appendJsString(line, kinds[k].kind);
    }
  }
  line += "],architectures:[";
  for (size_t a = 0; a < architectures.size(); ++a) {
    if (a > 0) line.push_back(',');
    line += std::to_string(architectures[a]);
  }
  // The names by the same place, "" for an architecture without one (or
  // one the summary does not hold).
  line += "],architectureNames:[";
  for (size_t a = 0; a < architectures.size(); ++a) {
    if (a > 0) line.push_back(',');
    // Starts empty for each architecture, which is what gives "" when nothing matches. The view
    // points into `summary`, so no name is copied. The search does not stop at a match, so the
    // last of several with the same number would win.
    std::string_view name;
    for (const ArchitectureSummary& known : summary.architectures)
      if (known.architecture == architectures[a]) name = known.name;
    appendJsString(line, name);
  }
  line += "],classes:[";
  const size_t classes = classCountOf(summary);
  for (size_t c = 0; c < classes; ++c) {
    if (c > 0) line.push_back(',');
    appendJsString(line, classLabel(summary.classNames, static_cast<int32_t>(c)));
  }
  line += "]});";
  return line;
}

std::string explorerLabelIssuesLine(const ExperimentSummary& summary,
                                    const platform::LargeVector<int32_t>& ranks) {
  // The widths come from the totals, not from the images flagged, so every scope in the line
  // shares them. Without links or classes both are still 1.
  const int32_t imageWidth = codeWidth(ranks.size());
  const int32_t classWidth = codeWidth(classCountOf(summary));
  std::string line =
      "EXPLORER.issues(" + std::to_string(imageWidth) + "," + std::to_string(classWidth) + ",[";
  for (const ArchitectureSummary& arch : summary.architectures) {
    appendIssueScope(line, std::to_string(arch.architecture), arch.labelIssues, ranks, imageWidth,
                     classWidth);
    line.push_back(',');
  }
  // Written after the loop and without a comma, so the list is well formed even when the summary
  // has no architectures.
  appendIssueScope(line, "\"all\"", summary.allLabelIssues, ranks, imageWidth, classWidth);
  line += "]);";
  return line;
}

std::string architectureDataFile(int32_t architecture) {
  return "explore/architecture_" + std::to_string(architecture) + ".js";
}

void keepPatternLists(ExplorerRecord& record, std::vector<ExplorerFile>& files) {
  // Only the first call has an effect, even if its `files` is empty. It moves the images out of
  // `files`, whose entries keep the result fields that architectureData reads, so a data job may
  // still use them afterwards.
  if (record.patternsKept) return;
  record.patternsKept = true;
  for (ExplorerFile& file : files)
    record.patterns.push_back({file.kind, file.run, std::move(file.images), false, std::string()});
}

void addArchitectureDataJob(ExplorerRecord& record, int32_t architecture,
                            const std::vector<ExplorerFile>& files,
                            std::vector<platform::Job>& jobs) {
  // Without the folder the architecture is not recorded either, so neither the summary nor the
  // page's script list will name it.
  if (!platform::isFolder(kHtml)) return;
  if (!platform::isFolder(kExplorerFolder)) platform::createFolder(kExplorerFolder);
  // Recorded when the job is queued, not when its file is written: a job that fails later leaves
  // the architecture listed. A second call for the same number would list it twice.
  record.architectures.push_back(architecture);
  std::string path = architectureDataFile(architecture);
  // The name is built as the page's relative url and turned into a Windows path here:
  // explore/architecture_3.js becomes .\html\explore\architecture_3.js.
  std::replace(path.begin(), path.end(), '/', '\\');
  path = dataPath(path);
  jobs.push_back(
      {[path, architecture, &files] { return architectureData(path, architecture, files); }, path});
}

void addExplorerEndJobs(ExplorerRecord& record, const ExperimentSummary& summary,
                        ImageCatalog& catalog, std::vector<platform::Job>& jobs) {
  if (!platform::isFolder(kHtml)) return;
  if (!platform::isFolder(kExplorerFolder)) platform::createFolder(kExplorerFolder);
  // Found here, before the jobs read the catalog side by side.
  const platform::LargeVector<int32_t>& ranks = linkRanks(catalog);
  // `links` and `ranks` are references, so capturing them by reference binds the jobs to the
  // objects behind them, which outlast this function. The paths are local strings and have to be
  // captured by value.
  const ImageCatalog& links = catalog;
  const std::string linksPath = dataPath("explore\\links.js");
  jobs.push_back(
      {[linksPath, &links, &ranks] { return linksData(linksPath, links, ranks); }, linksPath});
  const std::string namesPath = dataPath("explore\\names.js");
  jobs.push_back(
      {[namesPath, &links, &ranks] { return namesData(namesPath, links, ranks); }, namesPath});
  const std::string patterns = dataPath("explore\\patterns.js");
  jobs.push_back({[patterns, &record, &links, &ranks] {
                    return patternsData(patterns, record.patterns, links, ranks);
                  },
                  patterns});
  const std::string summaryPath = dataPath("explore\\summary.js");
  // The record is read when the job runs, while the page's script list below is copied now. An
  // architecture added in between would be named in summary.js without its script being loaded by
  // the page.
  jobs.push_back({[summaryPath, &summary, &record] {
                    return summaryData(summaryPath, summary, record.architectures);
                  },
                  summaryPath});
  const std::string issuesPath = dataPath("explore\\label_issues.js");
  jobs.push_back({[issuesPath, &summary, &ranks] {
                    return writeDataFile(issuesPath, {explorerLabelIssuesLine(summary, ranks)});
                  },
                  issuesPath});
  // Forward slashes, as these are urls relative to the page. The page job needs only the names, so
  // it does not depend on the data files being written before it.
  std::vector<std::string> scripts = {"explore/summary.js", "explore/links.js", "explore/names.js",
                                      "explore/patterns.js", "explore/label_issues.js"};
  for (const int32_t architecture : record.architectures)
    scripts.push_back(architectureDataFile(architecture));
  const std::string page = kExplorerPage;
  jobs.push_back({[page, scripts] { return writeExplorerPage(page, scripts); }, page});
}

}  // namespace reportgen
