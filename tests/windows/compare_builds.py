#!/usr/bin/env python3
"""Runs a native and a Windows build of one program on the same fixtures and
compares everything they leave, byte for byte.

  compare_builds.py --native <exe> --windows <exe.exe> [--emulator wine]
                    --cases <folder of end-to-end case folders>

Each case folder (case.json plus in/, as tests/e2e/run_case.py reads them)
is copied twice; one copy is handed to each build with the case's arguments
and setup actions. The two runs must end with the same exit status (the
Windows status taken modulo 256, as the shell sees it), print the same
console text (the Windows console ends its lines with CR LF, so native LF
is compared as CR LF) and leave identical file trees, where only the date
after "Generated: " / "generated at " may differ.

Cases marked "posix_only" are left out, since the Windows build cannot run
them. Fails when no case compared at least one written file, so that an
empty fixture folder cannot pass for a proof.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import run_case  # noqa: E402  (shared tree, mask and setup helpers)


def run(cmd, work, remove_cwd, timeout):
    """Runs cmd in work; returns (status, stdout bytes, stderr bytes)."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        if remove_cwd:
            shell = 'cd "$1" && rmdir "$1" && shift && exec "$@"'
            proc = subprocess.run(["sh", "-c", shell, "sh", work] + cmd, stdout=out,
                                  stderr=err, stdin=subprocess.DEVNULL, timeout=timeout)
        else:
            proc = subprocess.run(cmd, cwd=work, stdout=out, stderr=err,
                                  stdin=subprocess.DEVNULL, timeout=timeout)
        out.seek(0)
        err.seek(0)
        return proc.returncode & 0xFF, out.read(), err.read()


def compare_case(case_dir, native, windows, emulator, problems):
    """Runs one case on both builds. Returns the number of written files
    compared, or None when the case was left out."""
    with open(os.path.join(case_dir, "case.json"), encoding="utf-8") as f:
        case = json.load(f)
    if case.get("posix_only"):
        return None
    name = os.path.basename(case_dir)
    scratch = tempfile.mkdtemp(prefix="cmp-")
    try:
        results = {}
        for side, cmd in (("native", [native]), ("windows", emulator + [windows])):
            work = os.path.join(scratch, side)
            in_dir = os.path.join(case_dir, "in")
            if os.path.isdir(in_dir):
                shutil.copytree(in_dir, work, symlinks=True)
            else:
                os.makedirs(work)
            remove_cwd = run_case.setup_actions(work, case.get("setup", []))
            before = run_case.tree(work)
            status, out, err = run(cmd + case.get("args", []), work, remove_cwd,
                                   case.get("timeout", 120))
            after = run_case.tree(work) if os.path.isdir(work) else {}
            written = {rel: data for rel, data in after.items()
                       if before.get(rel, "missing") != data}
            results[side] = (status, out, err, after, written)

        n_status, n_out, n_err, n_after, n_written = results["native"]
        w_status, w_out, w_err, w_after, _ = results["windows"]
        if n_status != w_status:
            problems.append("%s: exit status: native %d, windows %d" % (name, n_status, w_status))
        run_case.compare("%s: stdout" % name, n_out.replace(b"\n", b"\r\n"), w_out, problems)
        run_case.compare("%s: stderr" % name, n_err.replace(b"\n", b"\r\n"), w_err, problems)
        for rel in sorted(set(n_after) | set(w_after)):
            if rel not in w_after:
                problems.append("%s: windows build did not leave %s" % (name, rel))
            elif rel not in n_after:
                problems.append("%s: windows build left extra %s" % (name, rel))
            else:
                run_case.compare("%s: file %s" % (name, rel), n_after[rel], w_after[rel], problems)
        return sum(1 for data in n_written.values() if isinstance(data, bytes))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--native", required=True)
    ap.add_argument("--windows", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--cases", required=True)
    opts = ap.parse_args()

    emulator = [part for part in opts.emulator.split(";") if part]
    native = os.path.abspath(opts.native)
    windows = os.path.abspath(opts.windows)
    cases_dir = os.path.abspath(opts.cases)
    case_dirs = sorted(os.path.join(cases_dir, d) for d in os.listdir(cases_dir)
                       if os.path.isfile(os.path.join(cases_dir, d, "case.json")))

    problems = []
    compared_cases = 0
    compared_files = 0
    for case_dir in case_dirs:
        count = compare_case(case_dir, native, windows, emulator, problems)
        if count is None:
            print("left out (POSIX only): %s" % os.path.basename(case_dir))
            continue
        compared_cases += 1
        compared_files += count
        print("compared %s: %d written files" % (os.path.basename(case_dir), count))

    if compared_files == 0:
        problems.append("no case under %s wrote a file to compare" % cases_dir)
    if problems:
        print("FAILED: the builds differ")
        for p in problems:
            print(p)
        return 1
    print("ok: %d cases, %d written files identical" % (compared_cases, compared_files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
