#include "reportgen/overview/overview_page.h"

#include <gtest/gtest.h>

#include "reportgen/pages/confusions_page.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

ArchitectureSummary arch(int32_t n, int64_t wrong1, int64_t wrong2) {
  ArchitectureSummary a;
  a.architecture = n;
  a.kinds = {{"test", {{1, 100, wrong1}, {2, 100, wrong2}}}};
  a.categoryPatterns = {100, 100, 0};
  a.categoryCorrect = {100 - wrong1, 100 - wrong2, 0};
  a.images = 150;
  a.imagesNeverFailed = 120;
  a.imagesAlwaysFailed = 3;
  return a;
}

// Where the first line end other than CR LF lies (a LF without its CR, or a
// CR without its LF); npos when every line end is CR LF.
size_t firstOtherLineEnd(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return i;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return i;
  }
  return std::string::npos;
}

// Every line end of the page is CR LF; a failure shows the text around the
// first one that is not.
void expectCrLfLineEnds(const std::string& page) {
  const size_t at = firstOtherLineEnd(page);
  if (at == std::string::npos) return;
  ADD_FAILURE() << "a line end other than CR LF at byte " << at << " in:\n"
                << page.substr(at < 60 ? 0 : at - 60, 120);
}

// Blocks 1..n of one run: `wrongs` of them wrong (the first ones).
ResultBlocks runBlocks(int n, int wrongs) {
  ResultBlocks blocks;
  for (int p = 1; p <= n; ++p) blocks.push_back({p, 0, p <= wrongs ? 1 : 0});
  return blocks;
}

TEST(OverviewPage, ComparesTheArchitecturesAndLinksEveryPage) {
  ExperimentSummary summary;
  summary.architectures = {arch(3, 20, 10), arch(4, 5, 7), arch(5, 9, 9)};
  summary.architectures[1].categoryOrder = {1, 0};
  summary.globalPages = {"worst20.html", 2, {0, 1}, {true, true}, {1, 1}, 2, 2};
  // Architecture 4 is wrong on patterns 1-5 of run 1 and 1-7 of run 2;
  // architecture 3 on 1-20 and 1-10, architecture 5 on 1-9 and 1-9.
  PairedOutcomes paired;
  const int wrong[3][2] = {{20, 10}, {5, 7}, {9, 9}};
  for (int a = 0; a < 3; ++a)
    for (int run = 1; run <= 2; ++run)
      recordBlocks(paired, 0, run, 3 + a, runBlocks(100, wrong[a][run - 1]));
  const std::vector<KindComparison> comparisons = compareArchitectures(summary, paired);
  std::string path = testing::TempDir() + "overview.html";
  ASSERT_TRUE(writeOverviewPage(path, summary, comparisons));
  std::string page = readFile(path);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
  // Architecture 4 has the lowest pooled rate (12 of 200 = 6 %), with the
  // 95 % Wilson interval 3.47 % to 10.19 %.
  EXPECT_EQ(countOf(page, "class=\"best\""), 1u);
  // Its counts open its wrong and all its patterns of the kind in the
  // explorer.
  EXPECT_NE(
      page.find("<td class=\"best\" data-value=\"6.00\">6.00 % (3.47&ndash;10.19) "
                "<small>(<a class=\"count\" href=\"explore.html#view=patterns&amp;arch=4&amp;"
                "kind=test&amp;result=wrong\">12</a>/<a class=\"count\" "
                "href=\"explore.html#view=patterns&amp;arch=4&amp;kind=test\">200</a>)</small>"
                "</td>"),
      std::string::npos);
  EXPECT_NE(page.find("<td class=\"name\" data-value=\"4\">4 &#9733;</td>"), std::string::npos);
  // Paired: architecture 3 is wrong on 18 patterns the best got right
  // (b = 18, c = 0: worse); architecture 5 on 6 against 0 (p = 1/32,
  // Holm x1 after 18-0: 0.031, worse too).
  // Each count opens its pairs: all, only the best right, only this one.
  const std::string pairs = "explore.html#view=patterns&amp;arch=4&amp;vs=3&amp;kind=test";
  EXPECT_NE(page.find("<td data-value=\"200\"><a class=\"count\" href=\"" + pairs +
                      "\">200</a></td><td data-value=\"18\"><a class=\"count\" href=\"" + pairs +
                      "&amp;result=right&amp;vsresult=wrong\">18</a></td><td data-value=\"0\"><a "
                      "class=\"count\" href=\"" +
                      pairs + "&amp;result=wrong&amp;vsresult=right\">0</a></td>"),
            std::string::npos);
  EXPECT_EQ(countOf(page, "<td class=\"name verdict\">worse than the best</td>"), 2u);
  // Mean and sample deviation of 20 % and 10 %: 15 +- 7.07.
  EXPECT_NE(page.find("15.00 &plusmn; 7.07 %"), std::string::npos);
  EXPECT_NE(page.find("run 2: 10.00 %"), std::string::npos);
  EXPECT_NE(page.find("run 1: 20.00 %"), std::string::npos);
  // The chart: one interval per architecture, the best's dot filled.
  EXPECT_NE(page.find("<svg id=\"chart-test\""), std::string::npos);
  EXPECT_EQ(countOf(page, "<g class=\"interval\""), 3u);
  for (const char* link : {"Architecture_3/statistics.html", "Architecture_4/errors_partial.html",
                           "Architecture_5/distribution.html", "Architecture_5/confusions.html",
                           "Architecture_4/goodCategory2.html", "worst20.html", "worstAll.html",
                           "goodCategory1.html", "goodCategory2.html", "runs.csv", "images.csv"})
    EXPECT_NE(page.find(std::string("href=\"") + link + "\""), std::string::npos) << link;
  EXPECT_EQ(page.find("goodCategory3.html"), std::string::npos);
  // Class 2 has no patterns anywhere and gets no row of the success table
  // (the matrix names every class); classes 0 and 1 do, each named by its
  // index and its statistics row.
  EXPECT_NE(
      page.find("<td class=\"name\" data-value=\"1\">class 1</td><td data-value=\"2\">2</td>"),
      std::string::npos);
  EXPECT_EQ(page.find("<td class=\"name\" data-value=\"2\">class 2</td>"), std::string::npos);
  // Architecture 3 got 80 of class 0's 100 patterns right; both counts
  // open their patterns.
  EXPECT_NE(page.find("data-value=\"80.00\">80.00 % <small>(<a class=\"count\" "
                      "href=\"explore.html#view=patterns&amp;arch=3&amp;kind=all&amp;target=0&amp;"
                      "output=0\">80</a>/"
                      "<a class=\"count\" "
                      "href=\"explore.html#view=patterns&amp;arch=3&amp;kind=all&amp;target=0\">"
                      "100</a>)</small></td>"),
            std::string::npos);
  // The explorer at the top; the image counts open its images: all, never
  // failed, failed every time.
  EXPECT_LT(page.find("<a href=\"explore.html\">"), page.find("<h2>"));
  EXPECT_NE(page.find("<td data-value=\"150\"><a class=\"count\" "
                      "href=\"explore.html#arch=5&amp;kind=all\">150</a>"
                      "</td>"),
            std::string::npos);
  EXPECT_NE(
      page.find("<a class=\"count\" href=\"explore.html#arch=5&amp;kind=all&amp;fmax=0\">120</a>"),
      std::string::npos);
  EXPECT_NE(
      page.find("<a class=\"count\" href=\"explore.html#arch=5&amp;kind=all&amp;fmin=100\">3</a>"),
      std::string::npos);
  // Class 1 is category 1 of architecture 4's pages and category 2 of the
  // global ones.
  EXPECT_NE(page.find("<td data-value=\"1\"><a href=\"Architecture_4/goodCategory1.html\">1</a>"),
            std::string::npos);
  expectCrLfLineEnds(page);
}

// With names, a class reads "0 zero" (escaped), without one "class 1"; a
// category page that shows no image is marked "(no image)" where it would
// be linked.
TEST(OverviewPage, NamesClassesAndMarksCategoryPagesWithoutImages) {
  ExperimentSummary summary;
  summary.architectures = {arch(3, 20, 10)};
  summary.architectures[0].categoryOrder = {1, 0};
  summary.architectures[0].categoryPageShowsImages = {false, true};
  summary.globalPages = {"worst20.html", 2, {1, 0}, {true, false}, {3, 0}, 4, 4};
  summary.classNames.names = {"zero<&>"};
  PairedOutcomes paired;
  for (int run = 1; run <= 2; ++run) recordBlocks(paired, 0, run, 3, runBlocks(100, 10));
  const std::vector<KindComparison> comparisons = compareArchitectures(summary, paired);
  const std::string path = testing::TempDir() + "overview_names.html";
  ASSERT_TRUE(writeOverviewPage(path, summary, comparisons));
  const std::string page = readFile(path);
  for (const char* table : {"categories", "category-numbers"}) {
    const std::string body = page.substr(page.find(std::string("id=\"") + table + "\""));
    EXPECT_EQ(body.find("<td class=\"name\" data-value=\"0\">0 zero&lt;&amp;&gt;</td><td "
                        "data-value=\"1\">1</td>"),
              body.find("<td class=\"name\""))
        << table;
    EXPECT_NE(body.find("<td class=\"name\" data-value=\"1\">class 1</td>"), std::string::npos)
        << table;
  }
  EXPECT_EQ(page.find("zero<&>"), std::string::npos);
  // Architecture 3: category 1 (class 1) shows no image, category 2 (class 0)
  // does; globally the other way round.
  EXPECT_NE(
      page.find("never failed, by category: <span title=\"class 1\">1 (no image)</span> <a "
                "href=\"Architecture_3/goodCategory2.html\" title=\"0 zero&lt;&amp;&gt;\">2</a>"),
      std::string::npos);
  EXPECT_EQ(page.find("Architecture_3/goodCategory1.html"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"goodCategory1.html\" title=\"class 1\">1</a> <span "
                      "title=\"0 zero&lt;&amp;&gt;\">2 (no image)</span>"),
            std::string::npos);
  EXPECT_EQ(page.find("href=\"goodCategory2.html\""), std::string::npos);
  // The table of numbers: class 1 is category 1 of architecture 3 (no
  // image) and globally; class 0 is category 2 (linked) and globally 2 (no
  // image).
  const std::string numbers = page.substr(page.find("id=\"category-numbers\""));
  EXPECT_NE(
      numbers.find("0 zero&lt;&amp;&gt;</td><td data-value=\"1\">1</td><td data-value=\"2\"><a "
                   "href=\"Architecture_3/goodCategory2.html\">2</a></td><td "
                   "data-value=\"2\">2 (no image)</td></tr>"),
      std::string::npos);
  EXPECT_NE(numbers.find(
                "class 1</td><td data-value=\"2\">2</td><td data-value=\"1\">1 (no "
                "image)</td><td data-value=\"1\"><a href=\"goodCategory1.html\">1</a></td></tr>"),
            std::string::npos);
  expectCrLfLineEnds(page);
}

// Two architectures the paired test cannot tell apart: the second gets the
// hollow star.
TEST(OverviewPage, MarksTiesWithTheBest) {
  ExperimentSummary summary;
  summary.architectures = {arch(1, 10, 10), arch(2, 11, 10)};
  PairedOutcomes paired;
  for (int run = 1; run <= 2; ++run) {
    recordBlocks(paired, 0, run, 1, runBlocks(100, 10));
    recordBlocks(paired, 0, run, 2, runBlocks(100, run == 1 ? 11 : 10));
  }
  const std::vector<KindComparison> comparisons = compareArchitectures(summary, paired);
  std::string path = testing::TempDir() + "overview_ties.html";
  ASSERT_TRUE(writeOverviewPage(path, summary, comparisons));
  std::string page = readFile(path);
  EXPECT_NE(page.find("<td class=\"name\" data-value=\"2\">2 &#9734;</td>"), std::string::npos);
  EXPECT_NE(page.find("not distinguishable from the best at 5 %"), std::string::npos);
  EXPECT_NE(page.find("fill=\"#fff\""), std::string::npos);  // a hollow dot
}

TEST(OverviewPage, CommandLineReadsBackInAShell) {
  const struct {
    std::vector<std::string> arguments;
    const char* text;
  } cases[] = {
      {{}, "reportgen"},
      {{"3", "1", "-2"}, "reportgen 3 1 -2"},
      {{"file:///x/y_z-1.png,=@%+"}, "reportgen file:///x/y_z-1.png,=@%+"},
      {{""}, "reportgen \"\""},
      {{"a b", "t\tab"}, "reportgen \"a b\" \"t\tab\""},
      {{"say \"hi\" $HOME \\ `x`"}, "reportgen \"say \\\"hi\\\" \\$HOME \\\\ \\`x\\`\""},
      {{"it's", "*", "a;b"}, "reportgen \"it's\" \"*\" \"a;b\""},
  };
  for (const auto& c : cases) EXPECT_EQ(commandLineText(c.arguments), c.text) << c.text;
}

// The first block says what the report is of; every text from the command
// line or the system is escaped. One run has no spread: "one run".
TEST(OverviewPage, SaysWhatItReports) {
  ExperimentSummary summary;
  summary.architectures = {arch(3, 20, 10)};
  summary.architectures[0].kinds[0].runs.resize(1);
  summary.about.arguments = {"1", "3", "3", "file:///a b/<x>&", "20", "0", "1", "0"};
  summary.about.folder = "/w/<&>";
  summary.about.runs = 1;
  summary.about.first = summary.about.last = 3;
  summary.about.kinds = {"test"};
  summary.about.patternUrl = "file:///a b/<x>&";
  summary.about.program = "reportgen 9.9";
  PairedOutcomes paired;
  recordBlocks(paired, 0, 1, 3, runBlocks(100, 20));
  const std::vector<KindComparison> comparisons = compareArchitectures(summary, paired);
  const std::string path = testing::TempDir() + "overview_about.html";
  ASSERT_TRUE(writeOverviewPage(path, summary, comparisons));
  const std::string page = readFile(path);
  const size_t about = page.find("<table class=\"about\" id=\"about\">");
  ASSERT_NE(about, std::string::npos);
  EXPECT_LT(about, page.find("<h2>"));
  for (const char* row :
       {"<tr><th class=\"name\">Command</th><td class=\"name\"><code>reportgen 1 3 3 "
        "&quot;file:///a b/&lt;x&gt;&amp;&quot; 20 0 1 0</code></td></tr>",
        "<tr><th class=\"name\">Working folder</th><td class=\"name "
        "folder\">/w/&lt;&amp;&gt;</td></tr>",
        "<tr><th class=\"name\">Runs</th><td class=\"name\">1 (run 1)</td></tr>",
        "<tr><th class=\"name\">Architectures</th><td class=\"name\">3</td></tr>",
        "<tr><th class=\"name\">File kinds</th><td class=\"name\">test</td></tr>",
        "<tr><th class=\"name\">Image URL</th><td class=\"name\"><code>file:///a "
        "b/&lt;x&gt;&amp;</code></td></tr>",
        "<tr><th class=\"name\">Program</th><td class=\"name\">reportgen 9.9, generated at "})
    EXPECT_NE(page.find(row, about), std::string::npos) << row;
  EXPECT_NE(page.find("<td data-value=\"20.00\">one run</td>"), std::string::npos);
  EXPECT_EQ(page.find("n/a %"), std::string::npos);

  // Several runs, no kind, an empty range, a folder that cannot be named.
  summary.about.runs = 3;
  summary.about.first = 5;
  summary.about.kinds.clear();
  summary.about.folder.clear();
  ASSERT_TRUE(writeOverviewPage(path, summary, comparisons));
  const std::string other = readFile(path);
  for (const char* cell : {">3 (runs 1 to 3)<", ">none (the first, 5, is after the last)<",
                           "File kinds</th><td class=\"name\">none<", "folder\">unknown<"})
    EXPECT_NE(other.find(cell), std::string::npos) << cell;
}

// The overview's matrix is the best architecture's on test, else on vali,
// never on train; up to 50 classes it is drawn, beyond that a line says
// why not.
TEST(OverviewPage, TheBestMatrixOnTestElseValiOfAtMostFiftyClasses) {
  struct Case {
    std::vector<std::string> kinds;
    size_t classes;
    const char* on;  // the kind of the matrix, "" for no heading
    bool drawn;
  };
  const Case cases[] = {
      {{"train", "test", "vali"}, 3, "test", true},
      {{"train", "vali"}, 3, "vali", true},
      {{"train"}, 3, "", false},
      {{"test"}, 50, "test", true},
      {{"test"}, 51, "test", false},
  };
  for (const Case& c : cases) {
    ExperimentSummary summary;
    ArchitectureSummary a;
    a.architecture = 3;
    for (const std::string& kind : c.kinds) a.kinds.push_back({kind, {{1, 100, 10}}});
    a.categoryPatterns.assign(c.classes, 0);
    a.categoryCorrect.assign(c.classes, 0);
    summary.architectures = {a};
    const std::vector<KindComparison> comparisons = compareArchitectures(summary, {});
    const std::string path = testing::TempDir() + "overview_best_matrix.html";
    ASSERT_TRUE(writeOverviewPage(path, summary, comparisons));
    const std::string page = readFile(path);
    const std::string heading =
        std::string(
            "<h2 id=\"best-matrix\">Confusion matrix of the best architecture, "
            "Architecture 3, on ") +
        c.on + "</h2>";
    EXPECT_EQ(page.find(heading) != std::string::npos, *c.on != 0) << c.on << " " << c.classes;
    EXPECT_EQ(page.find("best-matrix\"") != std::string::npos, *c.on != 0) << c.classes;
    EXPECT_EQ(page.find("<table class=\"matrix\" id=\"best-matrix-") != std::string::npos, c.drawn)
        << c.on << " " << c.classes;
    EXPECT_EQ(page.find("No confusion matrix: with 51 classes (more than 50)") != std::string::npos,
              *c.on != 0 && !c.drawn)
        << c.on << " " << c.classes;
  }
}

TEST(OverviewPage, NoArchitectures) {
  ExperimentSummary summary;
  std::string path = testing::TempDir() + "overview_empty.html";
  ASSERT_TRUE(writeOverviewPage(path, summary, {}));
  std::string page = readFile(path);
  EXPECT_NE(page.find("No architecture was processed."), std::string::npos);
  EXPECT_EQ(page.find("goodCategory"), std::string::npos);
  expectCrLfLineEnds(page);
}

// A link to a classic page of more than 5 000 thumbnails says how many and
// offers the explorer view of the same images; up to 5 000 it is a plain
// link.
TEST(OverviewPage, LargePagesAreAnnouncedWithTheExplorersView) {
  ExperimentSummary summary;
  summary.architectures = {arch(3, 20, 10)};
  ArchitectureSummary& a = summary.architectures[0];
  a.categoryOrder = {1, 0};
  a.categoryPageShowsImages = {true, true};
  a.categoryPageThumbnails = {5000, 5001};
  a.partialPageThumbnails = 40;
  a.allPageThumbnails = 12000;
  summary.globalPages = {"worst20.html", 2, {1, 0}, {true, true}, {7000, 1}, 6000, 6000};
  PairedOutcomes paired;
  for (int run = 1; run <= 2; ++run) recordBlocks(paired, 0, run, 3, runBlocks(100, 10));
  const std::vector<KindComparison> comparisons = compareArchitectures(summary, paired);
  const std::string path = testing::TempDir() + "overview_large.html";
  ASSERT_TRUE(writeOverviewPage(path, summary, comparisons));
  const std::string page = readFile(path);
  EXPECT_NE(page.find("<a href=\"Architecture_3/errors_partial.html\">worst images</a> &middot;"),
            std::string::npos);
  EXPECT_NE(page.find("<a href=\"Architecture_3/errors_all.html\">all errors</a> <small "
                      "class=\"heavy\">(12000 thumbnails, slow to open: <a "
                      "href=\"explore.html#arch=3&amp;kind=all&amp;failed=1\">the same images in "
                      "the explorer</a>)</small>"),
            std::string::npos);
  // 5000 thumbnails: a plain link.
  EXPECT_NE(page.find("<a href=\"Architecture_3/goodCategory1.html\" title=\"class 1\">1</a> <a "
                      "href=\"Architecture_3/goodCategory2.html\""),
            std::string::npos);
  EXPECT_NE(page.find("title=\"class 0\">2</a> <small class=\"heavy\">(5001 thumbnails, slow to "
                      "open: <a href=\"explore.html#arch=3&amp;kind=all&amp;class=0&amp;fmax=0\">"),
            std::string::npos);
  // All architectures together: the worst page of 20 rows holds every
  // failed image here, so its view is the same; a category page's images
  // never failed in any architecture.
  EXPECT_NE(
      page.find("<a href=\"worst20.html\">worst images</a> <small class=\"heavy\">(6000 "
                "thumbnails, slow to open: <a href=\"explore.html#kind=all&amp;failed=1\">the "
                "same images"),
      std::string::npos);
  EXPECT_NE(page.find("<a href=\"goodCategory1.html\" title=\"class 1\">1</a> <small "
                      "class=\"heavy\">(7000 thumbnails, slow to open: <a "
                      "href=\"explore.html#kind=all&amp;class=1&amp;fmax=0\">"),
            std::string::npos);
}

TEST(ConfusionsPage, PairsWithSharesNoWinnerAndEscapedNames) {
  std::vector<ConfusedPair> pairs = {
      {2, 5, 12, 120, {{"imgs/a<b>&'\"c.png", 3}, {"imgs/x/plain.png", 1}}},
      {7, -1, 2, 40, {{"n.png", 2}}},
  };
  std::string path = testing::TempDir() + "confusions.html";
  ClassNames names;
  names.names = {"", "", "two", "", "", "", "", "s\"even"};
  ArchitectureSummary arch;
  arch.architecture = 4;
  ASSERT_TRUE(writeConfusionsPage(path, arch, {{"test", pairs, ConfusionTable()}}, names));
  std::string page = readFile(path);
  EXPECT_NE(page.find("Architecture 4: what the errors were taken for"), std::string::npos);
  // Target and output by class index and name, sorted by the index; each
  // count opens the pair's patterns of the kind with an image in the
  // explorer.
  EXPECT_NE(
      page.find("<td data-value=\"2\">2 two</td><td data-value=\"5\">class 5</td><td "
                "data-value=\"12\"><a class=\"count\" href=\"../explore.html#view=patterns&amp;"
                "arch=4&amp;kind=test&amp;target=2&amp;output=5&amp;imaged=1\">12</a></td><td "
                "data-value=\"10.00\">10.00 %</td>"),
      std::string::npos);
  EXPECT_NE(page.find("<td data-value=\"7\">7 s&quot;even</td>"), std::string::npos);
  EXPECT_NE(page.find("<td data-value=\"\">no winner</td>"), std::string::npos);
  EXPECT_NE(
      page.find("href=\"../explore.html#view=patterns&amp;arch=4&amp;kind=test&amp;target=7&amp;"
                "output=none&amp;imaged=1\">2</a>"),
      std::string::npos);
  EXPECT_NE(page.find("<p>14 wrongly classified patterns, in 2 pairs of target and output class"),
            std::string::npos);
  EXPECT_NE(page.find("src=\"imgs/a&lt;b&gt;&amp;&#39;&quot;c.png\""), std::string::npos);
  EXPECT_EQ(page.find("a<b>"), std::string::npos);
  EXPECT_NE(page.find("<figcaption>plain.png &times;1</figcaption>"), std::string::npos);
}

TEST(ConfusionsPage, UnwritablePathIsReported) {
  EXPECT_FALSE(writeConfusionsPage(testing::TempDir() + "missing_dir\\confusions.html",
                                   ArchitectureSummary(), {}, ClassNames()));
  ExperimentSummary summary;
  EXPECT_FALSE(writeOverviewPage(testing::TempDir() + "missing_dir\\index.html", summary, {}));
}

}  // namespace
}  // namespace reportgen
