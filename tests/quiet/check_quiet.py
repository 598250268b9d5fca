#!/usr/bin/env python3
"""Checks reportgen --quiet against the same run without it.

  check_quiet.py --program <reportgen> --example <examples/snns-digits>
                 [--emulator <runner>]

Two runs of each command line, in two copies of one working folder, one
with --quiet before the eight arguments: the quiet one prints nothing on
standard output, the same standard error and ends with the same status,
and the two trees are the same, every byte of every file (but the date
and time a page was generated at). The command lines: the bundled example
reported in full (nothing on standard error), and one with faults (a
missing result file, a flag that is neither 0 nor 1, a file where an
architecture's folder of pages belongs: status 1) so that standard error
has something to keep.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

DATE = re.compile(rb"(Generated: |generated at )[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] "
                  rb"[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}")


def tree(root):
    files = {}
    for base, dirs, names in os.walk(root):
        for d in dirs:
            path = os.path.join(base, d)
            if not os.listdir(path):
                files[os.path.relpath(path, root) + "/"] = None
        for n in names:
            path = os.path.join(base, n)
            with open(path, "rb") as f:
                files[os.path.relpath(path, root)] = DATE.sub(lambda m: m.group(1) + b"<date>", f.read())
    return files


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--example", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    program = [c for c in opts.emulator.split(";") if c] + [os.path.abspath(opts.program)]
    problems = []
    scratch = tempfile.mkdtemp(prefix="quiet-")
    try:
        def faulty(folder):
            os.remove(os.path.join(folder, "res", "test4_2.res"))
            os.makedirs(os.path.join(folder, "html"))
            with open(os.path.join(folder, "html", "Architecture_5"), "w") as f:
                f.write("in the way")

        for name, prepare, eight, want in (
                ("example", None, ["3", "3", "5", "IMAGES", "20", "1", "1", "1"], 0),
                ("faults", faulty, ["3", "3", "5", "IMAGES", "20", "1", "1", "x"], 1)):
            runs = []
            for quiet in (False, True):
                # The same path for both runs, as the overview names the image URL.
                work = os.path.join(scratch, name)
                if os.path.exists(work):
                    os.rename(work, work + ".plain")
                shutil.copytree(opts.example, work)
                if prepare:
                    prepare(work)
                args = [a.replace("IMAGES", "file://" + os.path.join(work, "images")) for a in eight]
                proc = subprocess.run(program + (["--quiet"] if quiet else []) + args, cwd=work,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                runs.append((proc.returncode, proc.stdout, proc.stderr, tree(work)))
            (status, out, err, files), (q_status, q_out, q_err, q_files) = runs
            print("%s: status %d, %d bytes on standard output, %d on standard error, %d files"
                  % (name, status, len(out), len(err), len(files)))
            # The runs are what they are meant to be: the faults show.
            if status != want or bool(err) != bool(prepare):
                problems.append("%s: status %d and standard error %r without --quiet"
                                % (name, status, err[:300]))
            if not out.startswith(b"INICIANDO..."):
                problems.append("%s: the run without --quiet printed %r" % (name, out[:200]))
            if q_out:
                problems.append("%s: --quiet printed %r on standard output" % (name, q_out[:300]))
            if q_err != err:
                problems.append("%s: standard error differs:\n  without: %r\n  with:    %r"
                                % (name, err[:400], q_err[:400]))
            if q_status != status:
                problems.append("%s: status %d with --quiet, %d without" % (name, q_status, status))
            for rel in sorted(set(files) | set(q_files)):
                if files.get(rel, "missing") != q_files.get(rel, "missing"):
                    problems.append("%s: %s differs (%s without --quiet, %s with)"
                                    % (name, rel, "there" if rel in files else "missing",
                                       "there" if rel in q_files else "missing"))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("ok: --quiet writes the same files and standard error, and nothing on standard output")
    return 0


if __name__ == "__main__":
    sys.exit(main())
