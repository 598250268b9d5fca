#!/usr/bin/env python3
"""Runs reportgen on a copy of the bundled digits example and on experiments
generated here, and recomputes from the result and pattern files alone every
figure that looks beyond the winner:

  * per result file (runs.csv) and pooled per architecture and kind
    (architectures.csv): top-2, 3 and 5 accuracy (the target's rank, 1 + the
    values strictly above its value, at most k, and a winning class), the
    expected and maximum calibration error over 15 bins (i/15, (i+1)/15] of
    the winning value (the first also holding 0), where every winning value
    lies in [0, 1], and the Brier score and log loss, where every pattern's
    values form a distribution;
  * calibration.csv, every bin;
  * images.csv's mean and smallest target value per image, per architecture
    and over all;
  * the overview's line per architecture and kind, its reliability diagrams,
    and the table of the pairs most confused over all architectures.

Every value is taken as reportgen holds it: its token's decimal value rounded
to a 32-bit float. Where Debian's scikit-learn imports, the same figures are
also compared with top_k_accuracy_score, calibration_curve(n_bins=15) and
log_loss on the architectures and kinds whose values never tie; without it
that part is skipped and said so.

The generated experiments have output values of five kinds: softmax-like
distributions with distinct values, a random forest's votes (tenths, with
ties, values of 0 and values on the bins' edges), independent values that
do not sum to 1 (some lists without a value above 0), a tanh unit's values
(some below 0) and winning values above 1.

usage: check_scores.py --program REPORTGEN --example DIR [--emulator CMD] [--seeds N]
"""
import argparse
import html
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the source tree stays as it is
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_example import read_csv  # noqa: E402
from check_generated import KINDS, URL, pattern_file, result_file, write  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from debian_python import run_again_under_debian_python  # noqa: E402

try:
    import numpy
    from sklearn.calibration import calibration_curve
    from sklearn.metrics import log_loss, top_k_accuracy_score
except ImportError:  # the check stands without it
    calibration_curve = None
    run_again_under_debian_python("sklearn.calibration", "SNNS_SKLEARN_TRIED")

TOP_KS = (2, 3, 5)
BINS = 15
SCORE_COLUMNS = ["top2_accuracy", "top3_accuracy", "top5_accuracy", "ece", "mce", "brier",
                 "log_loss"]
RUNS_HEADER = ["architecture", "kind", "run", "patterns", "wrong", "no_winner", "error_rate",
               "accuracy", "macro_precision", "macro_recall", "macro_f1", "weighted_f1",
               "cohen_kappa", "architecture_name"] + SCORE_COLUMNS
ARCHS_HEADER = ["architecture", "kind", "patterns", "wrong", "error_rate", "ci95_low", "ci95_high",
                "runs_with_patterns", "mean_run_error_rate", "sd_run_error_rate", "best",
                "accuracy", "macro_precision", "macro_recall", "macro_f1", "weighted_f1",
                "cohen_kappa", "architecture_name"] + SCORE_COLUMNS
CALIBRATION_HEADER = ["architecture", "kind", "bin", "low", "high", "patterns", "correct",
                      "mean_value", "architecture_name"]
IMAGES_HEADER = ["scope", "category", "image", "link", "classifications", "failures", "class",
                 "class_name", "mistaken_for", "mistaken_for_count", "mean_wrong_confidence",
                 "max_wrong_confidence", "scope_name", "mean_true_value", "min_true_value"]

FLOAT_MAX = struct.unpack("f", b"\xff\xff\x7f\x7f")[0]
NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")


def f32(x):
    """The float nearest to x, beyond the float range the largest float or
    infinity (half a float step above the largest float and on)."""
    if abs(x) > FLOAT_MAX:
        half_step = 2.0 ** 127 * (2 - 2.0 ** -24)
        return math.copysign(math.inf if abs(x) >= half_step else FLOAT_MAX, x)
    return struct.unpack("f", struct.pack("f", x))[0]


def held(line):
    """Every value of a list as reportgen holds it: atof of each token between
    blanks and tabs (0 for one that is no number), rounded to a float."""
    values = []
    for token in re.split(r"[ \t]+", line.strip(" \t")):
        if token:
            m = NUMBER.match(token)
            values.append(f32(float(m.group(0)) if m else 0.0))
    return values


def winner(values):
    """The position of the largest value above 0, the best so far held as a
    float; -1 without one (values as held: a later equal float never wins)."""
    best, position = 0.0, -1
    for k, v in enumerate(values):
        if v > best:
            best, position = v, k
    return position, best


def output_units(work):
    with open(os.path.join(work, "pat", "train0.pat"), encoding="latin-1") as f:
        return int(re.search(r"No\. of output units\s*:\s*(\d+)", f.read()).group(1))


def pattern_names(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="latin-1") as f:
        return re.findall(r'# Patron de entrada [^"]*"([^"]*)"', f.read())


def result_blocks(path, n):
    """The blocks with a target class of a result file whose lists stand on
    one line each: (pattern, target, output, winning value, held values)."""
    if not os.path.exists(path):
        return None
    with open(path, encoding="latin-1") as f:
        lines = [line.rstrip("\r") for line in f.read().split("\n")]
    blocks = []
    for i, line in enumerate(lines):
        if not line.startswith("#") or i + 2 >= len(lines):
            continue
        target = winner(held(lines[i + 1]))[0]
        values = held(lines[i + 2])
        output, value = winner(values)
        if 0 <= target < n:
            blocks.append((int(re.match(r"#(\d+)", line).group(1)), target, output, value, values))
    return blocks


def terms(block, n):
    """The target's value and rank, the Brier term and whether the first n
    values form a distribution."""
    _, t, _, _, values = block
    first = values[:n]
    target_value = first[t] if t < len(first) else 0.0
    rank = 1 + sum(1 for v in first if v > target_value)
    brier = 0.0
    for k, v in enumerate(first):
        brier += (v - (1.0 if k == t else 0.0)) ** 2
    even = odd = 0.0  # the report's order: every other value, then the two sums
    for k, v in enumerate(first):
        if k % 2:
            odd += v
        else:
            even += v
    total = even + odd
    distribution = (len(values) >= n and all(0 <= v <= 1 for v in first)
                    and abs(total - 1.0) <= 0.001)
    return target_value, rank, brier, distribution


def calibration_bin(value):
    """scikit-learn's searchsorted over the inner edges i/15: the number of
    edges strictly below the value."""
    return sum(1 for i in range(1, BINS) if i / BINS < value)


def figures(blocks, n):
    """The figures of some blocks of n classes: {column: value or None} and
    the bins [patterns, correct, sum of winning values] (None where the
    calibration is undefined)."""
    out = {c: None for c in SCORE_COLUMNS}
    if not blocks:
        return out, None
    facts = [terms(b, n) for b in blocks]
    for k in TOP_KS:
        if n > k:
            hits = sum(1 for b, f in zip(blocks, facts) if 0 <= b[2] < n and f[1] <= k)
            out["top%d_accuracy" % k] = hits / len(blocks)
    winners = [b for b in blocks if b[2] >= 0]
    bins = None
    if winners and all(b[3] <= 1 for b in winners):
        bins = [[0, 0, 0.0] for _ in range(BINS)]
        for b in winners:
            cell = bins[calibration_bin(b[3])]
            cell[0] += 1
            cell[1] += b[2] == b[1]
            cell[2] += b[3]
        gaps = [(c[0], abs(c[1] / c[0] - c[2] / c[0])) for c in bins if c[0]]
        out["ece"] = sum(count / len(winners) * gap for count, gap in gaps)
        out["mce"] = max(gap for _, gap in gaps)
    if all(f[3] for f in facts):
        out["brier"] = sum(f[2] for f in facts) / len(blocks)
        out["log_loss"] = sum(-math.log(max(f[0], 1e-15)) for f in facts) / len(blocks)
    return out, bins


def close(got, want, tolerance=1e-12):
    if got is None or want is None:
        return got is want
    return abs(got - want) <= tolerance * max(1.0, abs(want))


def number(text):
    return float(text) if text != "" else None


class Experiment:
    """What the report read: per (architecture, kind, run) the blocks of the
    result file that exists, the pattern files' names, the classes."""

    def __init__(self, work, runs, first, last, flags):
        self.n = output_units(work)
        self.archs = list(range(first, last + 1))
        self.kinds = [k for k, f in zip(KINDS, flags) if f]
        self.runs = list(range(1, runs + 1))
        self.files, self.names = {}, {}
        for r in self.runs:
            for k in self.kinds:
                self.names[(k, r)] = pattern_names(os.path.join(work, "pat", "%s%d.pat" % (k, r)))
                for a in self.archs:
                    blocks = result_blocks(os.path.join(work, "res", "%s%d_%d.res" % (k, a, r)),
                                           self.n)
                    if blocks is not None:
                        self.files[(a, k, r)] = blocks

    def blocks(self, a, k, runs=None):
        out = []
        for r in runs or self.runs:
            out += self.files.get((a, k, r), [])
        return out


def check_figure_files(exp, html_dir, problems, label):
    rows = read_csv(os.path.join(html_dir, "runs.csv"), RUNS_HEADER, problems)
    got = {(int(r["architecture"]), r["kind"], int(r["run"])): r for r in rows}
    for a in exp.archs:
        for k in exp.kinds:
            for r in exp.runs:
                want, _ = figures(exp.files.get((a, k, r), []), exp.n)
                row = got.get((a, k, r))
                for column in SCORE_COLUMNS:
                    if row is None or not close(number(row[column]), want[column]):
                        problems.append("%s runs.csv %s of %r: %r, want %r" % (
                            label, column, (a, k, r), row and row[column], want[column]))
    rows = read_csv(os.path.join(html_dir, "architectures.csv"), ARCHS_HEADER, problems)
    got = {(int(r["architecture"]), r["kind"]): r for r in rows}
    calibrated = {}
    for a in exp.archs:
        for k in exp.kinds:
            want, bins = figures(exp.blocks(a, k), exp.n)
            if bins is not None:
                calibrated[(a, k)] = bins
            row = got.get((a, k))
            for column in SCORE_COLUMNS:
                if row is None or not close(number(row[column]), want[column]):
                    problems.append("%s architectures.csv %s of %r: %r, want %r" % (
                        label, column, (a, k), row and row[column], want[column]))
    rows = read_csv(os.path.join(html_dir, "calibration.csv"), CALIBRATION_HEADER, problems)
    got = {}
    for r in rows:
        got.setdefault((int(r["architecture"]), r["kind"]), []).append(r)
    if sorted(got) != sorted(calibrated):
        problems.append("%s calibration.csv holds %r, want %r" % (label, sorted(got),
                                                                 sorted(calibrated)))
    for key in set(got) & set(calibrated):
        for i, (row, cell) in enumerate(zip(got[key], calibrated[key])):
            mean = cell[2] / cell[0] if cell[0] else None
            if (len(got[key]) != BINS or int(row["bin"]) != i or float(row["low"]) != i / BINS
                    or float(row["high"]) != (i + 1) / BINS
                    or int(row["patterns"]) != cell[0] or int(row["correct"]) != cell[1]
                    or not close(number(row["mean_value"]), mean)):
                problems.append("%s calibration.csv %r bin %d: %r, want %r" % (label, key, i, row,
                                                                               cell))
    return calibrated


def check_images(exp, html_dir, problems, label):
    """mean_true_value and min_true_value of every row, per scope, over the
    classifications in reading order (architectures, runs, then kinds): the
    sum in single precision, as the report adds, each float sum being the
    double sum of two floats rounded to a float."""
    want = {}
    for scope in [str(a) for a in exp.archs] + ["all"]:
        for a in exp.archs if scope == "all" else [int(scope)]:
            for r in exp.runs:
                for k in exp.kinds:
                    names = exp.names[(k, r)]
                    for b in exp.files.get((a, k, r), []):
                        if not 1 <= b[0] <= len(names):
                            continue
                        value = terms(b, exp.n)[0]
                        entry = want.setdefault((scope, b[1], names[b[0] - 1]), [0.0, 0, value])
                        entry[0] = f32(entry[0] + value)
                        entry[1] += 1
                        entry[2] = value if value < entry[2] else entry[2]
    rows = read_csv(os.path.join(html_dir, "images.csv"), IMAGES_HEADER, problems)
    got = {(r["scope"], int(r["class"]), r["image"]): r for r in rows}
    if sorted(got) != sorted(want):
        problems.append("%s images.csv rows %d, want %d" % (label, len(got), len(want)))
    for key in set(got) & set(want):
        total, count, least = want[key]
        row = got[key]
        if (f32(float(row["mean_true_value"])) != f32(total / count)
                or f32(float(row["min_true_value"])) != least):
            problems.append("%s images.csv %r: %s, %s; want %r, %r" % (
                label, key, row["mean_true_value"], row["min_true_value"], f32(total / count),
                least))


def spread(values):
    values = [v for v in values if v is not None]
    if len(values) < 2:
        return None
    m = sum(values) / len(values)
    return m, math.sqrt(sum((v - m) ** 2 for v in values) / (len(values) - 1)), len(values)


def check_overview(exp, page, calibrated, problems, label):
    """Each architecture's line: the pooled figures as the page rounds them,
    with mean and sd over the runs that have blocks; a reliability diagram
    with a dot per bin that has patterns, where calibration is defined."""
    percent = lambda v: "%.2f %%" % (100 * v)  # noqa: E731
    plain = lambda v: "%.4f" % v  # noqa: E731
    names = {"top2_accuracy": ("top-2", percent), "top3_accuracy": ("top-3", percent),
             "top5_accuracy": ("top-5", percent), "ece": ("ECE", plain), "mce": ("MCE", plain),
             "brier": ("Brier", plain), "log_loss": ("log loss", plain)}
    for k in exp.kinds:
        section = re.search(r'<h3 id="scores-%s">.*?</ul>' % k, page, re.S)
        if not section:
            problems.append("%s overview: no score section of %s" % (label, k))
            continue
        lines = re.findall(r"<li>Architecture (\d+): (.*?)</li>", section.group(0))
        if [int(a) for a, _ in lines] != exp.archs:
            problems.append("%s overview %s: lines of %r" % (label, k, [a for a, _ in lines]))
        for a, text in lines:
            a = int(a)
            blocks = exp.blocks(a, k)
            if not blocks:
                if text != "no patterns":
                    problems.append("%s overview %s %d: %r" % (label, k, a, text))
                continue
            pooled, _ = figures(blocks, exp.n)
            runs = [figures(exp.files[(a, k, r)], exp.n)[0] for r in exp.runs
                    if exp.files.get((a, k, r))]
            for column, (name, form) in names.items():
                if pooled[column] is None:
                    expected = None if column.startswith("top") else name + " n/a"
                else:
                    expected = name + " " + form(pooled[column])
                    over = spread([run[column] for run in runs])
                    if over:
                        expected += " <small>(%s &plusmn; %s over %d runs)</small>" % (
                            form(over[0]), form(over[1]), over[2])
                if expected is None:
                    if name + " " in text:
                        problems.append("%s overview %s %d shows %s" % (label, k, a, name))
                elif expected not in text:
                    problems.append("%s overview %s %d: %r lacks %r" % (label, k, a, text,
                                                                        expected))
            figure = re.search(r'aria-label="Architecture %d, %s: reliability diagram">(.*?)</svg>'
                               % (a, k), page, re.S)
            if (figure is not None) != ((a, k) in calibrated):
                problems.append("%s overview %s %d: diagram %s" % (label, k, a, figure is not None))
            elif figure:
                dots = len(re.findall(r"<circle ", figure.group(1)))
                if dots != sum(1 for c in calibrated[(a, k)] if c[0]):
                    problems.append("%s overview %s %d: %d dots" % (label, k, a, dots))


def check_most_confused(exp, page, problems, label):
    """Per held-out kind, the 20 pairs most often confused over all
    architectures (output a class other than the target), most first and
    equal ones in the order of the pair, with every architecture's count."""
    for k in [k for k in exp.kinds if k != "train"]:
        pairs = {}
        for a in exp.archs:
            for b in exp.blocks(a, k):
                if b[2] >= 0 and b[2] != b[1]:
                    counts = pairs.setdefault((b[1], b[2]), {x: 0 for x in exp.archs})
                    counts[a] += 1
        want = sorted(pairs.items(), key=lambda item: (-sum(item[1].values()), item[0]))[:20]
        want = [(t, o, sum(c.values()), [c[a] for a in exp.archs]) for (t, o), c in want]
        table = re.search(r'<table class="sortable" id="confused-pairs-%s">(.*?)</table>' % k,
                          page, re.S)
        got = []
        if table:
            for row in re.findall(r"<tr><td (.*?)</tr>", table.group(1)):
                values = [int(v) for v in re.findall(r'data-value="(\d+)"', row)]
                links = re.findall(r'<a class="count" href="([^"]*)">(\d+)</a>', row)
                got.append((values[0], values[1], values[2], values[3:]))
                hrefs = [html.unescape(h) for h, _ in links]
                expected = ["explore.html#view=patterns&arch=all&kind=%s&target=%d&output=%d"
                            % (k, values[0], values[1])] + [
                    "explore.html#view=patterns&arch=%d&kind=%s&target=%d&output=%d"
                    % (a, k, values[0], values[1]) for a in exp.archs]
                if hrefs != expected:
                    problems.append("%s most confused %s links %r" % (label, k, hrefs))
        if got != want:
            problems.append("%s most confused %s: %r, want %r" % (label, k, got[:3], want[:3]))


def check_with_sklearn(exp, html_dir, calibrated, problems, label):
    """scikit-learn on the same held values, where none of a row's values tie."""
    if calibration_curve is None:
        return 0
    rows = read_csv(os.path.join(html_dir, "architectures.csv"), ARCHS_HEADER, problems)
    got = {(int(r["architecture"]), r["kind"]): r for r in rows}
    compared = 0
    for a in exp.archs:
        for k in exp.kinds:
            blocks = exp.blocks(a, k)
            if not blocks or any(len(b[4]) != exp.n or len(set(b[4])) != exp.n for b in blocks):
                continue
            row = got[(a, k)]
            truth = [b[1] for b in blocks]
            scores = numpy.array([b[4] for b in blocks], dtype=numpy.float64)
            for top in TOP_KS:
                if exp.n > top and all(b[2] >= 0 for b in blocks):
                    theirs = top_k_accuracy_score(truth, scores, k=top, labels=list(range(exp.n)))
                    if not close(number(row["top%d_accuracy" % top]), theirs):
                        problems.append("%s %r top-%d %s, scikit-learn %r" % (
                            label, (a, k), top, row["top%d_accuracy" % top], theirs))
                    compared += 1
            if (a, k) in calibrated and all(b[2] >= 0 for b in blocks):
                correct = [int(b[2] == b[1]) for b in blocks]
                if 0 < sum(correct) < len(correct):
                    prob_true, prob_pred = calibration_curve(correct, [b[3] for b in blocks],
                                                             n_bins=BINS, strategy="uniform")
                    cells = [c for c in calibrated[(a, k)] if c[0]]
                    ours = [(c[1] / c[0], c[2] / c[0]) for c in cells]
                    if len(ours) != len(prob_true) or not all(
                            close(t, x) and close(p, y)
                            for (x, y), t, p in zip(ours, prob_true, prob_pred)):
                        problems.append("%s %r calibration_curve %r %r, ours %r" % (
                            label, (a, k), list(prob_true), list(prob_pred), ours))
                    compared += 1
            if row["log_loss"] and numpy.all((scores >= 1e-15) & (scores <= 1 - 1e-15)):
                theirs = log_loss(truth, scores, labels=list(range(exp.n)))
                # scikit-learn divides each row by its sum, 1 within a float's step.
                if not close(float(row["log_loss"]), theirs, 1e-6):
                    problems.append("%s %r log loss %s, scikit-learn %r" % (label, (a, k),
                                                                            row["log_loss"], theirs))
                compared += 1
    return compared


def check_report(work, args, program, problems, label):
    run = subprocess.run(program + args, cwd=work, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE)
    if run.returncode != 0:
        problems.append("%s: status %d, %r" % (label, run.returncode, run.stderr[:300]))
        return 0
    exp = Experiment(work, int(args[0]), int(args[1]), int(args[2]), [int(f) for f in args[5:8]])
    html_dir = os.path.join(work, "html")
    calibrated = check_figure_files(exp, html_dir, problems, label)
    check_images(exp, html_dir, problems, label)
    with open(os.path.join(html_dir, "index.html"), encoding="utf-8") as f:
        page = f.read()
    check_overview(exp, page, calibrated, problems, label)
    check_most_confused(exp, page, problems, label)
    return check_with_sklearn(exp, html_dir, calibrated, problems, label)


STYLES = ["softmax", "votes", "logistic", "tanh", "beyond"]


def scored_line(rng, style, n, intended):
    """An output line of the style naming `intended` most of the time."""
    if style == "softmax":
        weights = rng.sample(range(1, 5000), n)
        weights.sort()
        top = weights.pop()
        weights.insert(intended, top)
        values = [w * 100000 // sum(weights) for w in weights]
        values[intended] += 100000 - sum(values)
        return " ".join("%.5f" % (v / 100000) for v in values)
    if style == "votes":
        votes = [0] * n
        for _ in range(10):
            votes[intended if rng.random() < 0.5 else rng.randrange(n)] += 1
        return " ".join("0" if v == 0 else "1" if v == 10 else "0.%d" % v for v in votes)
    if style == "logistic" and rng.random() < 0.05:
        return " ".join("0" for _ in range(n))  # no winner
    low, high = {"logistic": (0.0, 0.6), "tanh": (-0.99, 0.5), "beyond": (0.0, 0.6)}[style]
    values = ["%.5f" % rng.uniform(low, high) for _ in range(n)]
    values[intended] = "%.5f" % (rng.uniform(1.0, 1.5) if style == "beyond" and rng.random() < 0.2
                                 else rng.uniform(0.6, 0.99))
    return " ".join(values)


def generate(rng, work):
    """An experiment whose architectures each give values of one style;
    returns reportgen's arguments."""
    n = rng.randint(2, 12)
    first, archs, runs = rng.randint(1, 3), rng.randint(1, 3), rng.randint(1, 3)
    flags = [rng.choice([0, 1]) for _ in KINDS]
    if not any(flags):
        flags[1] = 1
    pool = ["img_%03d.png" % i for i in range(rng.randint(20, 50))]
    truth = {name: rng.randrange(n) for name in pool}
    style = {a: rng.choice(STYLES) for a in range(first, first + archs)}
    write(os.path.join(work, "pat", "train0.pat"), pattern_file(pool[:1], n, [0]))
    for run in range(1, runs + 1):
        for kind in KINDS:
            names = rng.sample(pool, rng.randint(5, len(pool)))
            write(os.path.join(work, "pat", "%s%d.pat" % (kind, run)),
                  pattern_file(names, n, [truth[x] for x in names]))
            for arch in range(first, first + archs):
                if rng.random() < 0.1:
                    continue  # no result file
                blocks = []
                for number, name in enumerate(names, 1):
                    intended = truth[name] if rng.random() < 0.7 else rng.randrange(n)
                    blocks.append((number, truth[name], intended,
                                   scored_line(rng, style[arch], n, intended)))
                write(os.path.join(work, "res", "%s%d_%d.res" % (kind, arch, run)),
                      result_file(blocks, n))
    return [str(runs), str(first), str(first + archs - 1), URL, "All"] + [str(f) for f in flags]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--example", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--seeds", type=int, default=16)
    opts = ap.parse_args()
    program = [c for c in opts.emulator.split(";") if c] + [os.path.abspath(opts.program)]
    problems = []
    scratch = tempfile.mkdtemp(prefix="scores-")
    example = os.path.join(scratch, "example")
    os.makedirs(example)
    for folder in ("pat", "res"):
        shutil.copytree(os.path.join(opts.example, folder), os.path.join(example, folder))
    compared = check_report(example, ["3", "3", "5", "u/", "20", "1", "1", "1"], program, problems,
                            "example")
    for seed in range(1, opts.seeds + 1):
        work = os.path.join(scratch, "seed%d" % seed)
        args = generate(random.Random(seed), work)
        compared += check_report(work, args, program, problems,
                                 "seed %d (reportgen %s)" % (seed, " ".join(args)))
    for p in problems:
        print(p)
    if calibration_curve is None:
        print("scikit-learn does not import here: its comparison was skipped")
    else:
        print("%d figures compared with scikit-learn" % compared)
    print("example and %d seeds, %d problems" % (opts.seeds, len(problems)))
    if not problems:
        shutil.rmtree(scratch)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
