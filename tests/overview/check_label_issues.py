#!/usr/bin/env python3
"""Runs reportgen on a copy of the bundled digits example and on experiments
generated here, and finds the possibly mislabelled images again from the
result and pattern files alone, with its own confident learning (Northcutt,
Jiang and Chuang, 2021, as cleanlab's find_label_issues with
filter_by="prune_by_noise_rate" and return_indices_ranked_by=
"self_confidence" documents it, with the tie rules of reportgen(1)):

  * per architecture, every image (a link under one target class) of the
    held-out kinds (test, vali) gets the mean of its classifications'
    normalised vectors (each value divided by the sum of the first n, the
    values at even and at odd places summed apart; a list with a value below
    0, a sum of 0 or fewer than n values is left out and counted); all
    together the mean of the architectures' means; every sum in single
    precision in reading order, as the report adds;
  * per class the threshold (the mean score of the class over its images,
    at least 2e-6), the confident joint (the highest scored of the classes
    at or above their threshold, the first of equal ones; every class at
    least once for itself), calibrated to the class counts and rounded
    keeping each row's total, the prune counts (each given class keeps at
    least one image), the images of the largest margins flagged (the earlier
    row of equal ones), unflagged where the highest score is the given
    class, ranked by self-confidence (the earlier row of equal ones), with
    the first highest scored class as the suggestion;

and compares the flagged set, the ranks, the suggestions, self-confidence
and normalised margin with html/label_issues.csv, and the overview's section
"Possibly mislabelled" (its counts, count links, pairs and top images) with
the same.

One generated experiment flips 5 % of its labels on purpose, with models
that name the true class 90 % of the time; at least 75 % of the flipped
images must be found in every scope. Others have repeated and left-out
classifications, an image under two classes, zero sums and values below 0,
one-hot architectures (the section then says confident learning needs the
models' scores) and no held-out kind at all.

usage: check_label_issues.py --program REPORTGEN --example DIR [--emulator CMD] [--seeds N]
"""
import argparse
import html
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the source tree stays as it is
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_example import read_csv  # noqa: E402
from check_generated import KINDS, URL, pattern_file, result_file, write  # noqa: E402

HEADER = ["scope", "image", "link", "class", "class_name", "suggested_class", "suggested_name",
          "self_confidence", "normalized_margin", "rank", "scope_name"]
LOWEST_THRESHOLD = 2e-6
SHOWN = 20
FLOAT_MAX = 3.4028234663852886e38


def f32(x):
    import struct
    if abs(x) > FLOAT_MAX:
        half_step = 2.0 ** 127 * (2 - 2.0 ** -24)
        return math.copysign(math.inf if abs(x) >= half_step else FLOAT_MAX, x)
    return struct.unpack("f", struct.pack("f", x))[0]


NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")


def held(line):
    """The values of a list as reportgen holds them: each token's number
    (0 for one that is none) rounded to a float."""
    values = []
    for token in re.split(r"[ \t]+", line.strip(" \t")):
        if token:
            m = NUMBER.match(token)
            values.append(f32(float(m.group(0)) if m else 0.0))
    return values


def target_of(values):
    best, position = 0.0, -1
    for k, v in enumerate(values):
        if v > best:
            best, position = v, k
    return position


def pattern_names(path):
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8", errors="replace") as f:
        return re.findall(r'# Patron de entrada [^"]*"([^"]*)"', f.read())


def result_blocks(path, n):
    """(pattern number, target, held values) of each block with a target
    class of a result file whose lists stand on one line each."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="latin-1") as f:
        lines = [line.rstrip("\r") for line in f.read().split("\n")]
    blocks = []
    for i, line in enumerate(lines):
        if not line.startswith("#") or i + 2 >= len(lines):
            continue
        target = target_of(held(lines[i + 1]))
        if 0 <= target < n:
            blocks.append((int(re.match(r"#(\d+)", line).group(1)), target, held(lines[i + 2])))
    return blocks


def normalised(values, n):
    """The vector of a block, or None: n values or more, none of the first n
    below 0, their sum (even and odd places apart) above 0 and finite."""
    first = values[:n]
    if len(first) < n or any(v < 0 for v in first):
        return None
    even = odd = 0.0  # each in order, then the two
    for k, v in enumerate(first):
        if k % 2:
            odd += v
        else:
            even += v
    total = even + odd
    if not total > 0 or math.isinf(total):
        return None
    return [f32(v / total) for v in first]


def link_of(url, name):
    if ":" in name:
        name = name.split(":", 1)[1]
    return url + name.replace("\\", "/").replace(" ", "")


class Scope:
    """An image x class matrix: rows by (link, target) in the order they
    first come, float sums, then means."""

    def __init__(self):
        self.rows, self.sums, self.counts = {}, [], []
        self.keys = []
        self.added = 0
        self.one_hot = True

    def add(self, key, vector):
        row = self.rows.get(key)
        if row is None:
            row = self.rows[key] = len(self.keys)
            self.keys.append(key)
            self.sums.append([0.0] * len(vector))
            self.counts.append(0)
        self.sums[row] = [f32(s + v) for s, v in zip(self.sums[row], vector)]
        self.counts[row] += 1
        self.added += 1
        self.one_hot = self.one_hot and sorted(vector) == [0.0] * (len(vector) - 1) + [1.0]

    def means(self):
        return [[f32(s / c) for s in sums] for sums, c in zip(self.sums, self.counts)]


def read_scopes(work, args):
    """The matrices of every architecture and of all together, the left-out
    counts, the first name of each link and the classes."""
    runs, first, last = int(args[0]), int(args[1]), int(args[2])
    url = args[3]
    kinds = [k for k, f in zip(KINDS, args[5:8]) if f == "1"]
    with open(os.path.join(work, "pat", "train0.pat"), encoding="latin-1") as f:
        n = int(re.search(r"No\. of output units\s*:\s*(\d+)", f.read()).group(1))
    first_name = {}
    scopes, left_out = {}, {}
    for a in range(first, last + 1):
        scope, out = Scope(), 0
        for r in range(1, runs + 1):
            for k in kinds:
                names = pattern_names(os.path.join(work, "pat", "%s%d.pat" % (k, r))) or []
                for name in names:
                    first_name.setdefault(link_of(url, name), name)
                if k == "train":
                    continue
                for number, target, values in result_blocks(
                        os.path.join(work, "res", "%s%d_%d.res" % (k, a, r)), n):
                    if not 1 <= number <= len(names):
                        continue
                    vector = normalised(values, n)
                    if vector is None:
                        out += 1
                    else:
                        scope.add((link_of(url, names[number - 1]), target), vector)
        scopes[str(a)], left_out[str(a)] = scope, out
    held_out = any(k != "train" for k in kinds)
    if last > first:
        together = Scope()
        together.one_hot = all(scopes[str(a)].one_hot for a in range(first, last + 1))
        for a in range(first, last + 1):
            scope = scopes[str(a)]
            for key, mean in zip(scope.keys, scope.means()):
                one_hot = together.one_hot
                together.add(key, mean)
                together.one_hot = one_hot
        scopes["all"] = together
        left_out["all"] = sum(left_out[str(a)] for a in range(first, last + 1))
    else:
        scopes["all"], left_out["all"] = scopes[str(first)], left_out[str(first)]
    return n, scopes, left_out, first_name, held_out


# ----------------------------------------------------------- the algorithm

def first_argmax(row):
    best = 0
    for k in range(1, len(row)):
        if row[k] > row[best]:
            best = k
    return best


def round_keeping_total(row):
    """Each to the nearest (halves to even), then the row's rounded total
    made up from the largest remainders up, or the smallest down, the lower
    class first among equal ones."""
    rounded = [round(v) for v in row]
    total = 0.0
    for v in row:
        total += v
    wanted = round(total)
    step = 1 if wanted > sum(rounded) else -1
    remainder = [v - r for v, r in zip(row, rounded)]
    order = sorted(range(len(row)), key=lambda k: (-remainder[k] if step > 0 else remainder[k], k))
    i = 0
    while sum(rounded) != wanted:
        rounded[order[i % len(row)]] += step
        i += 1
    return rounded


def confident_learning(p, labels, n):
    """The flagged rows in rank order: (row, suggested class)."""
    rows = len(labels)
    counts, sums = [0] * n, [0.0] * n
    for row, y in zip(p, labels):
        sums[y] += row[y]
        counts[y] += 1
    t = [max(sums[k] / counts[k], LOWEST_THRESHOLD) if counts[k] else math.inf for k in range(n)]
    joint = [[0] * n for _ in range(n)]
    for row, y in zip(p, labels):
        confident = [j for j in range(n) if row[j] >= t[j]]
        if confident:
            guess = min(confident, key=lambda j: (-row[j], j))
            joint[y][guess] += 1
    for k in range(n):
        joint[k][k] = max(joint[k][k], 1)
    scaled, total = [], 0.0
    for k in range(n):
        row_sum = sum(joint[k])
        scaled.append([joint[k][j] / row_sum * counts[k] for j in range(n)])
        for v in scaled[k]:
            total += v
    if total > 0:
        scaled = [[v / total * rows for v in row] for row in scaled]
    calibrated = [round_keeping_total(row) for row in scaled]
    prune = [[0] * n for _ in range(n)]  # [true][given]
    for k in range(n):
        own = calibrated[k][k]
        raised = max(own, 1)
        not_zero = sum(1 for v in calibrated[k] if v != 0)
        share = (raised - own) / max(not_zero - 1.0, 1.0)
        for j in range(n):
            prune[j][k] = raised if j == k else int(max(calibrated[k][j] - share, 0.0))
    flagged = set()
    for k in range(n):
        own = [r for r in range(rows) if labels[r] == k]
        if len(own) <= 1:
            continue
        for j in range(n):
            if j == k or prune[j][k] <= 0:
                continue
            ordered = sorted(own, key=lambda r: (-(p[r][j] - p[r][k]), r))
            flagged.update(ordered[:prune[j][k]])
    kept = [r for r in sorted(flagged) if first_argmax(p[r]) != labels[r]]
    kept.sort(key=lambda r: p[r][labels[r]])  # stable: equal ones in row order
    return [(r, first_argmax(p[r])) for r in kept]


def expected_issues(scope, n):
    """[(link, given, suggested, self-confidence, normalised margin)]."""
    p = scope.means()
    labels = [target for _, target in scope.keys]
    out = []
    for row, suggested in confident_learning(p, labels, n):
        given = labels[row]
        other = max(v for k, v in enumerate(p[row]) if k != given)
        out.append((scope.keys[row][0], given, suggested, p[row][given],
                    (p[row][given] - other + 1) / 2))
    return out


def state_of(scope, held_out):
    if not held_out:
        return "no held-out"
    if scope.added == 0:
        return "no scores"
    if scope.one_hot:
        return "one-hot"
    return "found"


# ----------------------------------------------------------- the checks

def check_csv(html_dir, scopes, states, wanted, first_name, names, arch_names, problems, label):
    rows = read_csv(os.path.join(html_dir, "label_issues.csv"), HEADER, problems)
    got = {}
    for row in rows:
        got.setdefault(row["scope"], []).append(row)
    order = [s for s in scopes if states[s] == "found" and wanted[s]]
    if [s for s in got] != order:
        problems.append("%s label_issues.csv scopes %r, want %r" % (label, list(got), order))
    for scope in order:
        mine = wanted[scope]
        theirs = got.get(scope, [])
        if len(theirs) != len(mine):
            problems.append("%s label_issues.csv %s: %d rows, want %d" % (label, scope,
                                                                         len(theirs), len(mine)))
        for rank, (row, want) in enumerate(zip(theirs, mine), 1):
            link, given, suggested, confidence, margin = want
            expected = {"scope": scope, "image": first_name[link], "link": link,
                        "class": str(given), "class_name": names[given],
                        "suggested_class": str(suggested), "suggested_name": names[suggested],
                        "rank": str(rank), "scope_name": arch_names.get(scope, "")}
            wrong = [c for c, v in expected.items() if row[c] != v]
            if f32(float(row["self_confidence"])) != confidence:
                wrong.append("self_confidence")
            if float(row["normalized_margin"]) != margin:
                wrong.append("normalized_margin")
            if wrong:
                problems.append("%s label_issues.csv %s rank %d: %r in %r, want %r" % (
                    label, scope, rank, wrong, row, want))
                break
    return sum(len(v) for v in got.values())


def title_of(scope, arch_names):
    if scope == "all":
        return "All architectures together"
    name = arch_names.get(scope, "")
    return html.escape(scope + " " + name, quote=True) if name else "Architecture " + scope


def href(scope, given=None, suggested=None):
    out = "explore.html#view=issues" + ("" if scope == "all" else "&arch=" + scope)
    if given is not None:
        out += "&class=%d&suggested=%d" % (given, suggested)
    return out


def class_label(names, k):
    return html.escape("%d %s" % (k, names[k]) if names[k] else "class %d" % k, quote=True)


def check_overview(page, scopes, states, wanted, sizes, left_out, first_name, names, arch_names,
                   problems, label):
    """Each scope's paragraph, pairs and top images, or its reason."""
    start = page.find('<h2 id="label-issues">Possibly mislabelled</h2>')
    if start < 0:
        problems.append("%s overview: no section Possibly mislabelled" % label)
        return
    section = page[start:page.find("<h2", start + 4)]
    shown = [s for s in scopes if s != "all" or len(scopes) > 2]
    if all(states[s] == "no held-out" for s in scopes):
        if "No held-out file kind" not in section or "<h3" in section:
            problems.append("%s overview: no held-out kind not said alone" % label)
        return
    for scope in shown:
        part = re.search(r'<h3 id="label-issues-%s">(.*?)</h3>(.*?)(?=<h3|$)' % scope, section,
                         re.S)
        if not part or part.group(1) != title_of(scope, arch_names):
            problems.append("%s overview: scope %s heading %r" % (label, scope,
                                                                 part and part.group(1)))
            continue
        text = part.group(2)
        note = "%d held-out classifications were left out" % left_out[scope]
        if (left_out[scope] > 0) != (note in text):
            problems.append("%s overview %s: left-out note, want %d" % (label, scope,
                                                                       left_out[scope]))
        if states[scope] == "one-hot":
            if "confident learning needs the models' scores" not in text or "<table" in text:
                problems.append("%s overview %s: the one-hot case not said alone" % (label, scope))
            continue
        if states[scope] != "found":
            if "<table" in text or "<a " in text:
                problems.append("%s overview %s (%s) shows a table" % (label, scope,
                                                                      states[scope]))
            continue
        mine = wanted[scope]
        lead = '<p><a class="count" href="%s">%d</a> of %d images flagged' % (
            html.escape(href(scope)), len(mine), sizes[scope])
        if lead not in text:
            problems.append("%s overview %s: lacks %r" % (label, scope, lead))
        pairs = {}
        for _, given, suggested, _, _ in mine:
            pairs[(given, suggested)] = pairs.get((given, suggested), 0) + 1
        want = sorted(pairs.items(), key=lambda item: (-item[1], item[0]))
        got = []
        table = re.search(r'<table class="sortable" id="label-issue-pairs-%s">(.*?)</table>'
                          % scope, text, re.S)
        for row in re.findall(r"<tr><td (.*?)</tr>", table.group(1) if table else ""):
            values = [int(v) for v in re.findall(r'data-value="(\d+)"', row)]
            link = re.search(r'<a class="count" href="([^"]*)">(\d+)</a>', row)
            got.append(((values[0], values[1]), values[2]))
            if (not link or html.unescape(link.group(1)) != href(scope, values[0], values[1])
                    or int(link.group(2)) != values[2]):
                problems.append("%s overview %s: pair link %r" % (label, scope, row))
        if bool(mine) != bool(table) or got != want:
            problems.append("%s overview %s pairs %r, want %r" % (label, scope, got[:3], want[:3]))
        top = re.search(r'<table id="label-issue-images-%s">(.*?)</table>' % scope, text, re.S)
        got = re.findall(r"<tr><td>(\d+)</td><td class=\"name\">(.*?)</td><td class=\"name\">"
                         r"(.*?)</td><td class=\"name\">(.*?)</td><td>(.*?)</td><td>(.*?)</td>"
                         r"</tr>", top.group(1) if top else "")
        want = [(str(rank), html.escape(first_name[link], quote=True), class_label(names, given),
                 class_label(names, suggested), "%.4f" % confidence, "%.4f" % margin)
                for rank, (link, given, suggested, confidence, margin) in
                enumerate(mine[:SHOWN], 1)]
        if got != want:
            problems.append("%s overview %s top images %r, want %r" % (label, scope, got[:2],
                                                                      want[:2]))


def class_names_of(work, n):
    path = os.path.join(work, "pat", "classes.txt")
    if not os.path.exists(path):
        return [""] * n
    with open(path, encoding="utf-8-sig") as f:
        lines = f.read().splitlines()
    return (lines + [""] * n)[:n]


def check_report(work, args, program, problems, label):
    """Runs the report; returns (flagged per scope by link and given class,
    rows of label_issues.csv)."""
    run = subprocess.run(program + args, cwd=work, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE)
    if run.returncode != 0:
        problems.append("%s: status %d, %r" % (label, run.returncode, run.stderr[:300]))
        return {}, 0
    if b"mislabelled" in run.stderr:
        problems.append("%s: the skip said on standard error below the bound" % label)
    n, scopes, left_out, first_name, held_out = read_scopes(work, args)
    states = {s: state_of(m, held_out) for s, m in scopes.items()}
    wanted = {s: expected_issues(m, n) if states[s] == "found" else [] for s, m in scopes.items()}
    sizes = {s: len(m.keys) for s, m in scopes.items()}
    names = class_names_of(work, n)
    html_dir = os.path.join(work, "html")
    rows = check_csv(html_dir, list(scopes), states, wanted, first_name, names, {"all": "all"},
                     problems, label)
    with open(os.path.join(html_dir, "index.html"), encoding="utf-8") as f:
        page = f.read()
    check_overview(page, list(scopes), states, wanted, sizes, left_out, first_name, names, {},
                   problems, label)
    return {s: {(w[0], w[1]) for w in v} for s, v in wanted.items()}, rows


# ----------------------------------------------------------- experiments

def softmax_line(rng, n, top_class, sharp=0.9):
    """Five-decimal values summing to 1 with `top_class` the largest."""
    weights = [rng.random() for _ in range(n)]
    weights[top_class] = max(weights) + rng.uniform(0.5, 6.0) * sharp
    total = sum(weights)
    codes = [int(w / total * 100000) for w in weights]
    codes[top_class] += 100000 - sum(codes)
    return " ".join("%.5f" % (c / 100000) for c in codes)


def flipped_experiment(rng, work, n=10, images=2000, runs=5, archs=3, flip=0.05, right=0.9):
    """A k-fold experiment (each image in one run's test file) whose labels
    are flipped for `flip` of the images, each architecture naming the true
    class for `right` of its classifications; returns the arguments and the
    flipped images by link and given class."""
    pool = ["img_%05d.png" % i for i in range(images)]
    truth = {name: rng.randrange(n) for name in pool}
    given = dict(truth)
    flipped = set()
    for name in rng.sample(pool, int(flip * images)):
        given[name] = rng.choice([k for k in range(n) if k != truth[name]])
        flipped.add((URL + name, given[name]))
    write(os.path.join(work, "pat", "train0.pat"), pattern_file(pool[:1], n, [0]))
    folds = [pool[r::runs] for r in range(runs)]
    for run in range(1, runs + 1):
        names = folds[run - 1]
        write(os.path.join(work, "pat", "test%d.pat" % run),
              pattern_file(names, n, [given[x] for x in names]))
        for arch in range(1, archs + 1):
            blocks = []
            for number, name in enumerate(names, 1):
                said = truth[name] if rng.random() < right else rng.randrange(n)
                blocks.append((number, given[name], said, softmax_line(rng, n, said)))
            write(os.path.join(work, "res", "test%d_%d.res" % (arch, run)), result_file(blocks, n))
    return [str(runs), "1", str(archs), URL, "20", "0", "1", "0"], flipped


def corner_line(rng, n, style, said):
    if style == "onehot":
        return " ".join("1" if k == said else "0" for k in range(n))
    roll = rng.random()
    if roll < 0.05:
        return " ".join("0" for _ in range(n))  # a sum of 0: left out
    if roll < 0.08:
        values = softmax_line(rng, n, said).split()
        values[rng.randrange(n)] = "-0.25"  # a value below 0: left out
        return " ".join(values)
    if roll < 0.1:
        return " ".join(softmax_line(rng, n, said).split()[:n - 1])  # short: left out
    if style == "ties":
        # Tenths: equal scores, equal thresholds and equal margins.
        votes = [0] * n
        for _ in range(10):
            votes[said if rng.random() < 0.6 else rng.randrange(n)] += 1
        return " ".join("%.1f" % (v / 10) for v in votes)
    if style == "sigmoid":  # values that do not sum to 1
        values = ["%.5f" % rng.uniform(0, 0.5) for _ in range(n)]
        values[said] = "%.5f" % rng.uniform(0.5, 0.99)
        return " ".join(values)
    return softmax_line(rng, n, said, rng.choice([0.2, 0.9]))


def corner_experiment(rng, work):
    """Repeated and left-out classifications, images under two classes,
    left-out lists, tied tenths, one-hot architectures, classes never given
    and now and then no held-out kind; returns the arguments."""
    n = rng.randint(2, 8)
    first, archs, runs = rng.randint(1, 3), rng.randint(1, 3), rng.randint(1, 3)
    flags = [rng.choice([0, 1]) for _ in KINDS]
    if not any(flags):
        flags[0] = 1
    pool = ["dir\\img %02d.png" % i for i in range(rng.randint(6, 60))]
    used = rng.sample(range(n), rng.randint(1, n))
    truth = {name: rng.choice(used) for name in pool}
    style = {a: rng.choice(["soft", "ties", "sigmoid", "onehot"]) for a in range(first, first + archs)}
    write(os.path.join(work, "pat", "train0.pat"), pattern_file(pool[:1], n, [0]))
    for run in range(1, runs + 1):
        for kind in KINDS:
            names = [rng.choice(pool) for _ in range(rng.randint(3, len(pool)))]
            targets = [truth[x] if rng.random() < 0.9 else rng.randrange(n) for x in names]
            write(os.path.join(work, "pat", "%s%d.pat" % (kind, run)),
                  pattern_file(names, n, targets))
            for arch in range(first, first + archs):
                if rng.random() < 0.1:
                    continue  # no result file
                blocks = []
                for number, target in enumerate(targets, 1):
                    if rng.random() < 0.05:
                        continue  # a pattern left out
                    said = target if rng.random() < 0.6 else rng.randrange(n)
                    blocks.append((number, target, said, corner_line(rng, n, style[arch], said)))
                if rng.random() < 0.2:
                    blocks.append((len(targets) + 1, 0, 0, corner_line(rng, n, "soft", 0)))
                write(os.path.join(work, "res", "%s%d_%d.res" % (kind, arch, run)),
                      result_file(blocks, n))
    return [str(runs), str(first), str(first + archs - 1), "file:///x/", "20"] + [str(f) for f in
                                                                                flags]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--example", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--seeds", type=int, default=40)
    opts = ap.parse_args()
    program = [c for c in opts.emulator.split(";") if c] + [os.path.abspath(opts.program)]
    problems = []
    scratch = tempfile.mkdtemp(prefix="label-issues-")
    example = os.path.join(scratch, "example")
    os.makedirs(example)
    for folder in ("pat", "res"):
        shutil.copytree(os.path.join(opts.example, folder), os.path.join(example, folder))
    found, rows = check_report(example, ["3", "3", "5", "u/", "20", "1", "1", "1"], program,
                               problems, "example")
    if not rows:
        problems.append("example: nothing flagged")
    work = os.path.join(scratch, "flipped")
    args, flipped = flipped_experiment(random.Random(35), work)
    found, _ = check_report(work, args, program, problems, "flipped")
    for scope, flagged in sorted(found.items()):
        share = len(flagged & flipped) / len(flipped)
        print("flipped: %s finds %.1f %% of the %d flipped images, flags %d" % (
            scope, 100 * share, len(flipped), len(flagged)))
        if share < 0.75:
            problems.append("flipped: %s finds %.1f %% of the flipped images" % (scope,
                                                                                100 * share))
    flagged_rows = 0
    for seed in range(1, opts.seeds + 1):
        work = os.path.join(scratch, "seed%d" % seed)
        args = corner_experiment(random.Random(seed), work)
        _, count = check_report(work, args, program, problems,
                                "seed %d (reportgen %s)" % (seed, " ".join(args)))
        flagged_rows += count
    if flagged_rows == 0:
        problems.append("the generated experiments flag nothing: their corners are not reached")
    for p in problems:
        print(p)
    print("example, the flipped experiment and %d seeds (%d rows flagged), %d problems" % (
        opts.seeds, flagged_rows, len(problems)))
    if not problems:
        shutil.rmtree(scratch)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
