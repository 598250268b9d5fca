#!/usr/bin/env python3
"""Runs reportgen on experiments generated here at random, where every block's
true and predicted class is known before any file is written, and checks the
CSV files against counts made from that knowledge alone: runs.csv,
confusions.csv, architectures.csv (pooled rates, Wilson intervals, the spread
over runs, the best), comparisons.csv (pairs by run and pattern number,
repeated numbers paired in order, the exact test, Holm) and images.csv
(classifications and failures of every image, categories numbered in the
order their classes first appear, the class and its name, what its wrong
classifications were taken for most often and the mean and largest
winning value among them); the overview's
success per class and each architecture's confusion page (pairs, counts,
shares of the target class), where a block without a winner is wrong like
any other; one line on standard error per result file with such blocks,
with their count, and the note on names beyond the classes; and the
classic pages, which are the same bytes without the names file.

The experiments have what real ones have: missing result files, blocks
without a target class (not counted), blocks with no winner (wrong), blocks
left out and pattern numbers written twice in a result file, classes that
never occur, one to four architectures, one to three runs, file kinds left
out of the report, and pat/classes.txt missing, naming every class, some
of them (empty lines, a short file) or more than there are. Output values
carry the simulator's five decimals, and some lists tie at their largest
value, in one spelling or in two that round to the same float: the winner
and its value are worked out here with the float rule (the best value so
far held in single precision).

usage: check_generated.py --program REPORTGEN [--emulator CMD] [--seeds N]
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
from check_example import (FIGURES, as_float, cells, decode_with_value, holm, mcnemar, pair,  # noqa: E402
                           read_csv, wilson)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import run_case  # noqa: E402  (the file tree and the date mask)

KINDS = ["train", "test", "vali"]
URL = "http://pics.example/"


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("latin-1"))


def one_hot(classes, k, high="1", low="0"):
    return " ".join(high if i == k else low for i in range(classes))


def pattern_file(names, classes, targets):
    lines = ["SNNS pattern definition file V3.2", "generated at Mon Mar  4 10:00:00 2024", "", "",
             "No. of patterns : %d" % len(names), "No. of input units : 1",
             "No. of output units : %d" % classes, ""]
    for i, (name, target) in enumerate(zip(names, targets), 1):
        lines += ['# Patron de entrada %d, Imagen:"%s"' % (i, name), "0.5",
                  "# Patron de salida %d:" % i, one_hot(classes, target)]
    return lines


def result_file(blocks, classes):
    """blocks: [(number, target or -1, output or -1[, output line])]; without
    its own line an output is 0.9 among 0.1s."""
    lines = ["SNNS result file V1.4-3D", "generated at Mon Mar  4 11:00:00 2024", "",
             "No. of patterns     : %d" % len(blocks), "teaching output included"]
    for block in blocks:
        number, target, output = block[:3]
        values = block[3] if len(block) > 3 else (
            one_hot(classes, output, "0.9", "0.1") if output >= 0 else one_hot(classes, -1))
        lines += ["#%d.1" % number, one_hot(classes, target), values]
    return lines + [""]


# How a list's largest value is written a second time, for a tie.
TIE_SPELLINGS = [lambda text: text, lambda text: text + "0", lambda text: text + "0000001"]


def output_line(rng, classes, intended):
    """The output values of a block meant to name `intended` (-1: none above
    0); a tie at the largest value now and then, which the float rule may
    give to the later position."""
    if intended < 0:
        return " ".join(rng.choice(["0", "-0.25", "0"]) for _ in range(classes))
    top = rng.randint(30000, 99999)
    values = ["%.5f" % (rng.randint(0, top - 1) / 100000) for _ in range(classes)]
    values[intended] = "%.5f" % (top / 100000)
    if rng.random() < 0.25:
        other = rng.randrange(classes)
        if other != intended:
            values[other] = rng.choice(TIE_SPELLINGS)(values[intended])
    return " ".join(values)


NAME_WORDS = ["cat", "dog", "sports car", "ch\u00e2teau", "a, b", 'say "hi"', "\u732b", "bus",
              "tree", "x"]


def class_names(rng, classes, work):
    """Writes pat/classes.txt, or none; returns the name of every class ("" for
    none) and how many names lie beyond the classes."""
    mode = rng.choice(["none", "all", "some", "more"])
    if mode == "none":
        return [""] * classes, 0
    count = {"all": classes, "some": rng.randint(0, classes - 1), "more": classes + rng.randint(1, 3)}[mode]
    lines = [rng.choice(NAME_WORDS) + str(i) if rng.random() > 0.2 else "" for i in range(count)]
    if mode == "more":
        lines[classes] = "beyond"  # at least one name beyond the classes
    end = rng.choice(["\n", "\r\n"])
    with open(os.path.join(work, "pat", "classes.txt"), "wb") as f:
        f.write((("\ufeff" if rng.random() < 0.3 else "") + end.join(lines)).encode("utf-8"))
    names = (lines + [""] * classes)[:classes]
    return names, sum(1 for name in lines[classes:] if name)


def generate(rng, work):
    """Writes an experiment; returns what it is and every block's classes."""
    classes = rng.randint(2, 10)
    used = rng.sample(range(classes), rng.randint(2, classes))  # some classes never occur
    first, archs, runs = rng.randint(1, 4), rng.randint(1, 4), rng.randint(1, 3)
    flags = [rng.choice([0, 1]) for _ in KINDS]
    if not any(flags):
        flags[0] = 1
    pool = ["set%d/img_%03d.png" % (i % 3, i) for i in range(rng.randint(20, 60))]
    truth = {name: rng.choice(used) for name in pool}
    skill = {a: rng.uniform(0.5, 0.95) for a in range(first, first + archs)}
    write(os.path.join(work, "pat", "train0.pat"), pattern_file(pool[:1], classes, [0]))
    labels, extra = class_names(rng, classes, work)
    files = {}  # (arch, kind, run) -> [(number, image, target, output)]
    for run in range(1, runs + 1):
        for kind in KINDS:
            names = rng.sample(pool, rng.randint(5, len(pool)))
            write(os.path.join(work, "pat", "%s%d.pat" % (kind, run)),
                  pattern_file(names, classes, [truth[n] for n in names]))
            for arch in range(first, first + archs):
                if rng.random() < 0.1:
                    continue  # no result file
                blocks, lines = [], []
                for number, name in enumerate(names, 1):
                    if rng.random() < 0.04:
                        continue  # a block left out
                    for _ in range(2 if rng.random() < 0.04 else 1):  # a number written twice
                        target = truth[name] if rng.random() > 0.04 else -1
                        roll = rng.random()
                        if roll < 0.05:
                            intended = -1
                        elif roll < 0.05 + skill[arch]:
                            intended = truth[name]
                        else:
                            intended = rng.randrange(classes)
                        line = output_line(rng, classes, intended)
                        output, value = decode_with_value(line)
                        blocks.append((number, name, target, output, value))
                        lines.append(line)
                write(os.path.join(work, "res", "%s%d_%d.res" % (kind, arch, run)),
                      result_file([(b[0], b[2], b[3], line) for b, line in zip(blocks, lines)],
                                  classes))
                files[(arch, kind, run)] = blocks
    return {"first": first, "last": first + archs - 1, "runs": runs, "flags": flags,
            "files": files, "classes": classes, "names": labels, "extra_names": extra}


def name_of(exp, c):
    """The name of class c as classes.txt gives it; "" for none, as for no
    winner (-1)."""
    names = exp.get("names", [])
    return names[c] if 0 <= c < len(names) else ""


def counted(blocks):
    """The blocks the report counts: those with a target class."""
    return [b for b in blocks if b[2] >= 0]


def value_of(block):
    """A block's winning value; blocks made without their own values have
    0.9 among 0.1s (see result_file)."""
    if len(block) > 4:
        return block[4]
    return as_float(0.9) if block[3] >= 0 else 0.0


def expectations(exp):
    archs = list(range(exp["first"], exp["last"] + 1))
    kinds = [k for k, f in zip(KINDS, exp["flags"]) if f]
    runs = list(range(1, exp["runs"] + 1))
    files = exp["files"]
    want = {"runs": {}, "confusions": {}, "architectures": {}, "comparisons": {}, "images": {}}
    for a in archs:
        for k in kinds:
            rates = []
            total = wrong_total = 0
            for r in runs:
                blocks = counted(files.get((a, k, r), []))
                wrong = sum(1 for b in blocks if b[3] != b[2])
                none = sum(1 for b in blocks if b[3] < 0)
                want["runs"][(a, k, r)] = (len(blocks), wrong, none,
                                           wrong / len(blocks) if blocks else None)
                for b in blocks:
                    key = (a, k, r, b[2], b[3] if b[3] >= 0 else None, name_of(exp, b[2]),
                           name_of(exp, b[3]))
                    want["confusions"][key] = want["confusions"].get(key, 0) + 1
                if blocks:
                    rates.append(wrong / len(blocks))
                total += len(blocks)
                wrong_total += wrong
            mean = sum(rates) / len(rates) if rates else None
            sd = (math.sqrt(sum((x - mean) ** 2 for x in rates) / (len(rates) - 1))
                  if len(rates) > 1 else None)
            want["architectures"][(a, k)] = [total, wrong_total,
                                             wrong_total / total if total else None,
                                             wilson(wrong_total, total) if total else None,
                                             len(rates), mean, sd]
    for k in kinds:
        rated = [a for a in archs if want["architectures"][(a, k)][0] > 0]
        if not rated:
            continue
        best = min(rated, key=lambda a: (want["architectures"][(a, k)][2], a))
        for a in archs:
            want["architectures"][(a, k)].append(1 if a == best else 0)
        others = [a for a in rated if a != best]
        counts = {}
        for other in others:
            paired = b = c = 0
            for r in runs:
                def rights(a):
                    return [(b[0], b[3] == b[2]) for b in counted(files.get((a, k, r), []))]
                counts_r = pair(rights(best), rights(other))
                paired, b, c = paired + counts_r[0], b + counts_r[1], c + counts_r[2]
            counts[other] = (paired, b, c, mcnemar(b, c))
        for other, p_holm in zip(others, holm([counts[a][3] for a in others])):
            paired, b, c, p = counts[other]
            want["comparisons"][(k, other)] = (best, paired, b, c, p, p_holm,
                                               int(p_holm < 0.05 and b > c))
    # Images: per architecture and all together, every counted block of the
    # selected kinds, in reading order (run by run, the kinds in turn). A
    # wrong block with an output class adds to what the image was taken for
    # and to its wrong values; one without a winner to neither.
    for scope in [str(a) for a in archs] + ["all"]:
        order, tallies, taken, values = [], {}, {}, {}
        for a in (archs if scope == "all" else [int(scope)]):
            for r in runs:
                for k in kinds:
                    for block in counted(files.get((a, k, r), [])):
                        name, target, output = block[1], block[2], block[3]
                        if target not in order:
                            order.append(target)
                        key = (order.index(target) + 1, name)
                        entry = tallies.setdefault(key, [0, 0, target, name_of(exp, target)])
                        entry[0] += 1
                        entry[1] += output != target
                        if output >= 0 and output != target:
                            counts = taken.setdefault(key, {})
                            counts[output] = counts.get(output, 0) + 1
                            values.setdefault(key, []).append(value_of(block))
        images = {}
        for key, entry in tallies.items():
            counts = taken.get(key, {})
            most = max(counts.values()) if counts else 0
            mistaken = min(o for o, c in counts.items() if c == most) if counts else None
            wrong_values = values.get(key, [])
            images[key] = (tuple(entry), (mistaken, most,
                                          sum(wrong_values) / len(wrong_values) if wrong_values
                                          else None,
                                          max(wrong_values) if wrong_values else None))
        want["images"][scope] = images
    return want


def close(x, y):
    if x is None or y is None:
        return x is y
    return abs(x - y) <= 1e-12 * max(1.0, abs(y))


def close_float(x, y):
    """Equal to single precision: a mean of floats, summed in any order and
    written as a float."""
    if x is None or y is None:
        return x is y
    return abs(x - y) <= 1e-6 * abs(y)


def number(text):
    return float(text) if text != "" else None


def check(exp, html_dir, problems, label):
    want = expectations(exp)
    rows = read_csv(os.path.join(html_dir, "runs.csv"),
                    ["architecture", "kind", "run", "patterns", "wrong", "no_winner", "error_rate"]
                    + FIGURES, problems)
    got = {(int(r["architecture"]), r["kind"], int(r["run"])):
           (int(r["patterns"]), int(r["wrong"]), int(r["no_winner"]), number(r["error_rate"]))
           for r in rows}
    if len(rows) != len(got) or got.keys() != want["runs"].keys():
        problems.append("%s runs.csv rows %r, want %r" % (label, sorted(got), sorted(want["runs"])))
    for key in got.keys() & want["runs"].keys():
        g, w = got[key], want["runs"][key]
        if g[:3] != w[:3] or not close(g[3], w[3]):
            problems.append("%s runs.csv %r: %r, want %r" % (label, key, g, w))

    rows = read_csv(os.path.join(html_dir, "confusions.csv"),
                    ["architecture", "kind", "run", "target_class", "output_class", "count",
                     "target_name", "output_name"], problems)
    got = {(int(r["architecture"]), r["kind"], int(r["run"]), int(r["target_class"]),
            int(r["output_class"]) if r["output_class"] else None, r["target_name"],
            r["output_name"]): int(r["count"]) for r in rows}
    if got != want["confusions"]:
        problems.append("%s confusions.csv: %d cells, want %d; first difference %r" % (
            label, len(got), len(want["confusions"]),
            sorted(set(got.items()) ^ set(want["confusions"].items()), key=repr)[:2]))

    rows = read_csv(os.path.join(html_dir, "architectures.csv"),
                    ["architecture", "kind", "patterns", "wrong", "error_rate", "ci95_low",
                     "ci95_high", "runs_with_patterns", "mean_run_error_rate", "sd_run_error_rate",
                     "best"] + FIGURES, problems)
    got = {(int(r["architecture"]), r["kind"]): r for r in rows}
    if got.keys() != want["architectures"].keys():
        problems.append("%s architectures.csv rows %r" % (label, sorted(got)))
    for key in got.keys() & want["architectures"].keys():
        r, w = got[key], want["architectures"][key]
        interval = w[3] or (None, None)
        if ((int(r["patterns"]), int(r["wrong"]), int(r["runs_with_patterns"])) != (w[0], w[1], w[4])
                or not close(number(r["error_rate"]), w[2])
                or not close(number(r["ci95_low"]), interval[0])
                or not close(number(r["ci95_high"]), interval[1])
                or not close(number(r["mean_run_error_rate"]), w[5])
                or not close(number(r["sd_run_error_rate"]), w[6])
                or int(r["best"]) != (w[7] if len(w) > 7 else 0)):
            problems.append("%s architectures.csv %r: %r, want %r" % (label, key, r, w))

    rows = read_csv(os.path.join(html_dir, "comparisons.csv"),
                    ["kind", "architecture", "best_architecture", "paired_patterns",
                     "only_best_right", "only_other_right", "p_value", "p_holm",
                     "worse_at_5_percent"], problems)
    got = {(r["kind"], int(r["architecture"])): (
        int(r["best_architecture"]), int(r["paired_patterns"]), int(r["only_best_right"]),
        int(r["only_other_right"]), float(r["p_value"]), float(r["p_holm"]),
        int(r["worse_at_5_percent"])) for r in rows}
    if got.keys() != want["comparisons"].keys():
        problems.append("%s comparisons.csv rows %r, want %r"
                        % (label, sorted(got), sorted(want["comparisons"])))
    for key in got.keys() & want["comparisons"].keys():
        g, w = got[key], want["comparisons"][key]
        if g[:4] != w[:4] or g[6] != w[6] or not close(g[4], w[4]) or not close(g[5], w[5]):
            problems.append("%s comparisons.csv %r: %r, want %r" % (label, key, g, w))

    rows = read_csv(os.path.join(html_dir, "images.csv"),
                    ["scope", "category", "image", "link", "classifications", "failures", "class",
                     "class_name", "mistaken_for", "mistaken_for_count", "mean_wrong_confidence",
                     "max_wrong_confidence"], problems)
    for scope, images in want["images"].items():
        tallies = {key: v[0] for key, v in images.items()}
        got = {}
        for r in rows:
            if r["scope"] != scope:
                continue
            key = (int(r["category"]), r["image"])
            if key in got:
                problems.append("%s images.csv scope %s lists %r twice" % (label, scope, key))
            got[key] = (int(r["classifications"]), int(r["failures"]), int(r["class"]),
                        r["class_name"])
            if r["link"] != URL + r["image"]:
                problems.append("%s images.csv link %r" % (label, r))
            if key in images:
                mistaken, count, mean, largest = images[key][1]
                # The largest value is the float the decoder held, written
                # in its shortest form: it reads back as that float.
                fine = (r["mistaken_for"] == ("" if mistaken is None else str(mistaken))
                        and int(r["mistaken_for_count"]) == count
                        and close_float(number(r["mean_wrong_confidence"]), mean)
                        and (r["max_wrong_confidence"] == "" if largest is None else
                             as_float(float(r["max_wrong_confidence"])) == largest))
                if not fine:
                    problems.append("%s images.csv scope %s %r: %r, want %r" % (
                        label, scope, key, [r[c] for c in ("mistaken_for", "mistaken_for_count",
                                                           "mean_wrong_confidence",
                                                           "max_wrong_confidence")],
                        images[key][1]))
        if got != tallies:
            problems.append("%s images.csv scope %s: %d rows, want %d; first difference %r" % (
                label, scope, len(got), len(tallies),
                sorted(set(got.items()) ^ set(tallies.items()))[:2]))


def check_success(exp, html_dir, problems, label):
    """The overview's success per class: the patterns of the class classified
    as it, of all its patterns, a pattern without a winner wrong."""
    archs = list(range(exp["first"], exp["last"] + 1))
    kinds = [k for k, f in zip(KINDS, exp["flags"]) if f]
    counts = {}
    for (a, k, r), blocks in exp["files"].items():
        if k not in kinds:
            continue
        for block in counted(blocks):
            target, output = block[2], block[3]
            right, total = counts.get((a, target), (0, 0))
            counts[(a, target)] = (right + (output == target), total + 1)
    want = {}
    for c in sorted({c for _, c in counts}):
        row = []
        for a in archs:
            right, total = counts.get((a, c), (0, 0))
            # The share, and both counts (each a link to its patterns).
            row.append("%.2f %% (%d/%d)" % (100.0 * right / total, right, total) if total
                       else "n/a")
        want[c] = row
    with open(os.path.join(html_dir, "index.html"), encoding="utf-8") as f:
        page = f.read()
    body = page.split('id="categories">')[1].split("</table>")[0]
    got = {}
    for m in re.finditer(r'<tr><td class="name" data-value="(\d+)">(.*?)</tr>', body, re.S):
        got[int(m.group(1))] = cells("<td>" + m.group(2))[2:]
    if got != want:
        problems.append("%s success per class %r, want %r" % (label, got, want))


def label_of(exp, c):
    name = name_of(exp, c)
    return "%d %s" % (c, name) if name else "class %d" % c


def matrix_of(section):
    """The confusion matrix of a page's section: {(target, output): count}
    by the labels of its head (output -1: no winner), 0s left out."""
    grid = re.search(r'<table class="matrix"[^>]*>(.*?)</table>', section, re.S)
    if not grid:
        return None
    head, body = grid.group(1).split("<tbody>", 1)
    columns = re.findall(r"<th>([^<]*)</th>", head.split("</tr>", 1)[1])
    got = {}
    for m in re.finditer(r"<tr><th>([^<]*)</th>(.*?)</tr>", body):
        target = int(html.unescape(m.group(1)).split()[-1] if m.group(1).startswith("class ")
                     else m.group(1).split()[0])
        values = [int(v) for v in re.findall(r'<td style="[^"]*" data-value="(\d+)"', m.group(2))]
        for column, value in zip(columns, values):
            text = html.unescape(column)
            output = -1 if text == "no winner" else int(text.split()[-1] if text.startswith("class ")
                                                        else text.split()[0])
            if value:
                got[(target, output)] = value
    return got


def check_confusion_pages(exp, html_dir, problems, label):
    """Each architecture's confusion page, a section per selected kind with
    the held-out kinds first: its matrix cell by cell, and every wrong
    pair, no winner among them, with its count and its share of all
    patterns of the target class in that kind, the classes named; the
    total of wrong patterns."""
    kinds = [k for k, f in zip(KINDS, exp["flags"]) if f]
    for a in range(exp["first"], exp["last"] + 1):
        path = os.path.join(html_dir, "Architecture_%d" % a, "confusions.html")
        with open(path, encoding="utf-8") as f:
            page = f.read()
        sections = re.split(r'<h2 id="kind-([a-z]+)">', page)
        order = [k for k in ("test", "vali", "train") if k in kinds]
        if sections[1::2] != order:
            problems.append("%s architecture %d confusion sections %r, want %r"
                            % (label, a, sections[1::2], order))
        for kind, section in zip(sections[1::2], sections[2::2]):
            check_confusion_section(exp, a, kind, section, problems, label)


def check_confusion_section(exp, a, kind, section, problems, label):
    patterns, pairs, cells = {}, {}, {}
    for (arch, k, r), blocks in exp["files"].items():
        if arch != a or k != kind:
            continue
        for block in counted(blocks):
            target, output = block[2], block[3]
            patterns[target] = patterns.get(target, 0) + 1
            if output != target:
                pairs[(target, output)] = pairs.get((target, output), 0) + 1
            if target < exp["classes"]:
                cell = (target, output if output < exp["classes"] else "beyond")
                cells[cell] = cells.get(cell, 0) + 1
    where = "%s architecture %d, %s" % (label, a, kind)
    if exp["classes"] <= 50:
        got = matrix_of(section)
        want = {k: v for k, v in cells.items() if k[1] != "beyond"}
        if got != want:
            problems.append("%s: matrix %r, want %r" % (where, got, want))
    want = {(t, o): (label_of(exp, t), label_of(exp, o) if o >= 0 else "no winner", str(n),
                     "%.2f %%" % (100.0 * n / patterns[t]))
            for (t, o), n in pairs.items()}
    got = {}
    for m in re.finditer(r'<tr><td data-value="(\d+)">([^<]*)</td><td data-value="(\d*)">'
                         r'([^<]*)</td><td data-value="\d+">(?:<a [^>]*>)?(\d+)(?:</a>)?</td>'
                         r'<td data-value="[^"]*">'
                         r'([^<]*)</td>', section):
        key = (int(m.group(1)), int(m.group(3)) if m.group(3) else -1)
        got[key] = (html.unescape(m.group(2)), html.unescape(m.group(4)), m.group(5), m.group(6))
    if got != want:
        problems.append("%s: confusion pairs %r, want %r" % (where, got, want))
    total = sum(pairs.values())
    said = re.search(r"<p>(\d+) wrongly classified pattern", section)
    if total and (not said or int(said.group(1)) != total):
        problems.append("%s: %r wrong patterns, want %d" % (where, said and said.group(1), total))


def check_stderr(exp, stderr, problems, label):
    """One line per result file with blocks without a winner, with their
    count, in reading order; the word on names beyond the classes, said once
    exactly when there are such names."""
    kinds = [k for k, f in zip(KINDS, exp["flags"]) if f]
    want = []
    for a in range(exp["first"], exp["last"] + 1):
        for r in range(1, exp["runs"] + 1):
            for k in kinds:
                none = sum(1 for b in counted(exp["files"].get((a, k, r), [])) if b[3] < 0)
                if none:
                    want.append("reportgen: .\\res\\%s%d_%d.res: %d pattern%s without a winner "
                                "(no output value above 0), counted as wrong"
                                % (k, a, r, none, "" if none == 1 else "s"))
    got = [line for line in stderr.splitlines() if "winner" in line]
    if got != want:
        problems.append("%s stderr on no winners %r, want %r" % (label, got, want))
    if "irregular blocks" in stderr and "without an output class" in stderr:
        problems.append("%s: blocks without a winner said as irregular: %r" % (label, stderr))
    want = []
    if exp.get("extra_names"):
        want.append("reportgen: .\\pat\\classes.txt names %d more classes than the %d of the "
                    "experiment; those names are not used" % (exp["extra_names"], exp["classes"]))
    got = [line for line in stderr.splitlines() if "classes.txt" in line]
    if got != want:
        problems.append("%s stderr on classes.txt %r, want %r" % (label, got, want))


# The pages and files of the report's own; every other file is a classic
# page, which never shows class names.
OWN = ("index.html", "confusions.html", ".csv", "explore.html", ".js")


def check_classic_without_names(cmd, work, problems, label):
    """The classic pages of a run with names are those of the same run
    without the names file, byte for byte (dates masked)."""
    if not os.path.exists(os.path.join(work, "pat", "classes.txt")):
        return
    plain = work + "-without-names"
    shutil.copytree(work, plain, ignore=shutil.ignore_patterns("html", "classes.txt"))
    subprocess.run(cmd, cwd=plain, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    named, unnamed = run_case.tree(os.path.join(work, "html")), run_case.tree(os.path.join(plain, "html"))
    classic = sorted(rel for rel in set(named) | set(unnamed) if not rel.endswith(OWN))
    if not classic:
        problems.append("%s: no classic page written" % label)
    for rel in classic:
        if rel not in named or rel not in unnamed or \
                run_case.mask(named[rel]) != run_case.mask(unnamed[rel]):
            problems.append("%s: classic page %s differs with names" % (label, rel))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--seeds", type=int, default=12)
    opts = ap.parse_args()

    problems = []
    scratch = tempfile.mkdtemp(prefix="generated-")
    for seed in range(1, opts.seeds + 1):
        rng = random.Random(seed)
        work = os.path.join(scratch, "seed%d" % seed)
        exp = generate(rng, work)
        args = [str(exp["runs"]), str(exp["first"]), str(exp["last"]), URL, "All"] + \
            [str(f) for f in exp["flags"]]
        cmd = [c for c in opts.emulator.split(";") if c] + [os.path.abspath(opts.program)] + args
        run = subprocess.run(cmd, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        label = "seed %d (reportgen %s)" % (seed, " ".join(args))
        if run.returncode != 0:
            problems.append("%s: status %d, %r" % (label, run.returncode, run.stderr[:300]))
            continue
        check(exp, os.path.join(work, "html"), problems, label)
        check_success(exp, os.path.join(work, "html"), problems, label)
        check_confusion_pages(exp, os.path.join(work, "html"), problems, label)
        check_stderr(exp, run.stderr.decode("utf-8").replace("\r\n", "\n"), problems, label)
        check_classic_without_names(cmd, work, problems, label)
    for p in problems:
        print(p)
    print("%d seeds, %d problems" % (opts.seeds, len(problems)))
    if not problems:
        shutil.rmtree(scratch)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
