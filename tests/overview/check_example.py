#!/usr/bin/env python3
"""Runs reportgen on a copy of the bundled digits example and checks the
overview, the CSV files beside it and the confusion pages against sources
that do not come from reportgen:

  * the simulator's own analysis of every result file
    (analyze/wta_confusion.txt: per file the number of patterns, of wrong
    ones and the confusion matrix) and their sums per architecture;
  * a recomputation, here, from the result files: every block decoded as
    the report decodes it, the blocks of two architectures paired by run and
    pattern number, and the exact paired test worked out with integers.

usage: check_example.py --program REPORTGEN --example DIR [--emulator CMD]
"""
import argparse
import csv
import html
import io
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from fractions import Fraction

KINDS = ["train", "test", "vali"]
DIGIT_NAMES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
ARCHS = [3, 4, 5]
RUNS = [1, 2, 3]
Z = 1.959963984540054
# The columns runs.csv and architectures.csv end with (check_class_metrics.py
# checks their values).
FIGURES = ["accuracy", "macro_precision", "macro_recall", "macro_f1", "weighted_f1", "cohen_kappa"]
# The columns of comparisons.csv: the exact paired test, the names, then
# the tests over the runs (check_run_tests.py checks the latter's values).
COMPARISONS = ["kind", "architecture", "best_architecture", "paired_patterns", "only_best_right",
               "only_other_right", "p_value", "p_holm", "worse_at_5_percent", "architecture_name",
               "best_architecture_name"]
RUN_TESTS = ["runs_paired", "mean_difference", "corrected_t", "corrected_p", "corrected_p_holm",
             "p_worse", "p_rope", "p_better", "rope"]


def parse_tables(path):
    """{(arch, kind): (blocks, wrong, matrix)}; kind 'all' for the sums."""
    tables = {}
    lines = open(path, encoding="utf-8").read().splitlines()
    head = re.compile(r"architecture (\d+), ([a-z+]+): (\d+) blocks, (\d+) right, (\d+) wrong")
    i = 0
    while i < len(lines):
        m = head.match(lines[i])
        if not m:
            i += 1
            continue
        arch, kind = int(m.group(1)), m.group(2)
        kind = "all" if "+" in kind else kind
        matrix = []
        i += 2
        while i < len(lines) and re.match(r"\s+\d+\s+\|", lines[i]):
            cells = [c.strip() for c in lines[i].split("|")]
            matrix.append([int(c) for c in cells[1:-2]])
            i += 1
        tables[(arch, kind)] = (int(m.group(3)), int(m.group(5)), matrix)
    return tables


def right_percentages(path):
    """{architecture: [right % of class 0, 1, ...]} over all kinds, as the
    analysis prints them: the class's blocks with its own winner, of all of
    them (the unknown column included)."""
    rights, arch = {}, None
    for line in open(path, encoding="utf-8").read().splitlines():
        m = re.match(r"architecture (\d+), train\+test\+vali:", line)
        if m:
            arch = int(m.group(1))
            rights[arch] = []
        elif arch is not None and re.match(r"\s+\d+\s+\|", line):
            rights[arch].append(line.split("|")[-1].strip())
        elif not line.strip():
            arch = None
    return rights


def parse_files(path):
    """{(arch, kind, run): (patterns, wrong, matrix incl. the unknown column)}."""
    files = {}
    text = open(path, encoding="utf-8").read()
    for part in text.split("=== ")[1:]:
        m = re.match(r"analyze .* -i res/([a-z]+)(\d+)_(\d+)\.res", part)
        kind, arch, run = m.group(1), int(m.group(2)), int(m.group(3))
        patterns = int(re.search(r"STATISTICS \( (\d+) patterns \)", part).group(1))
        wrong = int(re.search(r"wrong\s+:.*\(\s*(\d+) pattern", part).group(1))
        matrix = []
        for line in part.splitlines():
            row = re.match(r"\s+(\d+)\s+\|(.*)", line)
            if row:
                matrix.append([int(c) for c in row.group(2).split("|")])
        files[(arch, kind, run)] = (patterns, wrong, matrix)
    return files


def as_float(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def decode_with_value(line):
    """The winning position of a value list and its value: the largest value
    above 0, the best so far held as a 32-bit float (which decides ties);
    (-1, 0.0) without one."""
    best, result = 0.0, -1
    for position, token in enumerate(line.split()):
        m = re.match(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", token)
        value = float(m.group(0)) if m else 0.0
        if value > best:
            best, result = as_float(value), position
    return result, best


def decode(line):
    return decode_with_value(line)[0]


def result_blocks(path, n=10):
    """[(pattern number, right)] of the blocks with a target class."""
    lines = open(path, encoding="latin-1").read().split("\n")
    blocks = []
    i = 0
    while i < len(lines):
        if "#" in lines[i] and i + 2 < len(lines) + 1:
            number = int(re.match(r"#\s*(\d+)", lines[i][lines[i].index("#"):]).group(1))
            target = decode(lines[i + 1]) if i + 1 < len(lines) else -1
            output = decode(lines[i + 2]) if i + 2 < len(lines) else -1
            if 0 <= target < n:
                blocks.append((number, target == output))
            i += 2
        i += 1
    return blocks


def winning_blocks(path, n=10):
    """[(pattern number, target, output, winning value)] of the blocks with a
    target class; the example's lists stand on one line each."""
    lines = open(path, encoding="latin-1").read().split("\n")
    blocks = []
    for i, line in enumerate(lines):
        if line.startswith("#") and i + 2 < len(lines):
            target = decode(lines[i + 1])
            output, value = decode_with_value(lines[i + 2])
            if 0 <= target < n:
                blocks.append((int(line[1:line.index(".")]), target, output, value))
    return blocks


def pattern_names(path):
    return re.findall(r'# Patron de entrada [^"]*"([^"]*)"', open(path, encoding="latin-1").read())


def expected_image_facts(work):
    """{(scope, category, image name): (mistaken_for, its count, mean and
    largest wrong value)} from the result and pattern files: categories
    numbered as their classes first appear (run by run, kind by kind), a
    wrong block with an output class taken for that class, one without a
    winner for none."""
    facts = {}
    for scope in [str(a) for a in ARCHS] + ["all"]:
        order, taken, values = [], {}, {}
        for arch in (ARCHS if scope == "all" else [int(scope)]):
            for run in RUNS:
                for kind in KINDS:
                    names = pattern_names(os.path.join(work, "pat", "%s%d.pat" % (kind, run)))
                    res = os.path.join(work, "res", "%s%d_%d.res" % (kind, arch, run))
                    for number, target, output, value in winning_blocks(res):
                        if target not in order:
                            order.append(target)
                        key = (scope, order.index(target) + 1, names[number - 1])
                        taken.setdefault(key, {})
                        values.setdefault(key, [])
                        if output >= 0 and output != target:
                            taken[key][output] = taken[key].get(output, 0) + 1
                            values[key].append(value)
        for key, counts in taken.items():
            if not counts:
                facts[key] = (None, 0, None, None)
                continue
            most = max(counts.values())
            facts[key] = (min(o for o, c in counts.items() if c == most), most,
                          sum(values[key]) / len(values[key]), max(values[key]))
    return facts


def pair(first, second):
    """(paired, only first right, only second right) for the blocks of two
    files, [(pattern number, right)]: blocks of the same number, the
    occurrences of a number taken in order; blocks without a partner left."""
    def keyed(blocks):
        seen, out = {}, {}
        for number, right in blocks:
            seen[number] = seen.get(number, 0) + 1
            out[(number, seen[number])] = right
        return out
    x, y = keyed(first), keyed(second)
    both = x.keys() & y.keys()
    return (len(both), sum(1 for k in both if x[k] and not y[k]),
            sum(1 for k in both if y[k] and not x[k]))


def mcnemar(b, c):
    n = b + c
    if n == 0:
        return 1.0
    k = min(b, c)
    total, term = 0, 1
    for i in range(k + 1):
        total += term
        term = term * (n - i) // (i + 1)
    return float(min(Fraction(1), Fraction(2 * total, 2 ** n)))


def holm(ps):
    order = sorted(range(len(ps)), key=lambda i: ps[i])
    out, running = [0.0] * len(ps), 0.0
    for rank, i in enumerate(order):
        running = max(running, min(1.0, (len(ps) - rank) * ps[i]))
        out[i] = running
    return out


def wilson(w, n):
    p = w / n
    s = 1 + Z * Z / n
    c = (p + Z * Z / (2 * n)) / s
    h = Z * math.sqrt(p * (1 - p) / n + Z * Z / (4 * n * n)) / s
    return c - h, c + h


def read_csv(path, header, problems):
    """The rows as dicts of the columns `header` names, which must be the
    file's first columns in that order. Columns added after them (new ones
    go at the end) are checked by the checks of their own figures, and the
    whole header against docs/reference.md by tests/readme."""
    raw = open(path, "rb").read()
    if raw.startswith(b"\xef\xbb\xbf"):
        problems.append("%s starts with a byte order mark" % path)
    if re.search(rb"\r(?!\n)|(?<!\r)\n", raw):
        problems.append("%s has a line end other than CR LF" % path)
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
    if not rows or rows[0][:len(header)] != header:
        problems.append("%s header %r" % (os.path.basename(path), rows[:1]))
        return []
    return [dict(zip(rows[0], r)) for r in rows[1:]]


def cells(row_html):
    return [re.sub(r"<[^>]+>", "", c).strip()
            for c in re.findall(r"<td[^>]*>(.*?)</td>", row_html, re.S)]


def check_overview(overview, tables, problems):
    for kind in KINDS:
        section = overview.split('<h3 id="kind-%s">' % kind)[1].split("<h3 ")[0]
        rows = {}
        for m in re.finditer(r"<tr><td class=\"name\" data-value=\"(\d+)\">(.*?)</tr>",
                             section.split('id="rates-')[1].split("</table>")[0], re.S):
            rows[int(m.group(1))] = cells("<td>" + m.group(2))
        if sorted(rows) != ARCHS:
            problems.append("%s rates rows %r" % (kind, sorted(rows)))
            continue
        best = min(ARCHS, key=lambda a: (tables[(a, kind)][1] / tables[(a, kind)][0], a))
        for arch in ARCHS:
            blocks, wrong, _ = tables[(arch, kind)]
            low, high = wilson(wrong, blocks)
            want = "%.2f %% (%.2f\u2013%.2f) (%d/%d)" % (100 * wrong / blocks, 100 * low, 100 * high,
                                                       wrong, blocks)
            got = html.unescape(rows[arch][1])
            if got != want:
                problems.append("%s arch %d pooled %r, want %r" % (kind, arch, got, want))
            starred = "\u2605" in html.unescape(rows[arch][0])
            if starred != (arch == best):
                problems.append("%s arch %d full star %s" % (kind, arch, starred))
        if section.count('<g class="interval"') != 3:
            problems.append("%s chart: %d intervals" % (kind, section.count('<g class="interval"')))



def check_confusion_section(arch, kind, section, table, problems):
    """One kind's section of a confusion page against the simulator's
    analysis of that kind: its matrix cell by cell (the diagonal and no
    winner included), and the confused pairs, most frequent first."""
    blocks, wrong, matrix = table
    label = "arch %d %s" % (arch, kind)
    grid = re.search(r'<table class="matrix" id="matrix-%s">(.*?)</table>' % kind, section, re.S)
    if not grid:
        problems.append("%s: no confusion matrix" % label)
    else:
        body = grid.group(1).split("<tbody>", 1)[-1]
        rows = re.findall(r"<tr><th>([^<]*)</th>(.*?)</tr>", body)
        got = [[int(v) for v in re.findall(r'<td style="[^"]*" data-value="(\d+)"', r[1])]
               for r in rows]
        # The analysis' columns: the ten classes; no winner is what the
        # row's patterns leave.
        want = [matrix[t][:10] for t in range(10)]
        if [r[:10] for r in got] != want:
            problems.append("%s matrix %r, want %r" % (label, got, want))
        totals = [int(v) for v in re.findall(r'<td data-value="(\d+)">\d+</td></tr>', body)]
        if sum(totals) != blocks or any(sum(r) != t for r, t in zip(got, totals)):
            problems.append("%s matrix row totals %r, %d blocks" % (label, totals, blocks))
        if [r[0] for r in rows] != ["%d %s" % (t, DIGIT_NAMES[t]) for t in range(10)]:
            problems.append("%s matrix labels %r" % (label, [r[0] for r in rows]))
    found = {}
    for m in re.finditer(r"<tr><td data-value=\"(\d+)\">([^<]*)</td><td data-value=\"(\d*)\">"
                         r"([^<]*)</td><td data-value=\"(\d+)\">", section):
        target, output = int(m.group(1)), int(m.group(3)) if m.group(3) else 10
        found[(target, output)] = int(m.group(5))
        labels = ("%d %s" % (target, DIGIT_NAMES[target]),
                  "%d %s" % (output, DIGIT_NAMES[output]) if output < 10 else "no winner")
        if (m.group(2), m.group(4)) != labels:
            problems.append("%s confusion labels %r, want %r" % (label, (m.group(2), m.group(4)), labels))
    want = {(i, j): matrix[i][j] for i in range(10) for j in range(10)
            if i != j and matrix[i][j] > 0}
    if found != want:
        problems.append("%s confusions differ: missing %r, extra %r" % (
            label, {k: v for k, v in want.items() if found.get(k) != v},
            {k: v for k, v in found.items() if want.get(k) != v}))
    counts = [int(c) for c in re.findall(r"<tr><td data-value=\"\d+\">[^<]*</td><td data-value=\"\d*\">"
                                         r"[^<]*</td><td data-value=\"(\d+)\">", section)]
    total = re.search(r"<p>(\d+) wrongly classified patterns?, in (\d+) pairs?", section)
    if wrong and (not total or int(total.group(1)) != wrong or int(total.group(2)) != len(want)):
        problems.append("%s confusion total %r, want %d in %d" % (label, total and total.groups(),
                                                                   wrong, len(want)))
    if counts != sorted(counts, reverse=True):
        problems.append("%s pairs not most frequent first" % label)

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--example", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()

    scratch = tempfile.mkdtemp(prefix="overview-")
    work = os.path.join(scratch, "digits")
    for part in ("pat", "res"):
        shutil.copytree(os.path.join(opts.example, part), os.path.join(work, part))
    # The classes by name, as pat/classes.txt gives them; the pattern key
    # says which digit each image shows.
    with open(os.path.join(work, "pat", "classes.txt"), "wb") as f:
        f.write("".join(name + "\n" for name in DIGIT_NAMES).encode("utf-8"))
    digit_of = {}
    with open(os.path.join(opts.example, "pattern_key.tsv"), encoding="utf-8") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            digit_of[row["image"]] = int(row["digit"])
    cmd = ([c for c in opts.emulator.split(";") if c] +
           [os.path.abspath(opts.program), "3", "3", "5", "imgs", "20", "1", "1", "1"])
    run = subprocess.run(cmd, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    problems = []
    # The copy has no images: reportgen says so, naming the first image
    # link, and nothing else (the chart scripts it writes itself).
    first = re.search(r'# Patron de entrada [^"]*"([^"]*)"',
                      open(os.path.join(work, "pat", "train1.pat"), encoding="latin-1").read())
    link = "imgs" + first.group(1).split(":", 1)[1].replace("\\", "/").replace(" ", "")
    hints = ('reportgen: hint: the image links will not show: the first one, "%s", leads to no file '
             "from .\\html\\Architecture_3, where the pages are; give the image URL (the fourth "
             "argument) as an absolute file:// or http:// prefix, for example "
             "file:///home/me/experiment/images\n" % link)
    stderr = run.stderr.decode("latin-1").replace("\r\n", "\n")
    if run.returncode != 0 or stderr != hints:
        problems.append("reportgen: status %d, stderr %r, want %r" % (run.returncode, stderr[:600], hints))

    analyze = os.path.join(opts.example, "analyze")
    tables = parse_tables(os.path.join(analyze, "wta_confusion_summed_by_architecture.txt"))
    files = parse_files(os.path.join(analyze, "wta_confusion.txt"))
    html_dir = os.path.join(work, "html")
    overview_path = os.path.join(html_dir, "index.html")
    overview = open(overview_path, encoding="utf-8").read()
    raw = open(overview_path, "rb").read()
    other = re.search(rb"\r(?!\n)|(?<!\r)\n", raw)
    if other:
        problems.append("overview line %d does not end in CR LF" %
                        (raw.count(b"\n", 0, other.start()) + 1))
    check_overview(overview, tables, problems)
    never = {3: 292, 4: 320, 5: 325}
    always = {3: 26, 4: 15, 5: 17}
    table = overview.split('id="architectures"')[1].split("</table>")[0]
    for m in re.finditer(r"<tr><td class=\"name\" data-value=\"(\d+)\">(.*?)</tr>", table, re.S):
        arch, row = int(m.group(1)), cells("<td>" + m.group(2))
        if row[1:4] != ["400", str(never[arch]), str(always[arch])]:
            problems.append("arch %d image counts %r" % (arch, row[1:4]))

    # Success per class against the analysis' own right % of every class,
    # each class named as classes.txt names it.
    rights = right_percentages(os.path.join(analyze, "wta_confusion_summed_by_architecture.txt"))
    table = overview.split('id="categories">')[1].split("</table>")[0]
    rows = re.findall(r'<tr><td class="name" data-value="(\d+)">(.*?)</tr>', table, re.S)
    if [int(c) for c, _ in rows] != list(range(10)):
        problems.append("success per class rows %r" % [c for c, _ in rows])
    # The counts beside each share (links to their patterns), counted here
    # from the result files: the class's patterns classified as it, and all.
    class_counts = {}
    for a in ARCHS:
        for kind in KINDS:
            for run_number in RUNS:
                res = os.path.join(work, "res", "%s%d_%d.res" % (kind, a, run_number))
                for _, target, output, _ in winning_blocks(res):
                    right, total = class_counts.get((a, target), (0, 0))
                    class_counts[(a, target)] = (right + (output == target), total + 1)
    for c, row in rows:
        got = cells("<td>" + row)
        want = ["%s %s" % (c, DIGIT_NAMES[int(c)]), str(int(c) + 1)] + \
            ["%s %% (%d/%d)" % ((rights[a][int(c)],) + class_counts[(a, int(c))]) for a in ARCHS]
        if got != want:
            problems.append("success of class %s: %r, want %r" % (c, got, want))

    # runs.csv against the simulator's analysis of each file.
    runs = read_csv(os.path.join(html_dir, "runs.csv"),
                    ["architecture", "kind", "run", "patterns", "wrong", "no_winner", "error_rate"]
                    + FIGURES, problems)
    if len(runs) != 27:
        problems.append("runs.csv: %d rows" % len(runs))
    for r in runs:
        patterns, wrong, matrix = files[(int(r["architecture"]), r["kind"], int(r["run"]))]
        unknown = sum(row[-1] for row in matrix)
        if (int(r["patterns"]), int(r["wrong"]), int(r["no_winner"])) != (patterns, wrong, unknown):
            problems.append("runs.csv row %r, want %d %d %d" % (r, patterns, wrong, unknown))
        if float(r["error_rate"]) != wrong / patterns:
            problems.append("runs.csv error rate %r" % r)

    # confusions.csv against the analysis' matrices, and summed against the
    # statistics pages (their cells, rows: target class + 1).
    confusions = read_csv(os.path.join(html_dir, "confusions.csv"),
                          ["architecture", "kind", "run", "target_class", "output_class", "count",
                           "target_name", "output_name"], problems)
    got = {}
    for r in confusions:
        names = (DIGIT_NAMES[int(r["target_class"])],
                 DIGIT_NAMES[int(r["output_class"])] if r["output_class"] else "")
        if (r["target_name"], r["output_name"]) != names:
            problems.append("confusions.csv names %r, want %r" % (r, names))
        out = int(r["output_class"]) if r["output_class"] else 10
        got[(int(r["architecture"]), r["kind"], int(r["run"]), int(r["target_class"]), out)] = \
            int(r["count"])
    want = {}
    for (arch, kind, run_number), (_, _, matrix) in files.items():
        for i, row in enumerate(matrix):
            for j, count in enumerate(row):
                if count:
                    want[(arch, kind, run_number, i, j)] = count
    if got != want:
        problems.append("confusions.csv differs from the analysis: %d against %d cells"
                        % (len(got), len(want)))
    for arch in ARCHS:
        page = open(os.path.join(html_dir, "Architecture_%d" % arch, "statistics.html"),
                    encoding="latin-1").read()
        page_rows = [[int(v) for v in re.findall(r"<td>(\d+)</td>", row)][:10]
                     for row in page.split("<tr><td><b>")[1:]]
        for i in range(10):
            for j in range(10):
                summed = sum(v for k, v in got.items() if k[0] == arch and k[3] == i and k[4] == j)
                if summed != page_rows[i][j]:
                    problems.append("arch %d cell %d,%d: csv %d, page %d"
                                    % (arch, i, j, summed, page_rows[i][j]))

    # architectures.csv: pooled rates, intervals, the best.
    archs = read_csv(os.path.join(html_dir, "architectures.csv"),
                     ["architecture", "kind", "patterns", "wrong", "error_rate", "ci95_low",
                      "ci95_high", "runs_with_patterns", "mean_run_error_rate", "sd_run_error_rate",
                      "best"] + FIGURES, problems)
    for r in archs:
        arch, kind = int(r["architecture"]), r["kind"]
        blocks, wrong, _ = tables[(arch, kind)]
        low, high = wilson(wrong, blocks)
        best = min(ARCHS, key=lambda a: (tables[(a, kind)][1] / tables[(a, kind)][0], a))
        if (int(r["patterns"]), int(r["wrong"]), r["best"]) != (blocks, wrong, "1" if arch == best else "0"):
            problems.append("architectures.csv %r" % r)
        if abs(float(r["ci95_low"]) - low) > 1e-12 or abs(float(r["ci95_high"]) - high) > 1e-12:
            problems.append("architectures.csv interval %r, want %r" % (r, (low, high)))
        rates = [files[(arch, kind, n)][1] / files[(arch, kind, n)][0] for n in RUNS]
        mean = sum(rates) / 3
        sd = math.sqrt(sum((x - mean) ** 2 for x in rates) / 2)
        if abs(float(r["mean_run_error_rate"]) - mean) > 1e-12 or abs(float(r["sd_run_error_rate"]) - sd) > 1e-12:
            problems.append("architectures.csv spread %r" % r)

    # comparisons.csv against pairs made here from the result files.
    comparisons = read_csv(os.path.join(html_dir, "comparisons.csv"),
                           ["kind", "architecture", "best_architecture", "paired_patterns",
                            "only_best_right", "only_other_right", "p_value", "p_holm",
                            "worse_at_5_percent"], problems)
    decoded = {(a, k, n): result_blocks(os.path.join(work, "res", "%s%d_%d.res" % (k, a, n)))
               for a in ARCHS for k in KINDS for n in RUNS}
    expected = {}
    for kind in KINDS:
        best = min(ARCHS, key=lambda a: (tables[(a, kind)][1] / tables[(a, kind)][0], a))
        others = [a for a in ARCHS if a != best]
        counts = {}
        for other_arch in others:
            paired = b = c = 0
            for n in RUNS:
                counts_n = pair(decoded[(best, kind, n)], decoded[(other_arch, kind, n)])
                paired, b, c = paired + counts_n[0], b + counts_n[1], c + counts_n[2]
            counts[other_arch] = (paired, b, c, mcnemar(b, c))
        adjusted = holm([counts[a][3] for a in others])
        for a, p_holm in zip(others, adjusted):
            paired, b, c, p = counts[a]
            expected[(kind, a)] = (best, paired, b, c, p, p_holm, int(p_holm < 0.05 and b > c))
    got = {}
    for r in comparisons:
        got[(r["kind"], int(r["architecture"]))] = (
            int(r["best_architecture"]), int(r["paired_patterns"]), int(r["only_best_right"]),
            int(r["only_other_right"]), float(r["p_value"]), float(r["p_holm"]),
            int(r["worse_at_5_percent"]))
    if set(got) != set(expected):
        problems.append("comparisons.csv rows %r, want %r" % (sorted(got), sorted(expected)))
    for key in set(got) & set(expected):
        g, e = got[key], expected[key]
        if g[:4] != e[:4] or g[6] != e[6] or abs(g[4] - e[4]) > 1e-9 * e[4] or abs(g[5] - e[5]) > 1e-9 * e[5]:
            problems.append("comparisons.csv %r: %r, want %r" % (key, g, e))
    # The figures the issue quotes: on train, 5 against 4 and 3.
    if expected.get(("train", 4), (0,) * 7)[2:4] != (17, 14) or expected.get(("train", 3), (0,) * 7)[2:4] != (19, 2):
        problems.append("train pairs: %r %r" % (expected.get(("train", 4)), expected.get(("train", 3))))

    # images.csv: every architecture's images and all together.
    images = read_csv(os.path.join(html_dir, "images.csv"),
                      ["scope", "category", "image", "link", "classifications", "failures",
                       "class", "class_name", "mistaken_for", "mistaken_for_count",
                       "mean_wrong_confidence", "max_wrong_confidence"], problems)
    for r in images:
        digit = digit_of.get(r["image"])
        if (int(r["class"]), r["class_name"]) != (digit, DIGIT_NAMES[digit] if digit is not None else ""):
            problems.append("images.csv class of %r, want %r" % (r, digit))
    facts = expected_image_facts(work)
    seen = set()
    for r in images:
        key = (r["scope"], int(r["category"]), r["image"])
        seen.add(key)
        mistaken, count, mean, largest = facts.get(key, ("?", -1, None, None))
        got_mean = float(r["mean_wrong_confidence"]) if r["mean_wrong_confidence"] else None
        fine = (r["mistaken_for"] == ("" if mistaken is None else str(mistaken))
                and r["mistaken_for_count"] == str(count)
                and (got_mean is None if mean is None else abs(got_mean - mean) <= 1e-6 * mean)
                and (r["max_wrong_confidence"] == "" if largest is None else
                     as_float(float(r["max_wrong_confidence"])) == largest))
        if not fine:
            problems.append("images.csv %r: %r, want %r" % (key, [
                r[c] for c in ("mistaken_for", "mistaken_for_count", "mean_wrong_confidence",
                               "max_wrong_confidence")], (mistaken, count, mean, largest)))
    if seen != set(facts):
        problems.append("images.csv rows %d, the result files give %d" % (len(seen), len(facts)))
    wrong_for = sum(1 for f in facts.values() if f[0] is not None)
    if wrong_for < 100:
        problems.append("only %d image rows were ever taken for another class" % wrong_for)
    for scope in ["3", "4", "5", "all"]:
        rows = [r for r in images if r["scope"] == scope]
        total = sum(int(r["classifications"]) for r in rows)
        failures = sum(int(r["failures"]) for r in rows)
        want_total = 1200 if scope != "all" else 3600
        want_failures = (tables[(int(scope), "all")][1] if scope != "all"
                         else sum(tables[(a, "all")][1] for a in ARCHS))
        if len(rows) != 400 or total != want_total or failures != want_failures:
            problems.append("images.csv scope %s: %d rows, %d classifications, %d failures"
                            % (scope, len(rows), total, failures))
        if rows and not (rows[0]["image"].startswith("C:\\digits\\") and rows[0]["link"].startswith("imgs/digits/")):
            problems.append("images.csv scope %s first row %r" % (scope, rows[0]))

    for arch in ARCHS:
        page = open(os.path.join(html_dir, "Architecture_%d" % arch, "confusions.html"),
                    encoding="utf-8").read()
        # One section per file kind, the held-out kinds first.
        sections = re.split(r'<h2 id="kind-([a-z]+)">', page)
        kinds = sections[1::2]
        if kinds != ["test", "vali", "train"]:
            problems.append("arch %d confusion page sections %r" % (arch, kinds))
        for kind, section in zip(kinds, sections[2::2]):
            check_confusion_section(arch, kind, section, tables[(arch, kind)], problems)

    shutil.rmtree(scratch, ignore_errors=True)
    for p in problems:
        print(p)
    print("ok" if not problems else "FAILED")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
