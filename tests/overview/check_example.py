#!/usr/bin/env python3
"""Runs reportgen on a copy of the bundled digits example and checks the
overview and confusion pages against the example's own confusion tables
(summed from the simulator's analysis tool, independently of reportgen).

usage: check_example.py --program REPORTGEN --example DIR [--emulator CMD]
"""
import argparse
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile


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


def cells(row_html):
    return [re.sub(r"<[^>]+>", "", c).strip()
            for c in re.findall(r"<td[^>]*>(.*?)</td>", row_html, re.S)]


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
    cmd = ([c for c in opts.emulator.split(";") if c] +
           [os.path.abspath(opts.program), "3", "3", "5", "imgs", "20", "1", "1", "1"])
    run = subprocess.run(cmd, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    problems = []
    if run.returncode != 0 or run.stderr:
        problems.append("reportgen: status %d, stderr %r" % (run.returncode, run.stderr[:300]))

    tables = parse_tables(os.path.join(opts.example, "analyze",
                                       "wta_confusion_summed_by_architecture.txt"))
    overview_path = os.path.join(work, "html", "index.html")
    overview = open(overview_path, encoding="utf-8").read()
    # Every line end CR LF: text mode above would hide any other.
    raw = open(overview_path, "rb").read()
    other = re.search(rb"\r(?!\n)|(?<!\r)\n", raw)
    if other:
        problems.append("overview line %d does not end in CR LF" %
                        (raw.count(b"\n", 0, other.start()) + 1))
    arch_rows = {}
    for m in re.finditer(r"<tr><td class=\"name\" data-value=\"(\d+)\"><a href=\"Architecture_(\d+)/"
                         r"statistics.html\">(.*?)</tr>", overview, re.S):
        arch_rows[int(m.group(1))] = cells("<td>" + m.group(3))
    if sorted(arch_rows) != [3, 4, 5]:
        problems.append("overview architectures: %r" % sorted(arch_rows))
    kinds = ["train", "test", "vali"]
    best = {}
    for arch, row in arch_rows.items():
        for k, kind in enumerate(kinds):
            blocks, wrong, _ = tables[(arch, kind)]
            pooled = row[1 + 4 * k]
            want = "(%d/%d)" % (wrong, blocks)
            if want not in pooled:
                problems.append("arch %d %s pooled %r, want %s" % (arch, kind, pooled, want))
            if kind not in best or wrong / blocks < best[kind][1]:
                best[kind] = (arch, wrong / blocks)
    for kind, (arch, _) in best.items():
        k = kinds.index(kind)
        if "\u2605" not in html.unescape(arch_rows[arch][1 + 4 * k]):
            problems.append("best %s architecture %d not marked" % (kind, arch))
    never = {3: 292, 4: 320, 5: 325}
    always = {3: 26, 4: 15, 5: 17}
    for arch, row in arch_rows.items():
        if row[13] != "400" or row[14] != str(never[arch]) or row[15] != str(always[arch]):
            problems.append("arch %d image counts %r" % (arch, row[13:16]))

    for arch in (3, 4, 5):
        matrix = tables[(arch, "all")][2]
        page = open(os.path.join(work, "html", "Architecture_%d" % arch, "confusions.html"),
                    encoding="utf-8").read()
        found = {}
        for m in re.finditer(r"<tr><td data-value=\"(\d+)\">\d+</td><td data-value=\"(\d+)\">"
                             r"(?:\d+|no winner)</td><td data-value=\"(\d+)\">", page):
            found[(int(m.group(1)) - 1, int(m.group(2)) - 1)] = int(m.group(3))
        want = {(i, j): matrix[i][j] for i in range(10) for j in range(10)
                if i != j and matrix[i][j] > 0}
        if found != want:
            problems.append("arch %d confusions differ: missing %r, extra %r" % (
                arch, {k: v for k, v in want.items() if found.get(k) != v},
                {k: v for k, v in found.items() if want.get(k) != v}))
        counts = [int(c) for c in re.findall(r"<tr><td data-value=\"\d+\">\d+</td><td data-value=\"\d+\">"
                                             r"[^<]*</td><td data-value=\"(\d+)\">", page)]
        if counts != sorted(counts, reverse=True):
            problems.append("arch %d pairs not most frequent first" % arch)

    shutil.rmtree(scratch, ignore_errors=True)
    for p in problems:
        print(p)
    print("ok" if not problems else "FAILED")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
