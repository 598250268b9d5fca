/*
 * Writes the overview page front to back into one file, so the order of the calls in
 * writeOverviewPage is the order on the page. The introduction, the description of the run and the
 * closing links are written in every case; the sections between them need at least one
 * architecture. The links to classic pages, per architecture and for all together, share the same
 * helpers, where a null architecture means all together. addOverviewPageJob only queues the
 * writing, which later reads the summary and the comparisons through references.
 */
#include "reportgen/overview/overview_page.h"

#include <cmath>

#include "platform/files.h"
#include "reportgen/overview/overview_sections.h"
#include "reportgen/util/explorer_links.h"
#include "reportgen/util/html5_page.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"
#include "reportgen/util/report_file.h"
#include "snnsfiles/tree_layout.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;
using platform::writeText;

// Puts all three texts into the tag as they are, so callers must escape whatever may hold special
// characters. Without a title the attribute is left out.
std::string link(const std::string& href, const std::string& text,
                 const std::string& title = std::string()) {
  return "<a href=\"" + href + "\"" + (title.empty() ? "" : " title=\"" + title + "\"") + ">" +
         text + "</a>";
}

// A page of more thumbnails than this takes a browser minutes and
// gigabytes to open; its link says so and offers the explorer, which shows
// the same images a page of cards at a time.
constexpr int64_t kMostThumbnailsUnannounced = 5000;

// The link to a classic page of `thumbnails` images, with that word for a
// large one; `images` is the explorer's view of them (`same`: exactly
// them, else among others that failed).
std::string pageLink(const std::string& href, const std::string& text, int64_t thumbnails,
                     const ImageView& images, bool same = true,
                     const std::string& title = std::string()) {
  std::string html = link(href, text, title);
  // The limit itself still gets a plain link: 5000 thumbnails pass without a word, 5001 get the
  // note.
  if (thumbnails <= kMostThumbnailsUnannounced) return html;
  // The explorer's address joins its parameters with ampersands and link() does not escape, so it
  // is escaped here.
  return html + " <small class=\"heavy\">(" + formatInt(thumbnails) +
         " thumbnails, slow to open: " +
         link(escapeHtml(explorerHref("", images)),
              same ? "the same images in the explorer"
                   : "them among all that failed, in the explorer") +
         ")</small>";
}

// The images of a category page of `architecture` (or all together), whose
// class is `classIndex`: those that never failed.
ImageView neverFailed(const ArchitectureSummary* architecture, int32_t classIndex) {
  // The last two arguments bound the failure rate in percent, and -1 leaves a bound open: no lower
  // bound and an upper one of 0 keep the images that never failed. The number 0 is a filler when
  // allArchitectures is set.
  ImageView view = imagesOf(architecture ? architecture->architecture : 0, -1, 0);
  view.allArchitectures = architecture == nullptr;
  view.targetClass = classIndex;
  return view;
}

// The explorer's view of the images that failed at least once, at whatever rate: both bounds stay
// open and the failedOnce flag does the selecting. A null architecture asks for all together.
ImageView failedOnce(const ArchitectureSummary* architecture) {
  ImageView view = imagesOf(architecture ? architecture->architecture : 0, -1, -1);
  view.allArchitectures = architecture == nullptr;
  view.failedOnce = true;
  return view;
}

// The category page links of a list of categories (`order`: the class of
// each, `showsImages`: whether its page shows any), in page order, each
// titled with its class; a page that shows no image is marked instead of
// linked.
std::string categoryLinks(const std::string& folder, const std::vector<int32_t>& order,
                          const std::vector<bool>& showsImages,
                          const std::vector<int64_t>& thumbnails, const ClassNames& names,
                          const ArchitectureSummary* architecture) {
  std::string text;
  // A category page is numbered by its place in the order, not by its class. With the order {1,
  // 0}, class 1 is on goodCategory1.html and class 0 on goodCategory2.html, so the title has to
  // name the class.
  for (size_t k = 0; k < order.size(); ++k) {
    const std::string n = formatInt(static_cast<int64_t>(k) + 1);
    const std::string title = escapeHtml(classLabel(names, order[k]));
    // Both lists may be shorter than the order. A category without an entry counts as showing
    // images and, below, as having 0 thumbnails, so it gets a plain link.
    if (k < showsImages.size() && !showsImages[k]) {
      text += " <span title=\"" + title + "\">" + n + " (no image)</span>";
      continue;
    }
    text += " " + pageLink(folder + "goodCategory" + n + ".html", n,
                           k < thumbnails.size() ? thumbnails[k] : 0,
                           neverFailed(architecture, order[k]), true, title);
  }
  return text;
}

// Per architecture: its images, and a link to every page it has.
void writeArchitecturePages(FileWriter& page, const ExperimentSummary& summary) {
  // One row per architecture: its name, three image counts and a last cell with the links to its
  // pages. The folder name starts each link, which is therefore relative to the overview's own
  // folder.
  writeLine(page, "<h2>Images and pages of each architecture</h2>");
  writeLine(page, "<table class=\"sortable\" id=\"architectures\">");
  writeLine(page,
            "<thead><tr><th class=\"name\">Architecture</th><th>Images</th><th>Never "
            "failed</th><th>Failed every time</th><th class=\"name\">Pages</th></tr></thead>");
  writeLine(page, "<tbody>");
  for (const ArchitectureSummary& arch : summary.architectures) {
    const std::string dir = snnsfiles::architectureFolder(arch.architecture);
    const std::string number = formatInt(arch.architecture);
    writeLine(page, "<tr><td class=\"name\" data-value=\"" + number + "\">" +
                        link(dir + "/statistics.html", escapeHtml(architectureLabel(arch))) +
                        "</td>");
    // Each count opens its images in the explorer: those the architecture
    // classified, those it never failed, those it failed every time.
    const ImageView views[] = {imagesOf(arch.architecture, -1, -1),
                               imagesOf(arch.architecture, -1, 0),
                               imagesOf(arch.architecture, 100, -1)};
    // Runs parallel to views: the count at k must be the number of images that view k opens, so
    // change both lists together. The third view's lower bound of 100 percent is what "failed
    // every time" means.
    const int64_t counts[] = {arch.images, arch.imagesNeverFailed, arch.imagesAlwaysFailed};
    // countLink gets the address unescaped, unlike link(), and does the escaping itself.
    for (size_t k = 0; k < 3; ++k)
      writeLine(page, "<td data-value=\"" + formatInt(counts[k]) + "\">" +
                          countLink(explorerHref("", views[k]), counts[k]) + "</td>");
    // The cell stays open, without a line end, for the category links that may follow. The worst
    // images are a part of all errors, so equal thumbnail counts mean that both pages show the
    // same images; only then may the note on a large page promise "the same images".
    writeText(
        page,
        "<td class=\"name\">" + link(dir + "/statistics.html", "statistics") + " &middot; " +
            pageLink(dir + "/errors_partial.html", "worst images", arch.partialPageThumbnails,
                     failedOnce(&arch), arch.partialPageThumbnails == arch.allPageThumbnails) +
            " &middot; " +
            pageLink(dir + "/errors_all.html", "all errors", arch.allPageThumbnails,
                     failedOnce(&arch)) +
            " &middot; " + link(dir + "/distribution.html", "distribution") + " &middot; " +
            link(dir + "/confusions.html", "confusions"));
    // An empty order means there are no category pages to list, so the label is left out too.
    if (!arch.categoryOrder.empty()) {
      writeText(page, "<br>never failed, by category:" +
                          categoryLinks(dir + "/", arch.categoryOrder, arch.categoryPageShowsImages,
                                        arch.categoryPageThumbnails, summary.classNames, &arch));
    }
    writeLine(page, "</td></tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

// The counterpart of an architecture's last cell for the pages over all architectures. They lie
// beside the overview, so their links carry no folder, and the null architecture makes each
// explorer view cover all of them.
void writeGlobalLinks(FileWriter& page, const ExperimentSummary& summary) {
  writeLine(page, "<h2>All architectures together</h2>");
  const GlobalPages& global = summary.globalPages;
  // The name of the worst-image page comes from the summary, such as worst20.html, so it is
  // escaped; the other names are fixed text. As above, equal thumbnail counts decide how the
  // explorer link is worded.
  writeText(page, "<p>" +
                      pageLink(escapeHtml(global.worstPartialName), "worst images",
                               global.partialPageThumbnails, failedOnce(nullptr),
                               global.partialPageThumbnails == global.allPageThumbnails) +
                      " &middot; " +
                      pageLink("worstAll.html", "all failed images", global.allPageThumbnails,
                               failedOnce(nullptr)));
  writeLine(page, "</p>");
  // Global category numbers follow the global order and can differ from an architecture's own:
  // class 1 may be category 1 in one and category 2 in the other.
  if (summary.globalPages.categoryPages > 0) {
    writeText(page,
              "<p>Images never failed, by category (numbered as on the worst-image pages, "
              "see the table of category numbers):" +
                  categoryLinks("", global.categoryOrder, global.categoryPageShowsImages,
                                global.categoryPageThumbnails, summary.classNames, nullptr));
    writeLine(page, "</p>");
  }
  writeLine(page, "<p>The numbers of this page as CSV files: " + link("runs.csv", "runs.csv") +
                      " &middot; " + link("architectures.csv", "architectures.csv") + " &middot; " +
                      link("comparisons.csv", "comparisons.csv") + " &middot; " +
                      link("ranks.csv", "ranks.csv") + " &middot; " +
                      link("confusions.csv", "confusions.csv") + " &middot; " +
                      link("images.csv", "images.csv") + " &middot; " +
                      link("classes.csv", "classes.csv") + " &middot; " +
                      link("calibration.csv", "calibration.csv") + " &middot; " +
                      link("label_issues.csv", "label_issues.csv") + "</p>");
}

}  // namespace

// Text for a cell's data-value: 6 gives "6.00", while infinity and not-a-number give an empty
// value instead of a word among the numbers. It stands outside the unnamed namespace, so other
// sources can link to it.
std::string sortValue(double value) { return std::isfinite(value) ? formatFixed(value, 2) : ""; }

bool writeOverviewPage(const std::string& path, const ExperimentSummary& summary,
                       const std::vector<KindComparison>& comparisons) {
  FileWriter page;
  // Nothing has been written at this point, so a path that cannot be opened ends the job here.
  if (!openReportFile(page, path)) return false;
  writeHtml5Head(page, "Experiment overview");
  writeLine(page, "<h1>Experiment overview</h1>");
  writeLine(page,
            "<p class=\"explore\"><a href=\"explore.html\">Explore every image</a>: filter them "
            "by architecture, file kind, class, what they were mistaken for, failure rate and "
            "confidence; every count below opens the images or patterns it counts.</p>");
  // Comes before the check for architectures, so that a run that processed none still shows its
  // arguments and settings.
  writeAboutSection(page, summary.about);
  if (summary.architectures.empty()) {
    writeLine(page, "<p>No architecture was processed.</p>");
  } else {
    writeRateSections(page, summary, comparisons);
    // The best architecture of a comparison is an index into summary.architectures, so the
    // comparisons must come from this very summary with its architectures in the same order.
    writeBestMatrixSection(page, summary, comparisons);
    writeArchitecturePages(page, summary);
    writeCategorySections(page, summary);
    writeClassMetricsSections(page, summary);
    writeScoreSections(page, summary);
    writeMostConfusedSections(page, summary);
    writeLabelIssueSections(page, summary);
  }
  // Stands outside the branch above: the links to the global pages and the CSV files also close a
  // page without architectures.
  writeGlobalLinks(page, summary);
  writeHtml5End(page);
  // The results of the single writes are not looked at on the way; what the caller learns is the
  // result of closing the file.
  return closeReportFile(page, path);
}

void addOverviewPageJob(const ExperimentSummary& summary,
                        const std::vector<KindComparison>& comparisons,
                        std::vector<platform::Job>& jobs) {
  // Looks for the folder when the job is added, not when it runs, so the folder must exist by
  // then. Both paths are relative and depend on the working folder.
  if (!platform::isFolder(".\\html")) return;
  const std::string path = ".\\html\\index.html";
  // The path is a local variable and is captured by copy, because the job runs after this function
  // has returned. The summary and the comparisons are captured by reference, so the page shows
  // what they hold when the job runs.
  jobs.push_back(
      {[path, &summary, &comparisons] { return writeOverviewPage(path, summary, comparisons); },
       path});
}

}  // namespace reportgen
