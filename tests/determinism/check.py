#!/usr/bin/env python3
"""Runs reportgen again and again with every helper thread it can have and
compares every byte each run leaves: standard output, standard error, the
exit status and every file of the working folder (dates and the
working folder masked).

    check.py --program EXE --cases DIR --example DIR [--runs N] [--emulator CMD]

Two sets of runs:
  * every end-to-end case of DIR (a folder of case folders, as
    tests/e2e/run_case.py runs them), --runs times each;
  * the bundled example with the row limit "All", whose partial worst page
    and worstAll.html are one file, 30 times with three architectures and 30
    times with one. With it, the partial page is written first and the full
    page replaces it whole, every time.
Each set must give one result. The runs need not agree with the cases'
expected bytes (run_case.py checks those); they must agree with each other.
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import run_case  # noqa: E402

MOST_HELPERS = "8"


def digest(work, stdout, stderr, status):
    """One hash over everything a run left, with a listing for reports."""
    listing = ["status %d" % status,
               "stdout %s" % hashlib.sha256(run_case.mask(stdout)).hexdigest(),
               "stderr %s" % hashlib.sha256(run_case.mask(stderr)).hexdigest()]
    files = run_case.tree(work) if os.path.isdir(work) else {}
    for rel in sorted(files):
        data = files[rel]
        if isinstance(data, bytes):
            data = hashlib.sha256(run_case.mask(data)).hexdigest()
        listing.append("%s %s" % (rel, data))
    return hashlib.sha256("\n".join(listing).encode()).hexdigest(), listing


def run_once(cmd, prepare):
    scratch = tempfile.mkdtemp(prefix="determinism-")
    work = os.path.join(scratch, "work")
    try:
        remove_cwd = prepare(work)
        env = dict(os.environ, SNNS_THREADS=MOST_HELPERS)
        if remove_cwd:
            shell = 'cd "$1" && rmdir "$1" && shift && exec "$@"'
            proc = subprocess.run(["sh", "-c", shell, "sh", work] + cmd, capture_output=True,
                                  stdin=subprocess.DEVNULL, env=env, timeout=300)
        else:
            proc = subprocess.run(cmd, cwd=work, capture_output=True, stdin=subprocess.DEVNULL,
                                  env=env, timeout=300)
        return digest(work, proc.stdout, proc.stderr, proc.returncode)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def check(label, cmd, prepare, runs, problems):
    results = {}
    for _ in range(runs):
        key, listing = run_once(cmd, prepare)
        results.setdefault(key, [0, listing])[0] += 1
    if len(results) == 1:
        print("ok %s: %d runs, one result" % (label, runs))
        return
    problems.append(label)
    print("FAILED %s: %d runs gave %d results" % (label, runs, len(results)))
    listings = [entry[1] for entry in results.values()]
    for line in sorted(set(listings[0]) ^ set(listings[1]))[:20]:
        print("  differs: %s" % line)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--program", required=True)
    ap.add_argument("--cases", required=True)
    ap.add_argument("--example", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    prefix = opts.emulator.split(";") if opts.emulator else []
    program = prefix + [os.path.abspath(opts.program)]
    windows = bool(opts.emulator)
    problems = []

    for name in sorted(os.listdir(opts.cases)):
        case_dir = os.path.join(opts.cases, name)
        case_file = os.path.join(case_dir, "case.json")
        if not os.path.exists(case_file):
            continue
        with open(case_file, encoding="utf-8") as f:
            case = json.load(f)
        if case.get("posix_only") and windows:
            continue

        def prepare(work, case_dir=case_dir, case=case):
            in_dir = os.path.join(case_dir, "in")
            if os.path.isdir(in_dir):
                shutil.copytree(in_dir, work, symlinks=True)
            else:
                os.makedirs(work)
            return run_case.setup_actions(work, case.get("setup", []))

        check(name, program + case.get("args", []), prepare, opts.runs, problems)

    def example(work):
        shutil.copytree(opts.example, work)
        return False

    for first, last in (("3", "5"), ("4", "4")):
        check("example %s to %s, row limit All" % (first, last),
              program + ["3", first, last, "imgs/", "All", "1", "1", "1"], example, 30, problems)

    if problems:
        print("%d of the sets above gave more than one result" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
