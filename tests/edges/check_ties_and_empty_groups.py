#!/usr/bin/env python3
"""Runs reportgen on small experiments made here, each built around one edge
of the comparison and the tallies, and checks the CSV files, the overview and
the pages against what follows from the blocks written:

  tied_pooled_rates       architectures at exactly the same pooled rate
                          (10/100, and 5/50 from other counts): the first
                          of them is the best, in every output
  kind_without_patterns   one architecture has no result file of a kind,
                          another one without blocks: neither is compared,
                          and Holm's adjustment counts only the others
  class_without_patterns  a class that never occurs, and one that one
                          architecture never saw: no success to show
  always_wrong            an architecture wrong on every pattern, and a
                          kind where every architecture is: its interval
                          ends at exactly 1, the chart at 100 %

Every CSV file is also checked in full against counts made from the blocks
alone (tests/overview/check_generated.py's independent recomputation).

usage: check_ties_and_empty_groups.py --program REPORTGEN [--emulator CMD]
"""
import argparse
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

sys.dont_write_bytecode = True  # the source tree stays as it is
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "overview"))
from check_example import FIGURES, cells, holm, mcnemar, read_csv  # noqa: E402
from check_generated import URL, check, pattern_file, result_file, write  # noqa: E402

KINDS = ["train", "test", "vali"]


class Experiment:
    """Pattern files by (kind, run): [(name, target)]; result files by
    (architecture, kind, run): [(number, target, output)], output -1 for no
    winner; a missing key is a missing file."""

    def __init__(self, classes, first, last, runs, kinds):
        self.classes, self.first, self.last, self.runs = classes, first, last, runs
        self.kinds = kinds
        self.patterns, self.results = {}, {}

    def images(self, kind, run, count, targets):
        self.patterns[(kind, run)] = [("img_%02d.png" % i, targets(i)) for i in range(1, count + 1)]

    def file(self, arch, kind, run, wrong=(), no_winner=(), left_out=None):
        """Every pattern of the kind and run, right unless its number is in
        `wrong` (output the next class) or `no_winner`; `left_out(number,
        target)` drops blocks."""
        blocks = []
        for number, (_, target) in enumerate(self.patterns[(kind, run)], 1):
            if left_out and left_out(number, target):
                continue
            if number in no_winner:
                output = -1
            elif number in wrong:
                output = (target + 1) % self.classes
            else:
                output = target
            blocks.append((number, target, output))
        self.results[(arch, kind, run)] = blocks

    def empty_file(self, arch, kind, run):
        self.results[(arch, kind, run)] = []

    def archs(self):
        return list(range(self.first, self.last + 1))

    def write(self, work):
        write(os.path.join(work, "pat", "train0.pat"),
              pattern_file(["first.png"], self.classes, [0]))
        for (kind, run), images in self.patterns.items():
            write(os.path.join(work, "pat", "%s%d.pat" % (kind, run)),
                  pattern_file([n for n, _ in images], self.classes, [t for _, t in images]))
        for (arch, kind, run), blocks in self.results.items():
            write(os.path.join(work, "res", "%s%d_%d.res" % (kind, arch, run)),
                  result_file(blocks, self.classes))

    def args(self):
        return [str(self.runs), str(self.first), str(self.last), URL, "All"] + \
            ["1" if k in self.kinds else "0" for k in KINDS]

    def as_generated(self):
        """The form check_generated's recomputation takes."""
        files = {}
        for (arch, kind, run), blocks in self.results.items():
            names = self.patterns[(kind, run)]
            files[(arch, kind, run)] = [(n, names[n - 1][0], t, o) for n, t, o in blocks]
        return {"first": self.first, "last": self.last, "runs": self.runs,
                "flags": [1 if k in self.kinds else 0 for k in KINDS], "files": files}

    def pooled(self, arch, kind):
        """(wrong, patterns) over the runs."""
        wrong = patterns = 0
        for run in range(1, self.runs + 1):
            for _, target, output in self.results.get((arch, kind, run), []):
                patterns += 1
                wrong += output != target
        return wrong, patterns

    def best(self, kind):
        """The first architecture with the lowest pooled rate, by exact
        fractions; None when none has patterns."""
        best = None
        for arch in self.archs():
            wrong, patterns = self.pooled(arch, kind)
            if patterns and (best is None or Fraction(wrong, patterns) < best[1]):
                best = (arch, Fraction(wrong, patterns))
        return best and best[0]


def section(overview, kind):
    return overview.split('<h3 id="kind-%s">' % kind)[1].split("<h3 ")[0]


def table(page, table_id):
    """{first cell's data-value: [cell texts]} of a sortable table."""
    body = page.split('id="%s">' % table_id)[1].split("</table>")[0]
    rows = {}
    for m in re.finditer(r"<tr>(<td class=\"name\" data-value=\"(\d+)\">.*?)</tr>", body, re.S):
        rows[int(m.group(2))] = [html.unescape(c) for c in cells(m.group(1))]
    return rows


def tick_labels(kind_section):
    return re.findall(r'class="tick">([^<]*) %</text>', kind_section)


def statistics_rows(page):
    """{row number: (patterns per run, success)} of a statistics page."""
    rows = {}
    for m in re.finditer(r"<tr><td><b>(\d+)</b></td>(.*?)</tr>", page, re.S):
        found = re.findall(r"<td>([^<]*)</td>", m.group(2))
        rows[int(m.group(1))] = (found[-2], found[-1])
    return rows


def read_text(path):
    with open(path, "rb") as f:
        return f.read().decode("latin-1")


def expect(problems, label, got, want):
    if got != want:
        problems.append("%s: %r, want %r" % (label, got, want))


def check_best(exp, html_dir, overview, problems):
    """The best of each kind, as every output names it."""
    archs = read_csv(os.path.join(html_dir, "architectures.csv"),
                     ["architecture", "kind", "patterns", "wrong", "error_rate", "ci95_low",
                      "ci95_high", "runs_with_patterns", "mean_run_error_rate",
                      "sd_run_error_rate", "best"] + FIGURES, problems)
    comparisons = read_csv(os.path.join(html_dir, "comparisons.csv"),
                           ["kind", "architecture", "best_architecture", "paired_patterns",
                            "only_best_right", "only_other_right", "p_value", "p_holm",
                            "worse_at_5_percent"], problems)
    for kind in exp.kinds:
        best = exp.best(kind)
        expect(problems, "%s: best column of architectures.csv" % kind,
               [int(r["architecture"]) for r in archs if r["kind"] == kind and r["best"] == "1"],
               [best] if best else [])
        expect(problems, "%s: best_architecture of comparisons.csv" % kind,
               sorted({int(r["best_architecture"]) for r in comparisons if r["kind"] == kind}),
               [best] if best and len([a for a in exp.archs() if exp.pooled(a, kind)[1]]) > 1
               else [])
        rates = table(section(overview, kind), "rates-" + kind)
        expect(problems, "%s: full stars of the rates table" % kind,
               [a for a, row in rates.items() if "\u2605" in row[0]], [best] if best else [])
        if best:
            expect(problems, "%s: the paired comparison's best" % kind,
                   "Paired with the best, architecture %d," % best in section(overview, kind),
                   True)
    return archs, comparisons


def tied_pooled_rates():
    exp = Experiment(classes=3, first=1, last=4, runs=2, kinds=["train", "test"])
    for kind in exp.kinds:
        for run in (1, 2):
            exp.images(kind, run, 50, lambda i: (i - 1) % 3)
    r = range
    # test: 1 and 2 at 10/100 on different patterns, 3 at 12/100, 4 at 5/50
    # (one run only): 1 is the best.
    exp.file(1, "test", 1, wrong=r(1, 6))
    exp.file(1, "test", 2, wrong=r(1, 6))
    exp.file(2, "test", 1, wrong=r(41, 49))
    exp.file(2, "test", 2, wrong=r(49, 51))
    exp.file(3, "test", 1, wrong=r(1, 7))
    exp.file(3, "test", 2, wrong=r(1, 7))
    exp.file(4, "test", 1, wrong=r(46, 51))
    # train: 1 at 12/100, then 2 and 3 at 10/100, 4 at 11/100: 2 is the best.
    for run in (1, 2):
        exp.file(1, "train", run, wrong=r(1, 7))
        exp.file(2, "train", run, wrong=r(1, 6))
        exp.file(3, "train", run, wrong=r(46, 51))
        exp.file(4, "train", run, wrong=r(1, 7) if run == 1 else r(1, 6))

    def extra(exp, html_dir, overview, problems):
        expect(problems, "test's best", exp.best("test"), 1)
        expect(problems, "train's best", exp.best("train"), 2)
        check_best(exp, html_dir, overview, problems)
    return exp, extra


def kind_without_patterns():
    exp = Experiment(classes=2, first=1, last=4, runs=1, kinds=["train", "test"])
    for kind in exp.kinds:
        exp.images(kind, 1, 100, lambda i: i % 2)
    # test: 1 right on all, 3 wrong on 6 of them, 2 without a file, 4 with a
    # file without blocks.
    exp.file(1, "test", 1)
    exp.file(3, "test", 1, wrong=range(1, 7))
    exp.empty_file(4, "test", 1)
    for arch, wrong in ((1, 3), (2, 2), (3, 10), (4, 4)):
        exp.file(arch, "train", 1, wrong=range(1, wrong + 1))

    def extra(exp, html_dir, overview, problems):
        _, comparisons = check_best(exp, html_dir, overview, problems)
        rows = [r for r in comparisons if r["kind"] == "test"]
        expect(problems, "test: architectures compared", [int(r["architecture"]) for r in rows],
               [3])
        # b = 6, c = 0; one comparison, so Holm leaves p as it is.
        p = mcnemar(6, 0)
        expect(problems, "p of 6 against 0", p, 0.03125)
        for row in (r for r in rows if r["architecture"] == "3"):
            expect(problems, "test: p_value", float(row["p_value"]), p)
            expect(problems, "test: p_holm", float(row["p_holm"]), holm([p])[0])
            expect(problems, "test: worse", row["worse_at_5_percent"], "1")
        train = [r for r in comparisons if r["kind"] == "train"]
        expect(problems, "train: architectures compared",
               sorted(int(r["architecture"]) for r in train), [1, 3, 4])
        test = section(overview, "test")
        expect(problems, "test: verdicts",
               re.findall(r'<td class="name verdict">([^<]*)</td>', test), ["worse than the best"])
        expect(problems, "test: intervals in the chart", test.count('<g class="interval"'), 2)
        expect(problems, "test: hollow stars", test.count("&#9734;"), 0)
    return exp, extra


def class_without_patterns():
    exp = Experiment(classes=4, first=1, last=2, runs=1, kinds=["test"])
    exp.images("test", 1, 30, lambda i: i % 3)  # class 3 never occurs
    exp.file(1, "test", 1, wrong={1, 2, 3})
    # Architecture 2's file leaves out every block of class 2.
    exp.file(2, "test", 1, wrong={1}, left_out=lambda number, target: target == 2)

    def extra(exp, html_dir, overview, problems):
        check_best(exp, html_dir, overview, problems)
        success = table(overview, "categories")
        expect(problems, "classes with a success row", sorted(success), [0, 1, 2])
        if 2 in success:
            expect(problems, "class 2's success in architecture 2", success[2][3], "n/a")
        for arch, without in ((1, [4]), (2, [3, 4])):
            rows = statistics_rows(read_text(os.path.join(html_dir, "Architecture_%d" % arch,
                                                          "statistics.html")))
            expect(problems, "architecture %d: statistics rows" % arch, sorted(rows), [1, 2, 3, 4])
            for row in without:
                expect(problems, "architecture %d: statistics row %d" % (arch, row),
                       rows.get(row), ("0", "n/a%"))
        # Categories are numbered by first appearance: three of them in
        # architecture 1 and over all, two in architecture 2.
        for folder, categories in (("Architecture_1", 3), ("Architecture_2", 2), ("", 3)):
            pages = sorted(int(m.group(1)) for name in os.listdir(os.path.join(html_dir, folder))
                           for m in [re.match(r"goodCategory(\d+)\.html$", name)] if m)
            expect(problems, "goodCategory pages in html/%s" % folder, pages,
                   list(range(1, categories + 1)))
    return exp, extra


def always_wrong():
    exp = Experiment(classes=3, first=1, last=3, runs=2, kinds=["test", "vali"])
    for kind in exp.kinds:
        for run in (1, 2):
            exp.images(kind, run, 40, lambda i: i % 3)
    every = set(range(1, 41))
    sevens = set(range(7, 41, 7))
    for run in (1, 2):
        # test: 1 wrong on every pattern (some without a winner), 2 and 3 not.
        exp.file(1, "test", run, wrong=every - sevens, no_winner=sevens)
        exp.file(2, "test", run, wrong=range(1, 5))
        exp.file(3, "test", run, wrong=range(1, 9))
        # vali: every architecture wrong on every pattern, a tie at 100 %.
        for arch in (1, 2, 3):
            exp.file(arch, "vali", run, wrong=every)

    def extra(exp, html_dir, overview, problems):
        archs, comparisons = check_best(exp, html_dir, overview, problems)
        for row in archs:
            if row["architecture"] == "1" or row["kind"] == "vali":
                label = "architecture %s, %s" % (row["architecture"], row["kind"])
                expect(problems, label + ": error_rate", row["error_rate"], "1")
                expect(problems, label + ": ci95_high", row["ci95_high"], "1")
        for kind in exp.kinds:
            expect(problems, kind + ": chart ticks", tick_labels(section(overview, kind)),
                   ["0", "20", "40", "60", "80", "100"])
        vali = [r for r in comparisons if r["kind"] == "vali"]
        expect(problems, "vali: comparisons",
               sorted((r["architecture"], r["paired_patterns"], r["only_best_right"],
                       r["only_other_right"], r["p_value"]) for r in vali),
               [("2", "80", "0", "0", "1"), ("3", "80", "0", "0", "1")])
        test = [r for r in comparisons if r["kind"] == "test" and r["architecture"] == "1"]
        # Against the best (2), wrong where 2 was right: 72 of 80 patterns.
        expect(problems, "test: 1 against the best",
               [(r["best_architecture"], r["only_best_right"], r["only_other_right"],
                 r["worse_at_5_percent"]) for r in test], [("2", "72", "0", "1")])
        images = table(overview, "architectures")
        # Images (per category), never failed, failed every time: 3 is wrong
        # on every vali pattern but on test patterns 1 to 8 only.
        expect(problems, "architecture 1's images", images.get(1, [])[1:4], ["40", "0", "40"])
        expect(problems, "architecture 3's images", images.get(3, [])[1:4], ["40", "0", "8"])
        errors = read_text(os.path.join(html_dir, "Architecture_1", "errors_all.html"))
        missing = [n for n, _ in exp.patterns[("test", 1)] if n not in errors]
        expect(problems, "images missing from architecture 1's errors_all.html", missing, [])
    return exp, extra


FIXTURES = [tied_pooled_rates, kind_without_patterns, class_without_patterns, always_wrong]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    scratch = tempfile.mkdtemp(prefix="edges-")
    failed = 0
    for fixture in FIXTURES:
        exp, extra = fixture()
        work = os.path.join(scratch, fixture.__name__)
        exp.write(work)
        cmd = [c for c in opts.emulator.split(";") if c] + [os.path.abspath(opts.program)] + \
            exp.args()
        run = subprocess.run(cmd, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             stdin=subprocess.DEVNULL, timeout=120)
        problems = []
        if run.returncode != 0:
            problems.append("status %d, %r" % (run.returncode, run.stderr[:300]))
        else:
            html_dir = os.path.join(work, "html")
            check(exp.as_generated(), html_dir, problems, fixture.__name__)
            extra(exp, html_dir, read_text(os.path.join(html_dir, "index.html")), problems)
        print("%s %s (reportgen %s)" % ("FAIL" if problems else "ok  ", fixture.__name__,
                                        " ".join(exp.args())))
        for p in problems:
            print("    " + p)
        failed += bool(problems)
    if not failed:
        shutil.rmtree(scratch)
    print("%d fixtures, %d failed" % (len(FIXTURES), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
