#!/usr/bin/env python3
"""The round trip of predimport over the bundled example: the example's own
result files, decoded the way reportgen decodes them, become a predictions
CSV; predimport lays that CSV out as a tree; reportgen must then write the
same pages, byte for byte (dates aside), with the same console output and
exit status, as on the example itself.

  round_trip.py --predimport <exe> --reportgen <exe> --example <folder>
                [--emulator <runner>]

Two CSV files are made: one with a `predicted` column (LF line ends), one
with the output values as score columns score_0 .. score_<n-1> (CR LF line
ends, the image names quoted). Each is laid out with the default helper
threads and again with none and with three (SNNS_THREADS), which cut the
file differently: the trees must be the same bytes. The example has no ties at its maxima and
no output line without a value above 0, so the highest score is the class
reportgen decodes; the script checks that before it relies on it. Where predimport writes
one-hot result files (a `predicted` column), the winners round trip but
the other values cannot: the columns of images.csv that the winning and
the target values decide, the figures beyond the winner (the last columns
of runs.csv and architectures.csv, calibration.csv and the overview's
section of them), the possibly mislabelled images (label_issues.csv, the
overview's section and the explorer's list of them, which one-hot values
leave empty) and the value and target value codes of the explorer's data
are left out of the comparison there.

The command predimport prints last, reportgen's folder form, is run too
on a copy of each tree: it must find the same runs, architectures and
kinds, and so write every page but the overview (which shows the command
line) as the eight arguments do.
"""
import argparse
import csv
import io
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import run_case  # noqa: E402  (tree, mask, compare)

RUNS, FIRST, LAST = 3, 3, 5
KINDS = ("train", "test", "vali")
URL = "u/"
REPORT_ARGS = [str(RUNS), str(FIRST), str(LAST), URL, "20", "1", "1", "1"]
MARK = "# Patron de entrada "
NUMBER = re.compile(r"[ \t\n\v\f\r]*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")


def as_float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def atof(token):
    m = NUMBER.match(token)
    return float(m.group(0)) if m else 0.0


def decode_class(line):
    """reportgen's class of one value line: the position of the largest value
    above 0, the best so far held as a 32-bit float; -1 when none is above 0."""
    best, result = 0.0, -1
    tokens = [t for t in re.split(r"[ \t]+", line) if t]
    for position, token in enumerate(tokens):
        value = atof(token)
        if value > best:
            best, result = as_float32(value), position
    return result


def read_lines(path):
    with open(path, "rb") as f:
        return [line.rstrip(b"\r").decode("latin-1") for line in f.read().split(b"\n")]


def image_names(path):
    names = []
    for line in read_lines(path):
        if MARK in line:
            rest = line[line.index('"') + 1:]
            names.append(rest[:rest.index('"')])
    return names


def result_blocks(path):
    """(pattern, teaching line, output line) of every block; the example's
    lists of 10 values each stand on one line."""
    lines = read_lines(path)
    blocks = []
    for k, line in enumerate(lines):
        if line.startswith("#"):
            pattern = int(line[1:line.index(".")])
            blocks.append((pattern, lines[k + 1], lines[k + 2]))
    return blocks


def predictions(example):
    """The rows of both CSV files, in the order of the result files."""
    rows = []
    for arch in range(FIRST, LAST + 1):
        for run in range(1, RUNS + 1):
            for kind in KINDS:
                names = image_names(os.path.join(example, "pat", "%s%d.pat" % (kind, run)))
                res = os.path.join(example, "res", "%s%d_%d.res" % (kind, arch, run))
                blocks = result_blocks(res)
                if [b[0] for b in blocks] != list(range(1, len(names) + 1)):
                    raise SystemExit("%s: blocks are not the patterns 1..%d" % (res, len(names)))
                for pattern, teaching, output in blocks:
                    target, predicted = decode_class(teaching), decode_class(output)
                    scores = [t for t in re.split(r"[ \t]+", output) if t]
                    if target < 0 or predicted < 0 or len(scores) != 10:
                        raise SystemExit("%s #%d: not a block the round trip covers" % (res, pattern))
                    values = [float(s) for s in scores]
                    if values.index(max(values)) != predicted or values.count(max(values)) != 1:
                        raise SystemExit("%s #%d: the highest score is not the class" % (res, pattern))
                    rows.append((arch, run, kind, names[pattern - 1], target, predicted, scores))
    return rows


def write_csv(path, rows, with_scores):
    with open(path, "w", newline="", encoding="latin-1") as f:
        if with_scores:
            out = csv.writer(f, lineterminator="\r\n", quoting=csv.QUOTE_NONNUMERIC)
            out.writerow(["run", "architecture", "image", "kind", "target", "note"]
                         + ["score_%d" % k for k in range(10)])
            for arch, run, kind, image, target, _, scores in rows:
                out.writerow([run, arch, image, kind, target, "a, \"quoted\"\nnote"] + scores)
        else:
            out = csv.writer(f, lineterminator="\n")
            out.writerow(["architecture", "run", "kind", "image", "target", "predicted"])
            for arch, run, kind, image, target, predicted, _ in rows:
                out.writerow([arch, run, kind, image, target, predicted])


def carries_values(tree):
    """Whether the output values of the tree's result files are more than
    one-hot (0 and 1): only then can the winning values round trip."""
    for rel, data in tree.items():
        if rel.startswith("res") and isinstance(data, bytes):
            lines = data.decode("latin-1").splitlines()
            for k, line in enumerate(lines[:-2]):
                if line.startswith("#") and any(atof(t) not in (0.0, 1.0)
                                                for t in lines[k + 2].split()):
                    return True
    return False


# What the output values decide beyond the winners: the confidence and
# true-value columns of images.csv, the figures beyond the winner in
# runs.csv and architectures.csv, calibration.csv, the overview's section
# of those figures, the possibly mislabelled images (label_issues.csv and
# the overview's section), and the value and target value codes (v:"...",
# t:"...") of the explorer's architecture data.
SCORE_FIGURES = ("top2_accuracy", "top3_accuracy", "top5_accuracy", "ece", "mce", "brier",
                 "log_loss")
VALUE_COLUMNS = {
    "html/images.csv": ("mean_wrong_confidence", "max_wrong_confidence", "mean_true_value",
                        "min_true_value"),
    "html/runs.csv": SCORE_FIGURES,
    "html/architectures.csv": SCORE_FIGURES,
}
EXPLORER_DATA = re.compile(r"^html/explore/architecture_\d+\.js$")
SCORE_SECTION = re.compile(rb'<h2 id="(scores|label-issues)">.*?(?=<h2[ >])', re.S)


def without_confidence(rel, data):
    """The file with what the output values decide beyond the winners left
    out, for trees whose result files are one-hot by design (a `predicted`
    column)."""
    rel = rel.replace(os.sep, "/")
    if EXPLORER_DATA.match(rel):
        return re.sub(rb',w:\[(\d+),(\d+),\d+,\d+\]', rb',w:[\1,\2,-,-]',
                      re.sub(rb',([vt]):"[^"]*"', rb',\1:""', data))
    if rel in ("html/calibration.csv", "html/label_issues.csv", "html/explore/label_issues.js"):
        return b""
    if rel == "html/index.html":
        return SCORE_SECTION.sub(b"", data)
    if rel not in VALUE_COLUMNS:
        return data
    rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
    blank = [rows[0].index(c) for c in VALUE_COLUMNS[rel] if c in rows[0]] if rows else []
    out = io.StringIO(newline="")
    writer = csv.writer(out, lineterminator="\r\n")
    for k, row in enumerate(rows):
        writer.writerow([("" if k and i in blank else f) for i, f in enumerate(row)])
    return out.getvalue().encode("utf-8")


def run(cmd, cwd, threads=None):
    env = dict(os.environ)
    if threads is not None:
        env["SNNS_THREADS"] = threads
    proc = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, timeout=600, env=env)
    return proc.returncode, proc.stdout, proc.stderr


def report(reportgen, work):
    status, out, err = run(reportgen + REPORT_ARGS, work)
    pages = {rel: data for rel, data in run_case.tree(work).items() if rel.startswith("html")}
    return status, out, err, pages


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--predimport", required=True)
    ap.add_argument("--reportgen", required=True)
    ap.add_argument("--example", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    emulator = [p for p in opts.emulator.split(";") if p]
    predimport = emulator + [os.path.abspath(opts.predimport)]
    reportgen = emulator + [os.path.abspath(opts.reportgen)]

    scratch = tempfile.mkdtemp(prefix="roundtrip-")
    problems = []
    try:
        original = os.path.join(scratch, "example")
        os.makedirs(original)
        for folder in ("pat", "res"):
            shutil.copytree(os.path.join(opts.example, folder), os.path.join(original, folder))
        expected = report(reportgen, original)
        if expected[0] != 0 or len(expected[3]) < 20:
            raise SystemExit("reportgen on the example: status %d, %d pages"
                             % (expected[0], len(expected[3])))
        rows = predictions(opts.example)

        for variant, with_scores in (("predicted", False), ("scores", True)):
            work = os.path.join(scratch, variant)
            os.makedirs(work)
            write_csv(os.path.join(work, "preds.csv"), rows, with_scores)
            status, out, err = run(predimport + ["preds.csv", "--url", URL], work)
            lines = out.decode("latin-1").replace("\r\n", "\n").splitlines()
            if status != 0 or not lines:
                problems.append("%s: predimport ended with %d: %s" % (variant, status, err))
                continue
            if err:
                problems.append("%s: predimport's standard error: %r" % (variant, err))
            command = "reportgen . --images " + URL
            if lines[-1] != command:
                problems.append("%s: predimport printed %r, not %r" % (variant, lines[-1], command))
            tree = {rel: data for rel, data in run_case.tree(work).items() if rel != "preds.csv"}
            for threads in ("0", "3"):
                again = os.path.join(scratch, "%s-%s" % (variant, threads))
                os.makedirs(again)
                shutil.copy(os.path.join(work, "preds.csv"), again)
                if run(predimport + ["preds.csv", "--url", URL], again, threads)[0] != 0:
                    problems.append("%s: predimport failed with SNNS_THREADS=%s" % (variant, threads))
                    continue
                other = {rel: data for rel, data in run_case.tree(again).items() if rel != "preds.csv"}
                if sorted(other) != sorted(tree):
                    problems.append("%s, SNNS_THREADS=%s: other files" % (variant, threads))
                for rel in sorted(set(other) & set(tree)):
                    run_case.compare("%s, SNNS_THREADS=%s: %s" % (variant, threads, rel),
                                     tree[rel], other[rel], problems)
            written = sorted(tree)
            wanted = sorted(os.path.join(folder, name) for folder in ("pat", "res")
                            for name in os.listdir(os.path.join(original, folder)))
            if written != wanted:
                problems.append("%s: files written %s, the example has %s" % (variant, written, wanted))
            printed = os.path.join(scratch, variant + "-printed")
            shutil.copytree(work, printed)
            folder_status = run(reportgen + lines[-1].split()[1:], printed)[0]
            status, out, err, pages = report(reportgen, work)
            by_folder = {rel: data for rel, data in run_case.tree(printed).items()
                         if rel.startswith("html")}
            if folder_status != 0 or sorted(by_folder) != sorted(pages):
                problems.append("%s: the printed command ended with %d and wrote %d pages, the "
                                "eight arguments %d" % (variant, folder_status, len(by_folder),
                                                        len(pages)))
            for rel in sorted(set(by_folder) & set(pages) - {os.path.join("html", "index.html")}):
                run_case.compare("%s, the printed command: %s" % (variant, rel), pages[rel],
                                 by_folder[rel], problems)
            if status != expected[0]:
                problems.append("%s: reportgen ended with %d, on the example with %d"
                                % (variant, status, expected[0]))
            run_case.compare("%s: reportgen's stdout" % variant, expected[1], out, problems)
            run_case.compare("%s: reportgen's stderr" % variant, expected[2], err, problems)
            # One-hot result files keep the winners but not their values.
            same = (lambda rel, data: data) if carries_values(tree) else without_confidence
            for rel in sorted(set(pages) | set(expected[3])):
                if rel not in pages or rel not in expected[3]:
                    problems.append("%s: %s only on one side" % (variant, rel))
                else:
                    run_case.compare("%s: %s" % (variant, rel), same(rel, expected[3][rel]),
                                     same(rel, pages[rel]), problems)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if problems:
        print("\n".join(problems))
        return 1
    print("ok: %d rows, %d pages the same on the example and on its round trip"
          % (len(rows), len(expected[3])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
