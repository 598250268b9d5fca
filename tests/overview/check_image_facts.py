#!/usr/bin/env python3
"""images.csv for images that are not the same from file to file: a name
spelled two ways that gives one link, one file name in two folders (two
links), an image of one class in run 1 and of another in run 2, an image at
another pattern number in each run, blocks an architecture left out or
wrote twice. Every row (scope, category, image, link, classifications,
failures, class, class_name, mistaken_for and its count, mean and largest
wrong confidence), and the order of the rows, against what this script
works out from the blocks below with the rules of docs/reference.md:

- an image is its link (the URL, then the name after its first colon,
  blanks dropped, backslashes as slashes); it is named by the first name
  read that gives the link;
- a row is an image under one target class, in one scope (an architecture,
  or all together); the category numbers the target classes in the order
  they first occur in the scope's blocks (run by run, block by block);
- the rows of a scope come in the order the links were first read, then
  by category;
- mistaken_for is the output class named most often by the row's wrong
  blocks (the lowest of equally frequent ones), a block without a winner
  naming none; the confidences are the mean and the largest winning value
  of the wrong blocks that name a class.

usage: check_image_facts.py --program REPORTGEN [--emulator CMD]
"""
import argparse
import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_example import decode_with_value  # noqa: E402  (the report's decoding rule)

URL = "http://pics.example/"
CLASSES = ["cat", "dog", "bird"]
RUNS = (1, 2)
ARCHITECTURES = (1, 2)
# The names of test<run>.pat, by pattern number from 1.
NAMES = {
    1: ["C:\\set\\cat 1.png", "set/dog.png", "one/same.png", "set/moved.png", "set/tie.png"],
    2: ["set/moved.png", "D:/set/cat1.png", "set/dog.png", "two/same.png", "set/tie.png"],
}
# The blocks of res/test<arch>_<run>.res: pattern number, target class,
# output values. dog is class 1 in run 1 and class 2 in run 2; tie is
# mistaken for two classes as often; architecture 2 leaves dog out of run 2
# and writes tie twice there.
BLOCKS = {
    (1, 1): [(1, 0, "0 0.6 0"), (2, 1, "0.1 0.8 0"), (3, 2, "0.7 0 0.2"), (4, 0, "0 0 0"),
             (5, 1, "0.55 0 0")],
    (1, 2): [(1, 0, "0 0 0.8"), (2, 0, "0 0.2 0.9"), (3, 2, "0 0.65 0.1"), (4, 2, "0 0 1"),
             (5, 1, "0 0.1 0.55")],
    (2, 1): [(1, 0, "0 0 0.51"), (2, 1, "0.52 0 0"), (3, 2, "0 0 0.9"), (4, 0, "1 0 0"),
             (5, 1, "0 1 0")],
    (2, 2): [(1, 0, "0 0.53 0"), (2, 0, "0.7 0 0"), (4, 2, "0.54 0 0"), (5, 1, "0.56 0 0"),
             (5, 1, "0 0 0.57")],
}


def link_of(name):
    if ":" in name:
        name = name.split(":", 1)[1]
    return URL + name.replace(" ", "").replace("\\", "/")


def one_hot(k):
    return " ".join("1" if i == k else "0" for i in range(len(CLASSES)))


def write_tree(work):
    def write(rel, lines):
        path = os.path.join(work, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))
    head = ["SNNS pattern definition file V3.2", "generated at Mon Mar  4 10:00:00 2024", "", ""]
    units = ["No. of input units : 1", "No. of output units : %d" % len(CLASSES), ""]
    write("pat/train0.pat", head + ["No. of patterns : 0"] + units)
    for run, names in NAMES.items():
        lines = head + ["No. of patterns : %d" % len(names)] + units
        for i, name in enumerate(names, 1):
            lines += ['# Patron de entrada %d, Imagen:"%s"' % (i, name), "0.5",
                      "# Patron de salida %d:" % i, one_hot(0)]
        write("pat/test%d.pat" % run, lines)
    for (arch, run), blocks in BLOCKS.items():
        lines = ["SNNS result file V1.4-3D", "generated at Mon Mar  4 11:00:00 2024", "",
                 "No. of patterns     : %d" % len(blocks), "teaching output included"]
        for number, target, outputs in blocks:
            lines += ["#%d.1" % number, one_hot(target), outputs]
        write("res/test%d_%d.res" % (arch, run), lines)
    write("pat/classes.txt", CLASSES)


def expected_rows():
    """Every row of images.csv as its fields, in the file's order."""
    link_order, first_name = [], {}
    for run in RUNS:
        for name in NAMES[run]:
            link = link_of(name)
            if link not in first_name:
                first_name[link] = name
                link_order.append(link)
    rows = []
    for scope in [str(a) for a in ARCHITECTURES] + ["all"]:
        archs = ARCHITECTURES if scope == "all" else (int(scope),)
        order, tallies = [], {}
        for arch in archs:
            for run in RUNS:
                for number, target, outputs in BLOCKS[(arch, run)]:
                    output, value = decode_with_value(outputs)
                    if target not in order:
                        order.append(target)
                    key = (link_of(NAMES[run][number - 1]), target)
                    tally = tallies.setdefault(key, {"n": 0, "failed": 0, "taken": {},
                                                     "values": []})
                    tally["n"] += 1
                    if output != target:
                        tally["failed"] += 1
                        if output >= 0:
                            tally["taken"][output] = tally["taken"].get(output, 0) + 1
                            tally["values"].append(value)
        for link, target in sorted(tallies, key=lambda k: (link_order.index(k[0]),
                                                           order.index(k[1]))):
            t = tallies[(link, target)]
            most = max(t["taken"].values()) if t["taken"] else 0
            mistaken = min(o for o, c in t["taken"].items() if c == most) if most else None
            values = t["values"]
            rows.append({
                "scope": scope, "category": str(order.index(target) + 1),
                "image": first_name[link], "link": link, "classifications": str(t["n"]),
                "failures": str(t["failed"]), "class": str(target),
                "class_name": CLASSES[target],
                "mistaken_for": "" if mistaken is None else str(mistaken),
                "mistaken_for_count": str(most),
                "mean_wrong_confidence": sum(values) / len(values) if values else None,
                "max_wrong_confidence": max(values) if values else None})
    return rows


def same_float(text, want):
    """A figure written in single precision against its value here."""
    if want is None:
        return text == ""
    return text != "" and abs(float(text) - want) <= 1e-6 * abs(want)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    work = tempfile.mkdtemp(prefix="image-facts-")
    problems = []
    try:
        write_tree(work)
        cmd = [c for c in opts.emulator.split(";") if c] + [
            os.path.abspath(opts.program), str(len(RUNS)), str(ARCHITECTURES[0]),
            str(ARCHITECTURES[-1]), URL, "20", "0", "1", "0"]
        run = subprocess.run(cmd, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if run.returncode != 0:
            problems.append("reportgen ended with %d: %r" % (run.returncode, run.stderr))
        with open(os.path.join(work, "html", "images.csv"), encoding="utf-8", newline="") as f:
            got = list(csv.DictReader(io.StringIO(f.read(), newline="")))
        want = expected_rows()
        # The experiment has what it is made for.
        assert len({r["link"] for r in want}) == 6 and sum(
            1 for r in want if r["scope"] == "all" and r["link"].endswith("dog.png")) == 2
        if len(got) != len(want):
            problems.append("images.csv has %d rows, want %d" % (len(got), len(want)))
        for k, (g, w) in enumerate(zip(got, want)):
            exact = [c for c in w if not c.endswith("confidence")]
            wrong = [c for c in exact if g.get(c) != w[c]]
            wrong += [c for c in ("mean_wrong_confidence", "max_wrong_confidence")
                      if not same_float(g.get(c, ""), w[c])]
            if wrong:
                problems.append("images.csv row %d: %s; got %r, want %r"
                                % (k + 1, ", ".join(wrong), [g.get(c) for c in wrong],
                                   [w[c] for c in wrong]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if problems:
        print("\n".join(problems))
        return 1
    print("ok: %d rows of images.csv" % len(want))
    return 0


if __name__ == "__main__":
    sys.exit(main())
