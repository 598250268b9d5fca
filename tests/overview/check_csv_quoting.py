#!/usr/bin/env python3
"""Runs reportgen on a tiny experiment whose image names and link prefix hold
the characters CSV has to quote (commas, double quotes, blanks at the edges,
an empty name) and reads images.csv back with Python's own CSV reader: every
field must come back exactly as the pattern file and the command line gave
it, and the other CSV files must still parse with their header's width.

usage: check_csv_quoting.py --program REPORTGEN [--emulator CMD]
"""
import argparse
import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

# Names as the pattern file carries them: between the first two double
# quotes of a marked line, so a name itself never holds one.
NAMES = ["a,b.png", " lead and trail ", "", "dir\\plain.png"]
# The link prefix comes from the command line and may hold anything.
PREFIX = 'http://pics.example/say "hi",now/'
# Class names of pat/classes.txt (UTF-8) that CSV has to quote.
CLASS_NAMES = ['comma, and "quote"', "\u00e9t\u00e9\r"]
# The architecture's name of res/architectures.txt, for images.csv's
# scope_name: CSV has to quote it too.
ARCHITECTURE_NAME = 'net, "big" one'
# Target and output values per pattern: the third one is wrong.
BLOCKS = [("1 0", "0.9 0.1"), ("0 1", "0.1 0.9"), ("1 0", "0.1 0.9"), ("0 1", "0.2 0.8")]


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("latin-1"))


def pattern_file(names):
    lines = ["SNNS pattern definition file V3.2", "generated at Mon Mar  4 10:00:00 2024", "", "",
             "No. of patterns : %d" % len(names), "No. of input units : 2",
             "No. of output units : 2", ""]
    for i, name in enumerate(names, 1):
        lines += ['# Patron de entrada %d, Imagen:"%s"' % (i, name), "0.5 0.25",
                  "# Patron de salida %d:" % i, BLOCKS[i - 1][0]]
    return lines


def result_file():
    lines = ["SNNS result file V1.4-3D", "generated at Mon Mar  4 11:00:00 2024", "",
             "No. of patterns     : %d" % len(BLOCKS), "teaching output included"]
    for i, (target, output) in enumerate(BLOCKS, 1):
        lines += ["#%d.1" % i, target, output]
    return lines + [""]


def read_csv(path, problems):
    raw = open(path, "rb").read()
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
    if not rows:
        problems.append("%s is empty" % os.path.basename(path))
        return []
    width = len(rows[0])
    for n, row in enumerate(rows[1:], 2):
        if len(row) != width:
            problems.append("%s record %d has %d fields, the header %d: %r"
                            % (os.path.basename(path), n, len(row), width, row))
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()

    work = tempfile.mkdtemp(prefix="csv-quoting-")
    write(os.path.join(work, "pat", "train0.pat"), pattern_file(NAMES[:1]))
    write(os.path.join(work, "pat", "train1.pat"), pattern_file(NAMES))
    write(os.path.join(work, "res", "train1_1.res"), result_file())
    with open(os.path.join(work, "pat", "classes.txt"), "wb") as f:
        f.write("\n".join(CLASS_NAMES).encode("utf-8"))
    with open(os.path.join(work, "res", "architectures.txt"), "wb") as f:
        f.write(("1 " + ARCHITECTURE_NAME + "\n").encode("utf-8"))
    cmd = ([c for c in opts.emulator.split(";") if c] +
           [os.path.abspath(opts.program), "1", "1", "1", PREFIX, "All", "1", "0", "0"])
    run = subprocess.run(cmd, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    problems = []
    if run.returncode != 0:
        problems.append("reportgen ended with %d: %r" % (run.returncode, run.stderr))

    html_dir = os.path.join(work, "html")
    rows = read_csv(os.path.join(html_dir, "images.csv"), problems)
    if rows and rows[0][:12] != ["scope", "category", "image", "link", "classifications",
                                 "failures", "class", "class_name", "mistaken_for",
                                 "mistaken_for_count", "mean_wrong_confidence",
                                 "max_wrong_confidence"]:
        problems.append("images.csv header %r" % rows[0])
    for scope in ["1", "all"]:
        got = [r for r in rows[1:] if r and r[0] == scope]
        names = [r[2] for r in got]
        if sorted(names) != sorted(NAMES):
            problems.append("images.csv scope %s names %r, want %r" % (scope, names, NAMES))
        for r in got:
            # The link is the prefix and the name with backslashes as
            # slashes and without blanks, as on the pages.
            if r[3] != PREFIX + r[2].replace("\\", "/").replace(" ", ""):
                problems.append("images.csv scope %s link %r for %r" % (scope, r[3], r[2]))
        for r in got:
            # The class of an image is its target; a CR before the line end
            # of the names file is not part of the name.
            target = BLOCKS[NAMES.index(r[2])][0].split().index("1")
            if r[6:8] != [str(target), CLASS_NAMES[target].rstrip("\r")]:
                problems.append("images.csv scope %s class %r for %r" % (scope, r[6:8], r[2]))
        # The scope's name: the architecture's, "all" for all together.
        want_name = ARCHITECTURE_NAME if scope == "1" else "all"
        if rows and "scope_name" in rows[0]:
            at = rows[0].index("scope_name")
            for r in got:
                if r[at] != want_name:
                    problems.append("images.csv scope %s scope_name %r, want %r"
                                    % (scope, r[at], want_name))
        else:
            problems.append("images.csv has no column scope_name")
        failures = {r[2]: int(r[5]) for r in got}
        if failures.get(NAMES[2]) != 1 or sum(failures.values()) != 1:
            problems.append("images.csv scope %s failures %r" % (scope, failures))
    for name in sorted(os.listdir(html_dir)):
        if name.endswith(".csv") and name != "images.csv":
            read_csv(os.path.join(html_dir, name), problems)

    for p in problems:
        print(p)
    print("%d problems" % len(problems))
    if not problems:
        shutil.rmtree(work)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
