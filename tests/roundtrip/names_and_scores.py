#!/usr/bin/env python3
"""Class names and scores through predimport and reportgen, both run as
built, on generated predictions.

  names_and_scores.py --predimport <exe> --reportgen <exe> [--emulator <runner>]

Three experiments, each laid out by predimport and reported by reportgen
with the command predimport prints:

  names    string labels (UTF-8, blanks, upper and lower case), sorted into
           indexes by their bytes;
  --names  a names file in an order of its own, the labels a mix of names
           and indexes;
  scores   score_<name> columns drawn from a few values, so that equal top
           scores and rows without a score above 0 are common.
  predicted+scores
           a predicted column beside the scores that disagrees with them,
           names classes whose score is not above 0, or is empty.

For each: pat/classes.txt holds the names in index order, reportgen reads
it without a word on standard error, and reportgen's confusions.csv counts
exactly the pairs (true class, predicted class) computed here from the CSV,
and names each class of a pair as the CSV does. For the scores, the predicted class is computed here
as numpy's argmax picks it, the first of the largest scores in the
header's order (none where it is not above 0 at five decimals); every
output list of the result files is the scores at five decimals in class
order, those as high as the winner's written 0.00001 below it, which the
report's rule (best value held as a 32-bit float) decodes as that winner;
and predimport's notes count the rows without a winner and those with tied
top scores. Beside a predicted column the predicted class wins, its score
raised to 0.00001 where it is not above 0, every other score as high
written 0.00001 below it, and an empty one leaves no score above 0.
"""
import argparse
import collections
import csv
from decimal import Decimal
import io
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile

ARCHS = (1, 2)
RUNS = 2


def as_float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def five_decimals(text):
    """A score as the simulator writes an output: five decimals, trailing
    zeros and point cut, 0 for anything that rounds to zero."""
    s = ("%.5f" % float(text)).rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def winner(values):
    """The report's winning position of a list of values, -1 for none."""
    best, result = 0.0, -1
    for position, value in enumerate(values):
        if value > best:
            best, result = as_float32(value), position
    return result


UNIT = Decimal("0.00001")


def written_for(scores, columns, order, wins):
    """The five-decimal texts, in class order, that make the class `wins`
    (a column, or None for no winner) the report's winner: the winner's
    score (0.00001 where it is not above 0), every other one as high
    0.00001 below it; with no winner, nothing above 0."""
    value = {c: Decimal(five_decimals(scores[c])) for c in columns}
    lowered = raised = cleared = False
    if wins is None:
        for c in columns:
            if value[c] > 0:
                value[c], cleared = Decimal(0), True
    else:
        if value[wins] <= 0:
            value[wins], raised = UNIT, True
        for c in columns:
            if c != wins and value[c] >= value[wins]:
                value[c], lowered = value[wins] - UNIT, True
    texts = [five_decimals(str(value[c])) for c in order]
    if winner([float(t) for t in texts]) != (-1 if wins is None else order.index(wins)):
        raise SystemExit("the report's rule would not decode %r from %r" % (wins, texts))
    return texts, lowered, raised, cleared


def run(cmd, cwd, stdin=None):
    proc = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, timeout=600)
    return proc.returncode, proc.stdout.decode("utf-8"), proc.stderr.decode("utf-8")


def names_experiment(rnd):
    """Rows with string labels; the expected classes are the sorted names."""
    names = ["cat", "Cat", "sea lion", "\u00e9l\u00e9phant", "ant", "zebra", "\u20ac"]
    rows, pairs = [], collections.Counter()
    for arch in ARCHS:
        for run_ in range(1, RUNS + 1):
            for k in range(60):
                target = names[k % len(names)]
                predicted = "" if k % 17 == 5 else rnd.choice(names)
                rows.append([arch, run_, "test", "img%d.png" % k, target, predicted])
                pairs[(arch, run_, target, predicted)] += 1
    header = ["architecture", "run", "kind", "image", "target", "predicted"]
    order = sorted(names, key=lambda n: n.encode("utf-8"))
    return header, rows, order, pairs, []


def named_experiment(rnd):
    """A names file of its own order; labels by name or by index."""
    order = ["zero", "one", "two", "three", "four"]
    rows, pairs = [], collections.Counter()
    for arch in ARCHS:
        for run_ in range(1, RUNS + 1):
            for k in range(50):
                t = k % 4  # class four never occurs: the names file still names it
                p = rnd.randrange(5)
                target = order[t] if k % 3 else str(t)
                predicted = order[p] if k % 2 else str(p)
                rows.append([arch, run_, "test", "n%d.png" % k, target, predicted])
                pairs[(arch, run_, order[t], order[p])] += 1
    header = ["architecture", "run", "kind", "image", "target", "predicted"]
    return header, rows, order, pairs, ["--names", "names.txt"]


def scores_experiment(rnd):
    """score_<name> columns; the expected winners by numpy's argmax."""
    order = ["bird", "cat", "dog"]  # sorted
    columns = ["dog", "bird", "cat"]  # the header's order
    values = ["0.7", "0.7", "0.9", "0.3", "0.5", "1", "0", "-0.25", "0.000004", "0.7000049",
              "0.69999501", "12.5", "3e-1"]
    rows, pairs, outputs = [], collections.Counter(), {}
    notes = collections.Counter()
    for arch in ARCHS:
        for run_ in range(1, RUNS + 1):
            for k in range(80):
                target = order[k % 3]
                scores = {c: rnd.choice(values) for c in columns}
                if k % 9 == 4:
                    scores = {c: rnd.choice(["0", "-1", "0.000001"]) for c in columns}
                first = max(columns, key=lambda c: float(scores[c]))  # the first of the largest
                wins = first if float(five_decimals(scores[first])) > 0 else None
                written, lowered = written_for(scores, columns, order, wins)[:2]
                notes["no winner"] += wins is None
                notes["ties"] += lowered
                rows.append([arch, run_, "test", "s%d.png" % k, target] + [scores[c] for c in columns])
                pairs[(arch, run_, target, wins or "")] += 1
                outputs[(arch, run_, k)] = written
    header = ["architecture", "run", "kind", "image", "target"] + ["score_" + c for c in columns]
    return header, rows, order, pairs, [], outputs, notes


def predicted_scores_experiment(rnd):
    """A predicted column beside score_<name> columns: the predicted class
    wins, whatever the scores say."""
    order = ["bird", "cat", "dog"]
    columns = ["cat", "dog", "bird"]
    values = ["0.7", "0.9", "0.3", "0.5", "1", "0", "-0.25", "0.000004", "0.7000049"]
    rows, pairs, outputs = [], collections.Counter(), {}
    notes = collections.Counter()
    for arch in ARCHS:
        for run_ in range(1, RUNS + 1):
            for k in range(80):
                target = order[k % 3]
                scores = {c: rnd.choice(values) for c in columns}
                predicted = "" if k % 11 == 7 else rnd.choice(order)
                written, lowered, raised, cleared = written_for(scores, columns, order,
                                                                predicted or None)
                notes["below predicted"] += lowered
                notes["raised"] += raised
                notes["cleared"] += cleared
                rows.append([arch, run_, "test", "p%d.png" % k, target, predicted]
                            + [scores[c] for c in columns])
                pairs[(arch, run_, target, predicted)] += 1
                outputs[(arch, run_, k)] = written
    header = (["architecture", "run", "kind", "image", "target", "predicted"]
              + ["score_" + c for c in columns])
    return header, rows, order, pairs, [], outputs, notes


# Each note of predimport's on the scores, and the count of rows it gives.
NOTES = {"no winner": r"(\d+) rows? ha(?:s|ve) no score above 0",
         "ties": r"(\d+) rows? ha(?:s|ve) top scores equal at five decimals",
         "below predicted": r"(\d+) rows? scores? another class as high as the predicted one",
         "raised": r"(\d+) rows? gives? the predicted class no score above 0",
         "cleared": r"(\d+) rows? ha(?:s|ve) an empty predicted field and a score above 0"}


def output_lists(path):
    """The output value lists of a result file of fewer than 10 outputs."""
    with open(path, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    return [lines[k + 2].split() for k, line in enumerate(lines) if line.startswith("#")]


def counted_pairs(html, order, problems, name):
    """confusions.csv's counts by (architecture, run, target name, output
    name); the names it gives beside the indexes must be those."""
    with open(os.path.join(html, "confusions.csv"), encoding="utf-8", newline="") as f:
        got = collections.Counter()
        for row in csv.DictReader(f):
            out = row["output_class"]
            target = order[int(row["target_class"])]
            output = order[int(out)] if out != "" else ""
            if (row["target_name"], row["output_name"]) != (target, output):
                problems.append("%s: confusions.csv names %r and %r for the classes %s and %r"
                                % (name, row["target_name"], row["output_name"],
                                   row["target_class"], out))
            got[(int(row["architecture"]), int(row["run"]), target, output)] += int(row["count"])
    return got


def check(name, made, predimport, reportgen, scratch, problems):
    header, rows, order, pairs, options = made[:5]
    work = os.path.join(scratch, name)
    os.makedirs(work)
    with open(os.path.join(work, "preds.csv"), "w", encoding="utf-8", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(header)
        out.writerows(rows)
    if options:
        with open(os.path.join(work, "names.txt"), "w", encoding="utf-8", newline="") as f:
            f.write("".join(n + "\n" for n in order))
    status, out, err = run(predimport + options + ["preds.csv", "--url", "u/"], work)
    if status != 0:
        problems.append("%s: predimport ended with %d: %s" % (name, status, err))
        return
    with open(os.path.join(work, "pat", "classes.txt"), "rb") as f:
        written = f.read()
    if written != "".join(n + "\r\n" for n in order).encode("utf-8"):
        problems.append("%s: pat/classes.txt is %r, not the names %r" % (name, written, order))
    command = out.splitlines()[-1].split()
    if command[0] != "reportgen":
        problems.append("%s: predimport's last line is %r" % (name, out.splitlines()[-1]))
        return
    status, rout, rerr = run(reportgen + command[1:], work)
    if status != 0:
        problems.append("%s: reportgen ended with %d: %s" % (name, status, rerr))
        return
    if "classes.txt" in rerr:
        problems.append("%s: reportgen said about the names file: %r" % (name, rerr))
    got = counted_pairs(os.path.join(work, "html"), order, problems, name)
    if got != pairs:
        problems.append("%s: confusions.csv counts %s, expected %s" % (name, sorted(got.items()),
                                                                      sorted(pairs.items())))
    if len(made) > 5:
        outputs, notes = made[5], made[6]
        for arch in ARCHS:
            for run_ in range(1, RUNS + 1):
                lists = output_lists(os.path.join(work, "res", "test%d_%d.res" % (arch, run_)))
                expected = [outputs[(arch, run_, k)] for k in range(len(lists))]
                if lists != expected:
                    problems.append("%s: res/test%d_%d.res holds other output values" % (name, arch, run_))
        for note, pattern in NOTES.items():
            m = re.search(r"predimport: " + pattern, err)
            if (int(m.group(1)) if m else 0) != notes[note]:
                problems.append("%s: predimport's note on %s %r, expected %d rows"
                                % (name, note, err, notes[note]))
        if min(notes.values()) < 10 or len(notes) < 2:
            problems.append("%s: the generated rows hold only %r" % (name, dict(notes)))
    elif err:
        problems.append("%s: predimport's standard error: %r" % (name, err))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--predimport", required=True)
    ap.add_argument("--reportgen", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    emulator = [p for p in opts.emulator.split(";") if p]
    predimport = emulator + [os.path.abspath(opts.predimport)]
    reportgen = emulator + [os.path.abspath(opts.reportgen)]
    rnd = random.Random(20261225)
    scratch = tempfile.mkdtemp(prefix="names-scores-")
    problems = []
    try:
        check("names", names_experiment(rnd), predimport, reportgen, scratch, problems)
        check("--names", named_experiment(rnd), predimport, reportgen, scratch, problems)
        check("scores", scores_experiment(rnd), predimport, reportgen, scratch, problems)
        check("predicted+scores", predicted_scores_experiment(rnd), predimport, reportgen, scratch,
              problems)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if problems:
        print("\n".join(problems))
        return 1
    print("ok: names, --names, scores and predicted+scores through predimport and reportgen")
    return 0


if __name__ == "__main__":
    sys.exit(main())
