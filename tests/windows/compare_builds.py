#!/usr/bin/env python3
"""Runs a native and a Windows build of one program on the same fixtures and
compares everything they leave, byte for byte.

  compare_builds.py --native <exe> --windows <exe.exe> [--emulator wine]
                    --cases <folder of end-to-end case folders>
                    [--example <folder> [--example-args "<arguments>"]]

Each case folder (case.json plus in/, as tests/e2e/run_case.py reads them)
is copied twice; one copy is handed to each build with the case's arguments
and setup actions. The two runs must end with the same exit status (the
Windows status taken modulo 256, as the shell sees it), print the same
console text (the Windows console ends its lines with CR LF, so native LF
is compared as CR LF) and leave identical file trees, where only the date
after "Generated: " / "generated at " and the working folder the overview
names may differ.

With --example, one more folder (the bundled experiment) is reported the
same way with --example-args. Cases marked "posix_only" are left out, since
the Windows build cannot run them. Fails when no case compared at least one written file, so that an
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


def load_case(case_dir):
    """A case folder as (name, input folder, case.json)."""
    with open(os.path.join(case_dir, "case.json"), encoding="utf-8") as f:
        return os.path.basename(case_dir), os.path.join(case_dir, "in"), json.load(f)


def compare_case(name, in_dir, case, native, windows, emulator, problems):
    """Runs one case on both builds. Returns the number of written files
    compared."""
    scratch = tempfile.mkdtemp(prefix="cmp-")
    try:
        results = {}
        for side, cmd in (("native", [native]), ("windows", emulator + [windows])):
            work = os.path.join(scratch, side)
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
    ap.add_argument("--example", help="a folder to report on as a whole (the bundled experiment)")
    ap.add_argument("--example-args", default="3 3 5 file:///snns-digits/images 20 1 1 1",
                    help="reportgen's arguments for --example")
    opts = ap.parse_args()

    emulator = [part for part in opts.emulator.split(";") if part]
    native = os.path.abspath(opts.native)
    windows = os.path.abspath(opts.windows)
    cases_dir = os.path.abspath(opts.cases)
    names = os.listdir(cases_dir) if os.path.isdir(cases_dir) else []
    case_dirs = sorted(os.path.join(cases_dir, d) for d in names
                       if os.path.isfile(os.path.join(cases_dir, d, "case.json")))

    cases = [load_case(d) for d in case_dirs]
    if opts.example:
        # The bundled experiment, reported as its README says; the image
        # links get a fixed prefix so that both runs write the same pages.
        cases.append((os.path.basename(opts.example.rstrip("/")), opts.example,
                      {"args": opts.example_args.split()}))

    problems = []
    compared_cases = 0
    compared_files = 0
    for name, in_dir, case in cases:
        if case.get("posix_only"):
            print("left out (POSIX only): %s" % name)
            continue
        count = compare_case(name, in_dir, case, native, windows, emulator, problems)
        compared_cases += 1
        compared_files += count
        print("compared %s: %d written files" % (name, count))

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
