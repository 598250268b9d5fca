#!/usr/bin/env python3
"""Runs every entry of the README's "Troubleshooting" list and checks that
the entry says what really happens.

  check_troubleshooting.py --readme README.md --reportgen <exe> --foldwright <exe>
                           --example <folder> --chart <folder> [--emulator <runner>]

Each entry carries a marker `<!-- troubleshooting: <name> -->`; the scenario
of that name below makes the mistake the entry describes (on a copy of the
bundled example) and checks two things:
  - what the programs do: the exit status, the console, the files;
  - what the entry says of it: the exit status it names ("status 255"; an
    entry that names none is about a run that ends with 0), every console
    line it quotes as a code span ("reportgen: ...", "usage: ...", "El
    archivo ..."; a trailing "..." stands for the rest of the line), and
    the words of each fact the scenario checks.
An entry without a scenario, and a scenario without an entry, fail too.

On a cross build (an emulator given) it is skipped (status 77): the entries
describe the programs as a POSIX shell sees them.
"""
import argparse
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

# How the console lines of the programs begin: their own messages, the
# usage lines, and Foldwright's classic lines in Spanish.
CONSOLE_LINE = re.compile(r"(reportgen|Foldwright|predimport|splitgen): |usage: |El archivo |Parametros ")


def entries(readme):
    """{name: text, blanks folded} of the items of the Troubleshooting list."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    section = text.split("\n## Troubleshooting\n", 1)[1].split("\n## ", 1)[0]
    found = {}
    for item in re.split(r"\n(?=- )", section):
        if not item.startswith("- "):
            continue
        markers = re.findall(r"<!-- troubleshooting: (\S+) -->", item)
        if len(markers) != 1:
            raise SystemExit("a Troubleshooting entry without exactly one marker: %s" % item[:80])
        found[markers[0]] = re.sub(r"\s+", " ", item)
    return found


def quoted_lines(entry):
    """The console lines an entry quotes: its code spans that begin like one."""
    return [s for s in re.findall(r"`([^`]+)`", entry) if CONSOLE_LINE.match(s)]


class Run:
    def __init__(self, args, cwd):
        proc = subprocess.run(args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.status = proc.returncode
        self.stdout = proc.stdout.decode("latin-1")
        self.stderr = proc.stderr.decode("latin-1")


class Context:
    def __init__(self, opts, scratch):
        self.opts = opts
        self.scratch = scratch
        self.count = 0

    def folder(self, example=True):
        """A fresh working folder: a copy of the example (without chart
        scripts, as reportgen writes them), or an empty one."""
        self.count += 1
        path = os.path.join(self.scratch, "case%d" % self.count)
        if example:
            shutil.copytree(self.opts.example, path)
        else:
            os.makedirs(path)
        return path

    def reportgen(self, folder, *args):
        return Run([self.opts.reportgen] + list(args), folder)

    def full_report(self, folder, url=None):
        """The command line of step 4, with an absolute image URL by default."""
        if url is None:
            url = "file://" + os.path.join(folder, "images")
        return self.reportgen(folder, "3", "3", "5", url, "20", "1", "1", "1")


def listing(folder):
    return sorted(os.path.relpath(os.path.join(base, n), folder)
                  for base, _, names in os.walk(folder) for n in names)


def csv_column(path, column):
    with open(path, newline="", encoding="utf-8") as f:
        return [row[column] for row in csv.DictReader(f)]


def rates_all_empty(folder):
    """Whether every error rate of the CSV files is empty (0 of 0) and the
    overview shows n/a."""
    html = os.path.join(folder, "html")
    rates = (csv_column(os.path.join(html, "architectures.csv"), "error_rate")
             + csv_column(os.path.join(html, "runs.csv"), "error_rate"))
    with open(os.path.join(html, "index.html"), encoding="utf-8", errors="replace") as f:
        overview = f.read()
    return bool(rates) and all(r == "" for r in rates) and "n/a" in overview


# Every scenario returns the run its entry is about and the facts it
# checks: (words the entry must hold, whether the programs do so).

def argument_count(ctx):
    folder = ctx.folder()
    before = listing(folder)
    run = ctx.reportgen(folder, "3", "3", "5")
    seven = ctx.reportgen(folder, "3", "3", "5", "u", "20", "1", "1")
    return run, [
        ("prints nothing on standard output", run.stdout == "" and listing(folder) == before),
        ("neither a folder nor eight arguments", seven.status == 255 and seven.stdout == ""),
        ("the usage line", len(run.stderr.splitlines()) == 1 and run.stderr.startswith("usage: ")),
    ]


def wrong_folder(ctx):
    folder = ctx.folder(example=False)
    run = ctx.full_report(folder)
    lines = run.stdout.splitlines()
    return run, [
        ("after its first six lines", len(lines) == 6 and lines[0] == "INICIANDO..."),
        ("nothing was written", listing(folder) == []),
        ("the one that holds `pat/` and `res/`", ctx.full_report(ctx.folder()).status == 0),
    ]


def no_train_pat(ctx):
    folder = ctx.folder(example=False)
    run = Run([ctx.opts.foldwright, "3"], folder)
    return run, [
        ("there is no `train.pat` in the folder it ran in",
         run.stderr == "El archivo train.pat no existe.\n"),
        ("Nothing was written", listing(folder) == []),
    ]


def no_results(ctx):
    folder = ctx.folder()
    shutil.rmtree(os.path.join(folder, "res"))
    run = ctx.full_report(folder)
    # Result files there, but the command line asks for an architecture
    # that has none.
    misnamed = ctx.folder()
    other = ctx.reportgen(misnamed, "3", "6", "6", "file://%s/images" % misnamed, "20", "1", "1", "1")
    return run, [
        ("Every rate reads `n/a`", rates_all_empty(folder)),
        ("`res/` is missing", not os.path.exists(os.path.join(folder, "res"))),
        ("do not match the runs, architectures and kinds of the command line",
         other.status == 0 and rates_all_empty(misnamed)
         and "reportgen: no result file of architecture 6 could be read" in other.stderr),
        ("names each file that could not be opened",
         all("reportgen: cannot open .\\res\\%s%d_%d.res" % (k, a, r) in run.stderr
             for k in ("train", "test", "vali") for a in (3, 4, 5) for r in (1, 2, 3))),
    ]


def same_files(folder, other):
    """Whether two folders hold the same file names with the same bytes."""
    names = sorted(os.listdir(folder)) if os.path.isdir(folder) else None
    if names is None or names != sorted(os.listdir(other)):
        return False
    for name in names:
        with open(os.path.join(folder, name), "rb") as a, open(os.path.join(other, name), "rb") as b:
            if a.read() != b.read():
                return False
    return True


def chart_scripts(ctx):
    folder = ctx.folder()
    with open(os.path.join(folder, "dat"), "w") as f:
        f.write("in the way")
    run = ctx.full_report(folder)
    with open(os.path.join(folder, "html", "Architecture_3", "distribution.html"), encoding="latin-1") as f:
        page = f.read()
    with open(os.path.join(folder, "dat")) as f:
        blocker = f.read()
    fresh = ctx.folder()
    written = ctx.full_report(fresh)
    # A script of one's own in dat/js stays; the missing ones are written.
    own = ctx.folder()
    os.makedirs(os.path.join(own, "dat", "js"))
    with open(os.path.join(own, "dat", "js", "Layout.js"), "w") as f:
        f.write("// my own\n")
    kept = ctx.full_report(own)
    with open(os.path.join(own, "dat", "js", "Layout.js")) as f:
        mine = f.read()
    return run, [
        ("loads its scripts from `dat/js/` of the folder", 'src="../../dat/js/' in page),
        ("writes them there whenever they are missing",
         written.status == 0 and written.stderr == ""
         and same_files(os.path.join(fresh, "dat", "js"), ctx.opts.chart)),
        ("a file named `dat` in the way", blocker == "in the way" and run.stderr.count("\n") == 1),
        ("kept as it is, even one that differs", kept.status == 0 and kept.stderr == ""
         and mine == "// my own\n"
         and os.path.isfile(os.path.join(own, "dat", "js", "SweetCanvas.js"))),
    ]


def image_links(ctx):
    run = ctx.full_report(ctx.folder(), url="images")
    hint = "reportgen: hint: the image links will not show:"
    elsewhere = ctx.full_report(ctx.folder(), url="file:///no/such/folder/images")
    absolute = ctx.full_report(ctx.folder())
    return run, [
        ("is relative", hint in run.stderr),
        ("the images are not where it says", hint in elsewhere.stderr),
        ("give an absolute `file://`", absolute.stderr == "" and absolute.status == 0),
    ]


SCENARIOS = {
    "argument-count": argument_count,
    "wrong-folder": wrong_folder,
    "no-train-pat": no_train_pat,
    "no-results": no_results,
    "chart-scripts": chart_scripts,
    "image-links": image_links,
}


def check(name, entry, ctx):
    run, facts = SCENARIOS[name](ctx)
    problems = []
    named = re.findall(r"\bstatus (?:is (?:still )?)?(\d+)", entry)
    if named and int(named[0]) != run.status:
        problems.append("the entry says status %s, the program ended with %d" % (named[0], run.status))
    if not named and run.status != 0:
        problems.append("the program ended with status %d, which the entry does not name" % run.status)
    output = run.stdout + run.stderr
    for quote in quoted_lines(entry):
        fragment = quote[:-3].rstrip() if quote.endswith("...") else quote
        if fragment not in output:
            problems.append("the entry quotes %r, which the program did not print" % quote)
    for words, holds in facts:
        if words not in entry:
            problems.append("the entry no longer says %r" % words)
        if not holds:
            problems.append("the programs do not do what %r says" % words)
    if problems:
        problems.append("standard output:\n%s\nstandard error:\n%s" % (run.stdout[-1500:], run.stderr[-1500:]))
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--readme", required=True)
    ap.add_argument("--reportgen", required=True)
    ap.add_argument("--foldwright", required=True)
    ap.add_argument("--example", required=True)
    ap.add_argument("--chart", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    if opts.emulator:
        print("skipped: the entries describe the programs as a POSIX shell sees them")
        return 77
    opts.reportgen = os.path.abspath(opts.reportgen)
    opts.foldwright = os.path.abspath(opts.foldwright)
    found = entries(opts.readme)
    failed = False
    for name in sorted(set(found) - set(SCENARIOS)):
        print("FAIL %s: an entry that nothing runs" % name)
        failed = True
    for name in sorted(set(SCENARIOS) - set(found)):
        print("FAIL %s: a scenario without its entry in the README" % name)
        failed = True
    scratch = tempfile.mkdtemp(prefix="troubleshooting-")
    try:
        ctx = Context(opts, scratch)
        for name in sorted(set(found) & set(SCENARIOS)):
            problems = check(name, found[name], ctx)
            print("%s %s" % ("FAIL" if problems else "ok  ", name))
            for problem in problems:
                print("    " + problem.replace("\n", "\n    "))
            failed = failed or bool(problems)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
