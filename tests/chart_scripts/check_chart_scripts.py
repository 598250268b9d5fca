#!/usr/bin/env python3
"""Checks that reportgen writes the chart scripts the distribution pages
load into dat/js of the working folder, from the copies built into it.

  check_chart_scripts.py --program <reportgen> --chart <chart/dat/js>
                         [--emulator <runner>]

On a small experiment of one architecture:
  - nothing there: every file of --chart is written, byte for byte, and no
    hint about chart scripts is printed; a second run rewrites none of them
    (their bytes and modification times stay) and prints the same;
  - a dat/js of one's own with one file changed and one missing: the
    missing one is written, the changed one and all others are kept as
    they are;
  - an empty architecture range (no distribution page): nothing is written;
  - a working folder that cannot be written (html/ writable, the folder
    itself not): the pages are written, dat/ is not, and the hint stays.
    A process that may write anywhere (root) cannot see this; it is said
    and left out.
"""
import argparse
import os
import shutil
import stat
import subprocess
import sys
import tempfile

CRLF = "\r\n"
CHART_HINT = "reportgen: hint: the charts of distribution.html will stay blank: .\\dat\\js\\ lacks "


def experiment(folder):
    """Architecture 1, run 1, test files: three patterns of two classes,
    one of them wrong."""
    os.makedirs(os.path.join(folder, "pat"))
    os.makedirs(os.path.join(folder, "res"))
    with open(os.path.join(folder, "pat", "train0.pat"), "w", newline="") as f:
        f.write("No. of output units : 2" + CRLF)
    with open(os.path.join(folder, "pat", "test1.pat"), "w", newline="") as f:
        f.write("".join('# Patron de entrada %d, Imagen:"C:\\i\\%s.png"' % (k + 1, n) + CRLF
                        for k, n in enumerate("abc")))
    with open(os.path.join(folder, "res", "test1_1.res"), "w", newline="") as f:
        f.write("#1.1\n1 0\n0.9 0.1\n#2.1\n0 1\n0.8 0.2\n#3.1\n0 1\n0.1 0.9\n")


class Runner:
    def __init__(self, opts):
        self.cmd = [c for c in opts.emulator.split(";") if c] + [os.path.abspath(opts.program)]

    def report(self, folder, first="1", last="1"):
        proc = subprocess.run(self.cmd + ["1", first, last, "http://pics.example/", "5", "0", "1", "0"],
                              cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return proc.returncode, proc.stdout, proc.stderr.decode("latin-1")


def snapshot(folder):
    """{name: (bytes, mtime in ns)} of the files of a folder."""
    found = {}
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                found[name] = (f.read(), os.stat(path).st_mtime_ns)
    return found


def chart_files(chart):
    return {name: open(os.path.join(chart, name), "rb").read() for name in os.listdir(chart)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--chart", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    run = Runner(opts)
    chart = chart_files(opts.chart)
    problems = []
    scratch = tempfile.mkdtemp(prefix="chart-scripts-")
    try:
        # Nothing there.
        work = os.path.join(scratch, "fresh")
        experiment(work)
        status, out, err = run.report(work)
        js = os.path.join(work, "dat", "js")
        written = snapshot(js)
        if status != 0 or err:
            problems.append("fresh: status %d, standard error %r" % (status, err[:300]))
        if sorted(written) != sorted(chart):
            problems.append("fresh: dat/js holds %s, not %s" % (sorted(written), sorted(chart)))
        for name, (data, _) in sorted(written.items()):
            if chart.get(name) != data:
                problems.append("fresh: dat/js/%s is not the chart file byte for byte" % name)
        again = run.report(work)
        if again != (status, out, err):
            problems.append("second run: status, output or standard error differ: %r" % (again[2][:300],))
        if snapshot(js) != written:
            problems.append("second run: a file of dat/js was written again")

        # One's own dat/js: one file changed, one missing.
        work = os.path.join(scratch, "partly")
        experiment(work)
        js = os.path.join(work, "dat", "js")
        shutil.copytree(opts.chart, js)
        with open(os.path.join(js, "Layout.js"), "ab") as f:
            f.write(b"// a line of my own\n")
        os.remove(os.path.join(js, "SweetCanvas.js"))
        before = snapshot(js)
        status, _, err = run.report(work)
        after = snapshot(js)
        if status != 0 or err:
            problems.append("partly: status %d, standard error %r" % (status, err[:300]))
        if after.get("SweetCanvas.js", (None,))[0] != chart["SweetCanvas.js"]:
            problems.append("partly: the missing SweetCanvas.js was not written as the chart file")
        for name, kept in before.items():
            if after.get(name) != kept:
                problems.append("partly: dat/js/%s was changed" % name)
        if not before["Layout.js"][0].endswith(b"// a line of my own\n"):
            problems.append("partly: the fixture lost its change")

        # No architecture, so no distribution page: no scripts either.
        work = os.path.join(scratch, "no-architecture")
        experiment(work)
        os.makedirs(os.path.join(work, "html"))
        status, _, err = run.report(work, first="2", last="1")
        if status != 0 or err or os.path.exists(os.path.join(work, "dat")):
            problems.append("no architecture: status %d, standard error %r, dat %s"
                            % (status, err[:300], "written" if os.path.exists(os.path.join(work, "dat"))
                               else "not written"))

        # A working folder that cannot be written.
        if os.name != "posix" or opts.emulator:
            print("unwritable working folder: left out (POSIX permissions)")
        elif os.geteuid() == 0:
            print("unwritable working folder: left out (running as root, which may write anywhere)")
        else:
            work = os.path.join(scratch, "unwritable")
            experiment(work)
            os.makedirs(os.path.join(work, "html"))
            os.chmod(work, stat.S_IRUSR | stat.S_IXUSR)
            try:
                status, _, err = run.report(work)
            finally:
                os.chmod(work, stat.S_IRWXU)
            if status != 0 or not err.startswith(CHART_HINT) or err.count("\n") != 1:
                problems.append("unwritable: status %d, standard error %r" % (status, err[:400]))
            if os.path.exists(os.path.join(work, "dat")):
                problems.append("unwritable: dat was written")
            if not os.path.isfile(os.path.join(work, "html", "Architecture_1", "distribution.html")):
                problems.append("unwritable: the distribution page was not written")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("ok: the chart scripts are written where missing, byte for byte, and never overwritten")
    return 0


if __name__ == "__main__":
    sys.exit(main())
