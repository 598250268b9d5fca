#!/usr/bin/env python3
"""Runs the README's example "From any framework" exactly as printed: its
Python block, then its shell line, in an empty folder, with the built
predimport and reportgen first on PATH. Checks that both end with status 0,
that predimport's last line is the reportgen command of the example, that
the example's class names are in pat/classes.txt in byte order and its
architecture's name in res/architectures.txt, that the report's pages are
there and that the overview names the architecture.

  check_framework_example.py --readme README.md --predimport <exe> --reportgen <exe>
                             [--emulator <runner>]

On a cross build (an emulator given) it is skipped (status 77): the shell
line calls the programs by their names.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def blocks(readme):
    """The Python and the shell block of the section "From any framework"."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    section = text.split("\n## From any framework\n", 1)[1].split("\n## ", 1)[0]
    found = dict((lang, body) for lang, body in re.findall(r"```(\w+)\n(.*?)```", section, re.S))
    return found["python"], found["sh"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--readme", required=True)
    ap.add_argument("--predimport", required=True)
    ap.add_argument("--reportgen", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    if opts.emulator:
        print("skipped: the example calls the programs by name")
        return 77
    python, shell = blocks(opts.readme)
    work = tempfile.mkdtemp(prefix="readme-")
    bin_dir = os.path.join(work, "bin")
    os.makedirs(bin_dir)
    for exe in (opts.predimport, opts.reportgen):
        os.symlink(os.path.abspath(exe), os.path.join(bin_dir, os.path.basename(exe)))
    run_dir = os.path.join(work, "run")
    os.makedirs(run_dir)
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
    try:
        made = subprocess.run([sys.executable, "-c", python], cwd=run_dir, env=env)
        if made.returncode != 0:
            print("the Python block ended with %d" % made.returncode)
            return 1
        proc = subprocess.run(["sh", "-c", shell], cwd=run_dir, env=env, capture_output=True)
        out = proc.stdout.decode("latin-1")
        problems = []
        if proc.returncode != 0:
            problems.append("the shell line ended with %d: %s" % (proc.returncode, proc.stderr))
        first = out.splitlines()
        if "reportgen ." not in first:
            problems.append("predimport did not print 'reportgen .'")
        names = os.path.join(run_dir, "pat", "classes.txt")
        if not os.path.isfile(names):
            problems.append("no pat/classes.txt")
        else:
            with open(names, "rb") as f:
                if f.read() != b"cat\r\ndog\r\n":
                    problems.append("pat/classes.txt does not name the classes cat and dog")
        architectures = os.path.join(run_dir, "res", "architectures.txt")
        if not os.path.isfile(architectures):
            problems.append("no res/architectures.txt")
        else:
            with open(architectures, "rb") as f:
                if f.read() != b"1 svc\r\n":
                    problems.append("res/architectures.txt does not name architecture 1 svc")
        overview = os.path.join(run_dir, "html", "index.html")
        if os.path.isfile(overview):
            with open(overview, encoding="utf-8") as f:
                if "1 svc" not in f.read():
                    problems.append("the overview does not name architecture 1 svc")
        if "classes.txt" in proc.stderr.decode("latin-1"):
            problems.append("reportgen said about the names: %r" % proc.stderr)
        for page in ("html/Architecture_1/statistics.html", "html/worst20.html", "html/index.html"):
            if not os.path.isfile(os.path.join(run_dir, page)):
                problems.append("no %s" % page)
        if problems:
            print("\n".join(problems))
            print(out)
            return 1
        print("ok: the README's example runs as printed")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
