#!/usr/bin/env python3
"""Opens report pages in headless Chromium and checks what a reader sees.

    check_pages.py --chart DIR --fixture DIR [--reportgen EXE --example DIR]
                   [--work DIR] [--screenshots DIR]

1. The hand-made chart pages under --fixture (html/Architecture_<n>/
   distribution.html, written as reportgen writes them) are opened with the
   chart scripts of --chart placed in dat/js/ of a scratch working
   folder: the staircase must be drawn where the hidden table puts it,
   both labelled x ticks must be drawn under their tick marks, an empty
   histogram must draw no line, and no script or load error may occur.
2. With --reportgen, the bundled example is reported into --work (see
   examples/run_example.py), where nobody placed the chart scripts: those
   reportgen writes into dat/js/ must be the files of --chart, byte for
   byte. Then its pages are opened: every statistics
   table has one row per category with the success texts that follow from
   the simulator's confusion counts, every thumbnail of the worst-image and
   category pages loaded, every distribution page is drawn with the
   expected tick labels, and no page raised an error. Where the report has
   an overview (html/index.html), its links must resolve and its sortable
   tables must reorder on a click of a column heading.
3. With --screenshots, PNGs of the statistics, worst-image, distribution and
   confusion pages of architecture 3, of the overview and of the explorer
   are saved there (the six pictures of the README).

Exits 0 when every check holds, 1 otherwise, and 77 (skipped) when no
Chromium is installed.
"""
import argparse
import json
import os
import pathlib
import shutil
import struct
import sys
import tempfile
import urllib.parse

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent.parent / "examples"))

import cdp  # noqa: E402

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)
    return condition


# Pixel probes, run inside the page. A "line" pixel is the chart's strong
# blue (the area fill under the line is far paler); "ink" is anything dark
# (text, axes, tick marks).
PROBE = r"""
(function () {
  var c = document.getElementById("chart");
  var d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  function at(x, y) { var i = (y * c.width + x) * 4; return [d[i], d[i + 1], d[i + 2]]; }
  function isLine(p) { return p[2] > p[0] + 60 && p[2] > p[1] + 30; }
  function isInk(p) { return p[0] < 130 && p[1] < 130 && p[2] < 130; }
  window.__probe = {
    count: function (kind, l, t, w, h) {
      var test = kind === "line" ? isLine : isInk, n = 0;
      for (var y = Math.max(0, t); y < Math.min(c.height, t + h); y++)
        for (var x = Math.max(0, l); x < Math.min(c.width, l + w); x++)
          if (test(at(x, y))) n++;
      return n;
    },
    // y of every line pixel in column x, top to bottom.
    lineColumn: function (x, top, bottom) {
      var ys = [];
      for (var y = top; y <= bottom; y++) if (isLine(at(x, y))) ys.push(y);
      return ys;
    }
  };
  return [c.width, c.height];
})()
"""


def hidden_points(page):
    """The (x, y) pairs of the hidden table "values", read from the DOM."""
    rows = page.evaluate("""Array.from(document.getElementById("values").tBodies[0].rows)
        .map(r => Array.from(r.cells).map(c => c.textContent))""")
    return [(float(r[0]), float(r[1])) for r in rows]


def check_chart(page, name, expect_labels):
    """Checks a loaded distribution page; expect_labels are the tick labels
    in option order."""
    size = page.evaluate(PROBE)
    check(size == [500, 300], "%s: canvas is 500x300, not %s" % (name, size))
    chart = page.evaluate("""({labels: chart.labels, area: chart.area,
        ticks: options.xTicks.map(t => t.v)})""")
    area = chart["area"]
    if not check(area is not None, "%s: the chart was not rendered" % name):
        return
    left, top, right, bottom = area["left"], area["top"], area["right"], area["bottom"]
    check(0 < left < right <= 500 and 0 <= top < bottom < 300
          and right - left >= 300 and bottom - top >= 180,
          "%s: plot area %s is not a sensible part of the canvas" % (name, area))

    points = hidden_points(page)
    x_max = max([p[0] for p in points] + chart["ticks"] + [0]) or 1

    def px(x):
        return left + x / x_max * (right - left)

    def py(y):
        return bottom - y / 100.0 * (bottom - top)

    inner = (int(left) + 3, int(top), int(right - left) - 6, int(bottom - top) - 3)
    line_pixels = page.evaluate("__probe.count('line', %d, %d, %d, %d)" % inner)
    if not points:
        check(line_pixels == 0, "%s: an empty histogram drew %d line pixels"
              % (name, line_pixels))
    else:
        check(line_pixels > 0, "%s: no line drawn in the data area" % name)
    # Each horizontal step (two points with the same y) must show the line
    # at the step's height in the middle of the step.
    steps = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if y0 != y1 or px(x1) - px(x0) < 4:
            continue
        steps += 1
        column = int(px((x0 + x1) / 2))
        ys = page.evaluate("__probe.lineColumn(%d, %d, %d)" % (column, int(top) - 2, int(bottom) + 2))
        want = py(y0)
        check(any(abs(y - want) <= 2 for y in ys),
              "%s: the step at %g %% (x %g..%g) is not drawn at canvas y %.0f (line at %s)"
              % (name, y0, x0, x1, want, ys))
        above = [y for y in ys if y < want - 3]
        check(not above, "%s: line pixels above the step at %g %%: %s" % (name, y0, above))
    if points:
        check(steps > 0, "%s: no step wide enough to probe" % name)

    labels = chart["labels"]
    check([l["text"] for l in labels] == expect_labels,
          "%s: tick labels %s, expected %s" % (name, [l["text"] for l in labels], expect_labels))
    for label, v in zip(labels, chart["ticks"]):
        check(abs(label["x"] - px(v)) <= 1,
              "%s: tick %r at canvas x %s, expected %.1f" % (name, label["text"], label["x"], px(v)))
        box = (label["left"], label["top"], label["width"], label["height"])
        check(box[0] >= 0 and box[0] + box[2] <= 500 and box[1] >= bottom
              and box[1] + box[3] <= 300,
              "%s: label %r box %s leaves the canvas or overlaps the plot" % (name, label["text"], box))
        check(box[0] <= label["x"] <= box[0] + box[2],
              "%s: label %r is not under its tick" % (name, label["text"]))
        ink = page.evaluate("__probe.count('ink', %d, %d, %d, %d)" % box)
        check(ink >= 15, "%s: label %r drew only %d dark pixels" % (name, label["text"], ink))
        mark = page.evaluate("__probe.count('ink', %d, %d, 3, 5)" % (int(label["x"]) - 1, int(bottom) + 1))
        check(mark > 0, "%s: no tick mark under the axis for %r" % (name, label["text"]))
    for a, b in zip(labels, labels[1:]):
        apart = (a["left"] + a["width"] <= b["left"] or b["left"] + b["width"] <= a["left"]
                 or a["top"] + a["height"] <= b["top"] or b["top"] + b["height"] <= a["top"])
        check(apart, "%s: labels %r and %r overlap" % (name, a["text"], b["text"]))


def open_checked(page, path, name):
    page.goto(path.resolve().as_uri())
    errors = page.errors
    check(not errors, "%s: errors while loading: %s" % (name, errors))


# Hand-made chart pages: folder, expected tick labels.
FIXTURE_CASES = [
    ("Architecture_1", ["50 % wrong", "10 images"]),   # (100, 50, 0) x (2, 3, 5)
    ("Architecture_2", ["0 % wrong", "0 images"]),     # empty histogram
    ("Architecture_3", ["100 % wrong", "7 images"]),   # (75, 20) x (3, 4): ticks coincide
]


def place_chart(chart_dir, work):
    target = work / "dat" / "js"
    if target.exists():
        shutil.rmtree(target)
    shutil.copytree(chart_dir, target)


def check_fixtures(browser, chart_dir, fixture_dir):
    work = pathlib.Path(tempfile.mkdtemp(prefix="snns-chart-"))
    try:
        shutil.copytree(fixture_dir / "html", work / "html")
        place_chart(chart_dir, work)
        page = browser.open_page()
        for folder, labels in FIXTURE_CASES:
            name = "fixture " + folder
            open_checked(page, work / "html" / folder / "distribution.html", name)
            check_chart(page, name, labels)
        # Without the scripts the page must fail visibly, or the checks above
        # could pass on a page that never ran them.
        shutil.rmtree(work / "dat")
        page.goto((work / "html" / "Architecture_1" / "distribution.html").resolve().as_uri())
        check(page.errors, "fixture without dat/js: no error reported")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def percent(count, total):
    """count x 100000 / (total x 1000) in floating point, stored as float."""
    value = count * 100000 / (total * 1000)
    return struct.unpack("f", struct.pack("f", value))[0]


def summed_matrices(example):
    """Per architecture, the confusion matrix over all kinds and runs as the
    example's analysis (made independently of reportgen) records it."""
    matrices = {}
    lines = (example / "analyze" / "wta_confusion_summed_by_architecture.txt").read_text().splitlines()
    for i, line in enumerate(lines):
        if line.startswith("architecture ") and "train+test+vali" in line:
            arch = int(line.split()[1].rstrip(","))
            rows = []
            for row in lines[i + 2:]:
                cells = [c.strip() for c in row.split("|")]
                if len(cells) < 12:
                    break
                rows.append([int(c) for c in cells[1:11]])
            matrices[arch] = rows
    return matrices


# The example's distribution pages: images that failed at least once, out
# of the 400, per architecture (from the example's own description).
EXAMPLE_WRONG_IMAGES = {3: 400 - 292, 4: 400 - 320, 5: 400 - 325}


def check_statistics(page, html, arch, matrix, runs):
    name = "Architecture_%d/statistics.html" % arch
    open_checked(page, html / ("Architecture_%d" % arch) / "statistics.html", name)
    rows = page.evaluate("""Array.from(document.querySelectorAll("table tr"))
        .map(r => Array.from(r.cells).map(c => c.textContent.trim()))""")
    n = len(matrix)
    if not check(len(rows) == n + 1, "%s: %d table rows, expected a heading and %d categories"
                 % (name, len(rows), n)):
        return
    check(rows[0][1:] == [str(j) for j in range(n)] + ["Patern", "Success"],
          "%s: heading row %s" % (name, rows[0]))
    for i, row in enumerate(matrix):
        total = sum(row)
        want = [str(i + 1)] + [str(c) for c in row] + [
            str(total // runs), "%.4g%%" % percent(row[i], total)]
        check(rows[i + 1] == want, "%s: row %d is %s, expected %s" % (name, i + 1, rows[i + 1], want))
    grand = sum(map(sum, matrix))
    wrong = grand - sum(matrix[i][i] for i in range(n))
    text = page.evaluate("document.body.innerText")
    check(("Error: %.4g%%" % percent(wrong, grand)) in text, "%s: no line 'Error: %.4g%%'"
          % (name, percent(wrong, grand)))


def check_thumbnails(page, path, name, expect_some):
    open_checked(page, path, name)
    images = page.evaluate("""Array.from(document.images)
        .map(i => [i.getAttribute("src"), i.complete, i.naturalWidth])""")
    if expect_some:
        check(images, "%s: no thumbnails" % name)
    broken = [src for src, complete, width in images if not complete or width <= 0]
    check(not broken, "%s: %d of %d thumbnails did not load, e.g. %s"
          % (name, len(broken), len(images), broken[:3]))
    return len(images)


def check_links(page, name):
    """Every link of the loaded page to a local file names a written file."""
    hrefs = page.evaluate("Array.from(document.links).map(a => a.href)")
    missing = []
    for href in hrefs:
        parsed = urllib.parse.urlparse(href)
        if parsed.scheme == "file" and not os.path.exists(urllib.parse.unquote(parsed.path)):
            missing.append(href)
    check(not missing, "%s: %d of %d links lead nowhere, e.g. %s"
          % (name, len(missing), len(hrefs), missing[:3]))


ROW_ORDER = """(id => Array.from(document.getElementById(id).tBodies[0].rows)
    .map(r => r.textContent))"""


# What the overview shows of each file kind, read from the page as drawn.
KIND_VIEW = """(kind => {
  const rates = document.getElementById("rates-" + kind);
  const rows = rates ? Array.from(rates.tBodies[0].rows).map(r => Array.from(r.cells).map(c => c.textContent)) : [];
  const chart = document.getElementById("chart-" + kind);
  const intervals = chart ? Array.from(chart.querySelectorAll("g.interval")).map(g => {
    const box = g.getBoundingClientRect(), dot = g.querySelector("circle");
    return [g.getAttribute("data-architecture"), box.width, box.height, dot.getAttribute("fill")];
  }) : [];
  const comparison = document.getElementById("comparison-" + kind);
  const verdicts = comparison ? Array.from(comparison.tBodies[0].rows).map(r => [r.cells[0].textContent,
      r.querySelector("td.verdict").textContent, r.querySelector("td.run-verdict").textContent]) : [];
  return {rates: rows, intervals: intervals, verdicts: verdicts,
          chartBox: chart ? [chart.getBoundingClientRect().width, chart.getBoundingClientRect().height] : null};
})"""

# The tallest cell of the overview's tables, in lines of its own text.
TALLEST_CELL = """(() => {
  let worst = [0, ""];
  for (const cell of document.querySelectorAll("#architectures td, table[id^=rates-] td, table[id^=comparison-] td")) {
    if (cell.querySelector("br")) continue;  // cells broken on purpose
    const line = parseFloat(getComputedStyle(cell).lineHeight) || 18;
    const lines = (cell.getBoundingClientRect().height - 8) / line;
    if (lines > worst[0]) worst = [lines, cell.textContent];
  }
  return worst;
})()"""


def check_comparisons(page):
    """Per file kind: the interval of every pooled rate, the chart with a
    dot and bar per architecture (the best filled, its ties hollow), the
    comparison table, and marks that agree with its verdicts."""
    kinds = page.evaluate("""Array.from(document.querySelectorAll("h3[id^=kind-]")).map(h => h.textContent)""")
    check(kinds == ["test", "vali", "train"], "index.html: kind sections, the held-out first: %r" % kinds)
    for kind in kinds:
        view = page.evaluate("%s(%s)" % (KIND_VIEW, json.dumps(kind)))
        name = "index.html %s" % kind
        check(len(view["rates"]) == 3, "%s: %d rate rows" % (name, len(view["rates"])))
        for row in view["rates"]:
            check(len(row) > 1 and __import__("re").match(r"\d+\.\d\d % \(\d+\.\d\d\u2013\d+\.\d\d\) \(\d+/\d+\)$", row[1]),
                  "%s: pooled cell %r without its interval" % (name, row[1] if len(row) > 1 else row))
        full = [row[0] for row in view["rates"] if "\u2605" in row[0]]
        hollow = [row[0].split()[0] for row in view["rates"] if "\u2606" in row[0]]
        check(len(full) == 1, "%s: %d architectures with the full star" % (name, len(full)))
        ties = [number for number, verdict, _ in view["verdicts"]
                if verdict == "not distinguishable from the best at 5 %"]
        check(sorted(hollow) == sorted(ties), "%s: hollow stars %r, ties %r" % (name, hollow, ties))
        check(all(v in ("not distinguishable from the best at 5 %", "worse than the best",
                        "better than the best on the paired patterns") for _, v, _ in view["verdicts"])
              and len(view["verdicts"]) == 2, "%s: verdicts %r" % (name, view["verdicts"]))
        # Beside each, the corrected t-test's verdict over the runs.
        check(all(v in ("not distinguishable from the best at 5 %", "worse than the best",
                        "better than the best over the runs") or v.startswith("no test: ")
                  for _, _, v in view["verdicts"]),
              "%s: verdicts over the runs %r" % (name, view["verdicts"]))
        check(view["chartBox"] and view["chartBox"][0] >= 600 and view["chartBox"][1] > 50,
              "%s: chart drawn at %r" % (name, view["chartBox"]))
        check(len(view["intervals"]) == 3 and all(w > 0 and h > 0 for _, w, h, _ in view["intervals"]),
              "%s: intervals %r" % (name, view["intervals"]))
        fills = {a: fill for a, _, _, fill in view["intervals"]}
        best = full[0].split()[0] if full else None
        check(best in fills and fills[best] != "#fff", "%s: the best's dot is not filled" % name)
        for tie in ties:
            check(fills.get(tie) == "#fff", "%s: the dot of tie %s is not hollow" % (name, tie))


def check_overview(page, html):
    """The experiment overview: no errors, every link resolves, every page
    of every architecture is linked, the comparisons and charts are there,
    the tables fit a 1400-pixel window, and clicking a column heading of
    each sortable table reorders its rows."""
    overview = html / "index.html"
    check(overview.exists(), "html/index.html was not written")
    if not overview.exists():
        return
    open_checked(page, overview, "index.html")
    check_links(page, "index.html")
    linked = set(page.evaluate("Array.from(document.links).map(a => a.getAttribute('href'))"))
    for written in sorted(html.rglob("*.html")) + sorted(html.glob("*.csv")):
        relative = written.relative_to(html).as_posix()
        if relative != "index.html":
            check(relative in linked, "index.html links no %s" % relative)
    check_comparisons(page)
    numbers = page.evaluate("""Array.from(document.getElementById("category-numbers").tBodies[0].rows)
        .map(r => Array.from(r.cells).map(c => c.textContent))""")
    check(len(numbers) == 10 and all(row[0] == "class %d" % i and row[1] == str(i + 1)
                                      for i, row in enumerate(numbers)),
          "index.html: category numbers %r" % numbers[:3])
    page.set_viewport(1400, 900)
    lines, text = page.evaluate(TALLEST_CELL)
    check(lines < 2.6, "index.html at 1400 pixels: a cell wraps onto %.1f lines: %r" % (lines, text))
    tables = page.evaluate("""Array.from(document.querySelectorAll("table.sortable"))
        .map(t => [t.id, t.tHead ? t.tHead.rows[t.tHead.rows.length - 1].cells.length : 0])""")
    check(tables, "index.html: no sortable table")
    for table, headings in tables:
        before = page.evaluate("%s(%s)" % (ROW_ORDER, json.dumps(table)))
        changed = False
        for h in range(headings):
            for _ in range(2):  # a second click on a sorted column reverses it
                # The headings are the head's last row (a row over them
                # may group them).
                page.evaluate("var h = document.getElementById(%s).tHead; "
                              "h.rows[h.rows.length - 1].cells[%d].click()"
                              % (json.dumps(table), h))
                after = page.evaluate("%s(%s)" % (ROW_ORDER, json.dumps(table)))
                check(sorted(after) == sorted(before),
                      "index.html: sorting table %r lost or changed rows" % table)
                changed = changed or after != before
        if len(set(before)) > 1:
            check(changed, "index.html: no click on a heading of table %r reorders it" % table)
    check(not page.errors, "index.html: errors after sorting: %s" % page.errors)
    for folder in sorted(html.glob("Architecture_*")):
        confusions = folder / "confusions.html"
        if confusions.exists():
            name = "%s/confusions.html" % folder.name
            check_thumbnails(page, confusions, name, False)
            check_links(page, name)


def check_report(browser, args):
    import run_example  # examples/run_example.py
    work = pathlib.Path(args.work).resolve()
    status, stderr = run_example.run(pathlib.Path(args.reportgen), pathlib.Path(args.example), work,
                                     quiet=True)
    if not check(status == 0, "reportgen ended with status %s on the example" % status):
        return
    # With the images in place, and the chart scripts written by reportgen
    # itself, no hint is due.
    check(not stderr, "reportgen wrote on standard error for the example: %r" % stderr[:400])
    chart = pathlib.Path(args.chart)
    written = work / "dat" / "js"
    names = sorted(p.name for p in written.iterdir()) if written.is_dir() else []
    check(names == sorted(p.name for p in chart.iterdir()),
          "reportgen wrote %s into dat/js, not the files of %s" % (names, chart))
    for name in names:
        check((written / name).read_bytes() == (chart / name).read_bytes(),
              "dat/js/%s is not %s byte for byte" % (name, chart / name))
    html = work / "html"
    page = browser.open_page()
    matrices = summed_matrices(pathlib.Path(args.example))
    check(sorted(matrices) == [3, 4, 5], "example analysis lists architectures %s" % sorted(matrices))
    for arch in (3, 4, 5):
        folder = html / ("Architecture_%d" % arch)
        check_statistics(page, html, arch, matrices[arch], 3)
        for worst in ("errors_partial.html", "errors_all.html"):
            check_thumbnails(page, folder / worst, "Architecture_%d/%s" % (arch, worst), True)
        shown = 0
        for k in range(1, 11):
            shown += check_thumbnails(page, folder / ("goodCategory%d.html" % k),
                                      "Architecture_%d/goodCategory%d.html" % (arch, k), False)
        check(shown > 0, "Architecture_%d: no category page shows a thumbnail" % arch)
        wrong = EXAMPLE_WRONG_IMAGES[arch]
        name = "Architecture_%d/distribution.html" % arch
        open_checked(page, folder / "distribution.html", name)
        check_chart(page, name, ["%g %% wrong" % percent(wrong, 400), "400 images"])
    for worst in ("worst20.html", "worstAll.html"):
        check_thumbnails(page, html / worst, worst, True)
    shown = sum(check_thumbnails(page, html / ("goodCategory%d.html" % k), "goodCategory%d.html" % k, False)
                for k in range(1, 11))
    check(shown > 0, "no global category page shows a thumbnail")

    check_overview(page, html)

    if args.screenshots:
        out = pathlib.Path(args.screenshots)
        out.mkdir(parents=True, exist_ok=True)
        for page_name, shot, width, height in [
                ("Architecture_3/statistics.html", "statistics.png", 1000, 760),
                ("Architecture_3/errors_partial.html", "worst-images.png", 1400, 900),
                ("Architecture_3/distribution.html", "distribution.png", 640, 520),
                ("Architecture_3/confusions.html", "confusions.png", 1200, 900),
                ("index.html", "overview.png", 1400, 1000),
                ("explore.html#arch=3&sort=confidence", "explorer.png", 1400, 1000)]:
            path, _, fragment = page_name.partition("#")
            page.goto((html / path).resolve().as_uri() + ("#" + fragment if fragment else ""))
            page.screenshot(str(out / shot), width, height)
            print("screenshot: %s" % (out / shot))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--chart", required=True, help="folder of the chart scripts (dat/js)")
    parser.add_argument("--fixture", required=True, help="folder holding html/ with hand-made chart pages")
    parser.add_argument("--reportgen", help="reportgen program; checks the example's report")
    parser.add_argument("--example", default=str(HERE.parent.parent / "examples" / "snns-digits"))
    parser.add_argument("--work", help="working folder for the example's report")
    parser.add_argument("--screenshots", help="folder for PNGs of the example's pages")
    args = parser.parse_args()

    executable = cdp.find_chromium()
    if not executable:
        print("SKIPPED: chromium is not installed (Debian: apt-get install chromium); "
              "the pages were not checked in a browser")
        return cdp.SKIP
    with cdp.Browser.start(executable) as browser:
        check_fixtures(browser, pathlib.Path(args.chart), pathlib.Path(args.fixture))
        if args.reportgen:
            work = args.work or tempfile.mkdtemp(prefix="snns-example-")
            args.work = work
            check_report(browser, args)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all browser checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
