#!/usr/bin/env python3
"""Runs one end-to-end case of a program and compares every byte it leaves.

A case is a folder:
  case.json         {"args": [...], "status": 0, "setup": [...], "posix_only": false}
  in/               the working folder before the run (copied, optional)
  expect/stdout     expected standard output (LF line ends; absent = empty)
  expect/stderr     expected standard error (absent = empty)
  expect/stdout.windows, expect/stderr.windows
                    used instead on Windows builds (--crlf-console) where the
                    system's own answer differs, e.g. "access denied" for
                    a folder in the way of a file (LF line ends too)
  expect/files/     every file the run must create or change, byte for byte

After the run the working folder must hold exactly the input files,
unchanged unless expect/files lists them, plus the files of expect/files.
The date and time after "Generated: " and "generated at " is compared by its
shape only, and the working folder the overview names (a cell of class
"name folder") not at all: it is a temporary folder of each run. Console line ends are compared as LF, or as CR LF with
--crlf-console (Windows builds).

setup actions, run in order in the working folder before the program:
  {"symlink": "name", "to": "/dev/full"}   a link (POSIX only)
  {"mkdir": "name"}                        an empty folder
  {"write": "name", "bytes_hex": "..."}    a file with exact bytes
  {"write": "name", "repeat": "x", "count": N, "suffix": ""}   a big file
  {"remove_cwd": true}                     the program starts in a removed folder

"file_size_limit": N (POSIX only) runs the program with no file allowed to
grow beyond N bytes (RLIMIT_FSIZE, SIGXFSZ ignored): a write past it fails
as on a full disk, in the middle of the file.
"memory_limit": N (POSIX only, and not with --no-memory-limit, which
sanitizer builds give: their shadow memory needs terabytes of address
space) runs the program with N bytes of address space (RLIMIT_AS).

"any_content": ["name", ...] lists files that must exist after the run but
whose bytes are not compared (random output, checked by unit tests).
--extra-output GLOB (repeatable) names files a program may write beyond
what a case expects (pages added later than the case), e.g.
'html/*/confusions.html'; they are compared only where expect/files has them.
"removed": ["name", ...] lists input files the run must remove (what an
earlier run left half written).
"ignore": ["html/", ...] lists path prefixes whose files are neither compared
nor required (for cases about the console that leave page checks to others).
A partial file (a name ending in ".partial~", written while a file is not
yet complete) must never be left, ignored or not.
"""
import argparse
import fnmatch
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

DATE = re.compile(rb"(Generated: |generated at )[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] "
                  rb"[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}")


FOLDER = re.compile(rb'(<td class="name folder">)[^<]*')


def mask(data):
    data = DATE.sub(lambda m: m.group(1) + b"<date>", data)
    return FOLDER.sub(lambda m: m.group(1) + b"<folder>", data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def tree(root):
    files = {}
    for base, dirs, names in os.walk(root):
        for d in dirs:
            p = os.path.join(base, d)
            if not os.listdir(p):
                files[os.path.relpath(p, root) + "/"] = None
        for n in names:
            p = os.path.join(base, n)
            rel = os.path.relpath(p, root)
            if os.path.islink(p):
                files[rel] = ("link", os.readlink(p))
            else:
                files[rel] = read(p)
    return files


def show(data, limit=600):
    if data is None:
        return "<folder>"
    if isinstance(data, tuple):
        return "<link to %s>" % data[1]
    text = repr(data[:limit])
    return text + (" ... (%d bytes)" % len(data) if len(data) > limit else "")


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def compare(label, expected, actual, problems):
    if isinstance(expected, bytes) and isinstance(actual, bytes):
        if mask(expected) == mask(actual):
            return
        e, a = mask(expected), mask(actual)
        i = first_difference(e, a)
        start = max(0, i - 80)
        problems.append("%s differs at byte %d:\n  expected: %s\n  actual:   %s"
                        % (label, i, show(e[start:i + 120]), show(a[start:i + 120])))
    elif expected != actual:
        problems.append("%s: expected %s, got %s" % (label, show(expected), show(actual)))


def setup_actions(work, actions):
    remove_cwd = False
    for act in actions:
        if "symlink" in act:
            os.symlink(act["to"], os.path.join(work, act["symlink"]))
        elif "mkdir" in act:
            os.makedirs(os.path.join(work, act["mkdir"]), exist_ok=True)
        elif "write" in act:
            path = os.path.join(work, act["write"])
            os.makedirs(os.path.dirname(path) or work, exist_ok=True)
            with open(path, "wb") as f:
                if "bytes_hex" in act:
                    f.write(bytes.fromhex(act["bytes_hex"]))
                else:
                    f.write(act.get("prefix", "").encode("latin-1"))
                    chunk = act["repeat"].encode("latin-1")
                    for _ in range(act["count"]):
                        f.write(chunk)
                    f.write(act.get("suffix", "").encode("latin-1"))
        elif act.get("remove_cwd"):
            remove_cwd = True
        else:
            raise SystemExit("unknown setup action %r" % act)
    return remove_cwd


def limits(case):
    """What the child runs before the program: files end at
    file_size_limit bytes, memory at memory_limit."""
    def apply():
        import resource
        if "file_size_limit" in case:
            limit = case["file_size_limit"]
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        if "memory_limit" in case:
            resource.setrlimit(resource.RLIMIT_AS, (case["memory_limit"], case["memory_limit"]))
    return apply


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--case", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--crlf-console", action="store_true")
    ap.add_argument("--extra-output", action="append", default=[])
    ap.add_argument("--no-memory-limit", action="store_true")
    ap.add_argument("--update", action="store_true",
                    help="write the actual results into expect/ (review them!)")
    ap.add_argument("--keep", action="store_true", help="keep the working folder")
    opts = ap.parse_args()

    case_dir = os.path.abspath(opts.case)
    with open(os.path.join(case_dir, "case.json"), encoding="utf-8") as f:
        case = json.load(f)
    windows = bool(opts.crlf_console)
    limited = "file_size_limit" in case or "memory_limit" in case
    if (case.get("posix_only") or limited) and windows:
        print("skipped: case needs POSIX features")
        return 77
    if "memory_limit" in case and (opts.no_memory_limit or opts.emulator):
        print("skipped: the build cannot run in a small address space")
        return 77

    scratch = tempfile.mkdtemp(prefix="e2e-")
    work = os.path.join(scratch, "work")
    in_dir = os.path.join(case_dir, "in")
    if os.path.isdir(in_dir):
        shutil.copytree(in_dir, work, symlinks=True)
    else:
        os.makedirs(work)
    remove_cwd = setup_actions(work, case.get("setup", []))
    before = tree(work)

    cmd = []
    if opts.emulator:
        cmd += opts.emulator.split(";")
    cmd += [os.path.abspath(opts.program)] + case.get("args", [])
    out_path = os.path.join(scratch, "stdout")
    err_path = os.path.join(scratch, "stderr")
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        if remove_cwd:
            # Enter the folder, remove it, then start the program there.
            shell = 'cd "$1" && rmdir "$1" && shift && exec "$@"'
            proc = subprocess.run(["sh", "-c", shell, "sh", work] + cmd,
                                  stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                                  timeout=case.get("timeout", 120))
        elif limited:
            # The limit holds for the console's files too: pipes have none.
            proc = subprocess.run(cmd, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  stdin=subprocess.DEVNULL, timeout=case.get("timeout", 120),
                                  preexec_fn=limits(case))
            out.write(proc.stdout)
            err.write(proc.stderr)
        else:
            proc = subprocess.run(cmd, cwd=work, stdout=out, stderr=err,
                                  stdin=subprocess.DEVNULL, timeout=case.get("timeout", 120))
    status = proc.returncode
    stdout, stderr = read(out_path), read(err_path)
    after = tree(work) if os.path.isdir(work) else {}

    expect_dir = os.path.join(case_dir, "expect")
    files_dir = os.path.join(expect_dir, "files")

    def expected_console(name):
        p = os.path.join(expect_dir, name)
        if windows and os.path.exists(p + ".windows"):
            p += ".windows"
        data = read(p) if os.path.exists(p) else b""
        return data.replace(b"\n", b"\r\n") if windows else data

    if opts.update:
        if windows:
            raise SystemExit("--update only on a POSIX build")
        os.makedirs(expect_dir, exist_ok=True)
        for name, data in (("stdout", stdout), ("stderr", stderr)):
            p = os.path.join(expect_dir, name)
            if data:
                with open(p, "wb") as f:
                    f.write(data)
            elif os.path.exists(p):
                os.remove(p)
        if os.path.isdir(files_dir):
            shutil.rmtree(files_dir)
        ignored = tuple(case.get("ignore", []))
        for rel, data in after.items():
            if before.get(rel, "missing") == data:
                continue
            if ignored and rel.startswith(ignored):
                continue
            target = os.path.join(files_dir, rel)
            if data is None:
                os.makedirs(target, exist_ok=True)
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                # The working folder of this run means nothing to the next.
                f.write(FOLDER.sub(lambda m: m.group(1) + b"(the working folder)", data)
                        if isinstance(data, bytes) else b"")
        case["status"] = status if status < 128 else status - 256
        with open(os.path.join(case_dir, "case.json"), "w", encoding="utf-8") as f:
            json.dump(case, f, indent=2, ensure_ascii=False)
            f.write("\n")
        print("updated %s (status %d)" % (case_dir, status))
        shutil.rmtree(scratch)
        return 0

    problems = []
    want_status = case.get("status", 0) & 0xFF
    if status != want_status:
        problems.append("exit status: expected %d, got %d" % (want_status, status))
    compare("stdout", expected_console("stdout"), stdout, problems)
    compare("stderr", expected_console("stderr"), stderr, problems)

    expected_files = tree(files_dir) if os.path.isdir(files_dir) else {}
    for rel in case.get("any_content", []):
        if rel not in after:
            problems.append("missing file %s" % rel)
        else:
            expected_files[rel] = after[rel]
    ignored = tuple(case.get("ignore", []))
    for rel in sorted(after):
        if rel.endswith(".partial~") and rel not in before:
            problems.append("partial file left: %s" % rel)
    for rel in sorted(set(after) | set(expected_files) | set(before)):
        if ignored and rel.startswith(ignored) and rel not in expected_files:
            continue
        if (rel not in expected_files and rel not in before
                and any(fnmatch.fnmatchcase(rel, g) for g in opts.extra_output)):
            continue
        if rel in expected_files:
            if rel not in after:
                problems.append("missing file %s" % rel)
            else:
                compare("file " + rel, expected_files[rel], after[rel], problems)
        elif rel in case.get("removed", []):
            if rel in after:
                problems.append("input %s was not removed" % rel)
        elif rel in before:
            if rel.endswith("/") and os.path.isdir(os.path.join(work, rel)):
                continue  # an empty input folder that now holds files
            if rel not in after:
                problems.append("input %s was removed" % rel)
            elif after[rel] != before[rel]:
                problems.append("input %s was changed: %s" % (rel, show(after[rel])))
        else:
            problems.append("unexpected file %s: %s" % (rel, show(after[rel])))

    if problems:
        print("FAILED %s" % case_dir)
        print("command: %s" % " ".join(repr(c) for c in cmd))
        for p in problems:
            print(p)
        print("--- stdout (%d bytes) ---\n%s" % (len(stdout), show(stdout, 3000)))
        print("--- stderr (%d bytes) ---\n%s" % (len(stderr), show(stderr, 3000)))
        if opts.keep:
            print("working folder kept in %s" % work)
        else:
            shutil.rmtree(scratch, ignore_errors=True)
        return 1
    shutil.rmtree(scratch, ignore_errors=True)
    print("ok %s" % os.path.basename(case_dir))
    return 0


if __name__ == "__main__":
    sys.exit(main())
