#include "reportgen/explorer/explorer_files.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "reportgen/explorer/explorer_page.h"
#include "reportgen/pages/page_frame.h"

namespace reportgen {

namespace {

const char* const kHtml = ".\\html";

std::string dataPath(const std::string& file) { return std::string(kHtml) + "\\" + file; }

// Writes `lines` as the file, CR LF after each.
bool writeDataFile(const std::string& path, const std::vector<std::string>& lines) {
  platform::FileWriter file;
  if (!openPage(file, path)) return false;
  for (const std::string& line : lines) platform::writeLine(file, line);
  return closePage(file, path);
}

bool architectureData(const std::string& path, int32_t architecture,
                      const std::vector<ExplorerFile>& files) {
  std::vector<std::string> lines;
  lines.push_back("EXPLORER.architecture(" + std::to_string(architecture) + ", [");
  for (const ExplorerFile& file : files)
    if (file.resultRead) lines.push_back(file.encoded + ",");
  lines.push_back("]);");
  return writeDataFile(path, lines);
}

// The images in url order: the link of each and the first name that gave it.
bool imagesData(const std::string& path, const ImageCatalog& catalog,
                const platform::LargeVector<int32_t>& ranks) {
  const size_t links = linkCount(catalog);
  std::vector<ImageId> firstName(links, -1);
  const size_t names = imageCount(catalog);
  for (size_t image = 0; image < names; ++image) {
    const LinkId link = linkOf(catalog, static_cast<ImageId>(image));
    if (firstName[static_cast<size_t>(link)] < 0)
      firstName[static_cast<size_t>(link)] = static_cast<ImageId>(image);
  }
  std::vector<LinkId> byRank(links, 0);
  for (size_t link = 0; link < links; ++link)
    byRank[static_cast<size_t>(ranks[link])] = static_cast<LinkId>(link);
  std::vector<std::string_view> texts;
  texts.reserve(links);
  for (const LinkId link : byRank) texts.push_back(linkText(catalog, link));
  const std::string linkCodes = frontCoded(texts);
  texts.clear();
  for (const LinkId link : byRank)
    texts.push_back(imageNameText(catalog, firstName[static_cast<size_t>(link)]));
  return writeDataFile(path, {"EXPLORER.images(" + std::to_string(links) + ",", linkCodes + ",",
                              frontCoded(texts) + ");"});
}

// Per run and kind, the image (its place in url order) of every pattern.
bool patternsData(const std::string& path, const std::vector<ExplorerFile>& patterns,
                  const ImageCatalog& catalog, const platform::LargeVector<int32_t>& ranks) {
  const int32_t width = codeWidth(linkCount(catalog));
  std::vector<std::string> lines;
  lines.push_back("EXPLORER.patterns(" + std::to_string(width) + ", [");
  for (const ExplorerFile& file : patterns) {
    std::string line =
        "{k:" + std::to_string(file.kind) + ",r:" + std::to_string(file.run) + ",i:\"";
    line.reserve(line.size() + file.images.size() * static_cast<size_t>(width) + 4);
    for (const ImageId image : file.images)
      appendCode(line, static_cast<uint64_t>(ranks[static_cast<size_t>(linkOf(catalog, image))]),
                 width);
    lines.push_back(line + "\"},");
  }
  lines.push_back("]);");
  return writeDataFile(path, lines);
}

size_t classCountOf(const ExperimentSummary& summary) {
  size_t classes = 0;
  for (const ArchitectureSummary& a : summary.architectures)
    classes = std::max(classes, a.categoryPatterns.size());
  return classes;
}

bool summaryData(const std::string& path, const ExperimentSummary& summary,
                 const std::vector<int32_t>& architectures) {
  std::string line = "EXPLORER.summary({kinds:[";
  if (!summary.architectures.empty()) {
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
  line += "],classes:[";
  const size_t classes = classCountOf(summary);
  for (size_t c = 0; c < classes; ++c) {
    if (c > 0) line.push_back(',');
    appendJsString(line, classLabel(summary.classNames, static_cast<int32_t>(c)));
  }
  line += "]});";
  return writeDataFile(path, {line});
}

}  // namespace

std::string architectureDataFile(int32_t architecture) {
  return "explore/architecture_" + std::to_string(architecture) + ".js";
}

void keepPatternLists(ExplorerRecord& record, std::vector<ExplorerFile>& files) {
  if (record.patternsKept) return;
  record.patternsKept = true;
  for (ExplorerFile& file : files)
    record.patterns.push_back({file.kind, file.run, std::move(file.images), false, std::string()});
}

void addArchitectureDataJob(ExplorerRecord& record, int32_t architecture,
                            const std::vector<ExplorerFile>& files,
                            std::vector<platform::Job>& jobs) {
  if (!platform::isDirectory(kHtml)) return;
  if (!platform::isDirectory(kExplorerFolder)) platform::createDirectory(kExplorerFolder);
  record.architectures.push_back(architecture);
  std::string path = architectureDataFile(architecture);
  std::replace(path.begin(), path.end(), '/', '\\');
  path = dataPath(path);
  jobs.push_back(
      {[path, architecture, &files] { return architectureData(path, architecture, files); }, path});
}

void addExplorerEndJobs(ExplorerRecord& record, const ExperimentSummary& summary,
                        ImageCatalog& catalog, std::vector<platform::Job>& jobs) {
  if (!platform::isDirectory(kHtml)) return;
  if (!platform::isDirectory(kExplorerFolder)) platform::createDirectory(kExplorerFolder);
  // Found here, before the jobs read the catalog side by side.
  const platform::LargeVector<int32_t>& ranks = linkRanks(catalog);
  const ImageCatalog& links = catalog;
  const std::string images = dataPath("explore\\images.js");
  jobs.push_back({[images, &links, &ranks] { return imagesData(images, links, ranks); }, images});
  const std::string patterns = dataPath("explore\\patterns.js");
  jobs.push_back({[patterns, &record, &links, &ranks] {
                    return patternsData(patterns, record.patterns, links, ranks);
                  },
                  patterns});
  const std::string summaryPath = dataPath("explore\\summary.js");
  jobs.push_back({[summaryPath, &summary, &record] {
                    return summaryData(summaryPath, summary, record.architectures);
                  },
                  summaryPath});
  std::vector<std::string> scripts = {"explore/summary.js", "explore/images.js",
                                      "explore/patterns.js"};
  for (const int32_t architecture : record.architectures)
    scripts.push_back(architectureDataFile(architecture));
  const std::string page = kExplorerPage;
  jobs.push_back({[page, scripts] { return writeExplorerPage(page, scripts); }, page});
}

}  // namespace reportgen
