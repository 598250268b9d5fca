#!/usr/bin/env python3
"""The folder form of reportgen's command line against the positional form.

`reportgen DIR [options]` must write exactly the files that the positional
call with the same runs, architectures, kinds, image URL and rows writes
(the overview's Command row aside, which shows the call as given), take
what it is not told from the result files present, print a short account
whose counts this check works out from the files itself, end with the
overview's path, and refuse a folder without res/ saying so.

For the bundled example it runs: the folder form with every option, then
with each option left out in turn, then with none; each against the
positional call worked out here.

usage: check_folder_form.py --program REPORTGEN --example DIR [--emulator CMD]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

KINDS = ["train", "test", "vali"]
RESULT = re.compile(r"^(train|test|vali)([1-9][0-9]*|0)_([1-9][0-9]*)\.res$")
COMMAND_ROW = re.compile(rb"<tr><th class=\"name\">Command</th><td class=\"name\">.*?</td></tr>")
DATE = re.compile(rb"(Generated: |generated at )[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] "
                  rb"[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}")


def folder_url(path):
    """The file URL of an absolute path, as the program makes it."""
    url = "file://" + ("" if path.startswith("/") else "/")
    for c in path.replace("\\", "/"):
        url += "%%%02X" % ord(c) if ord(c) <= 32 or c in '%#?"' or ord(c) == 127 else c
    return url if url.endswith("/") else url + "/"


def shell_word(argument):
    """An argument as the overview's Command row writes it, so that a shell
    reads it back: as it is when it holds only letters, digits and
    "_./:=@%+,-", else in double quotes with \\ " $ ` escaped."""
    if argument and all(c.isascii() and (c.isalnum() or c in "_./:=@%+,-") for c in argument):
        return argument
    return '"' + re.sub(r'([\\"$`])', r"\\\1", argument) + '"'


def tree_contents(res):
    files = [RESULT.match(n) for n in os.listdir(res)]
    files = [m for m in files if m]
    return {
        "files": len(files),
        "runs": max(int(m.group(3)) for m in files),
        "first": min(int(m.group(2)) for m in files),
        "last": max(int(m.group(2)) for m in files),
        "kinds": [k for k in KINDS if any(m.group(1) == k for m in files)],
    }


def blocks_of(path):
    with open(path, encoding="latin-1") as f:
        return sum(1 for line in f if re.match(r"#[0-9]", line))


def outputs(folder):
    """Every file the report wrote, its bytes with the dates and the
    Command row masked."""
    found = {}
    for sub in ("html", "dat"):
        for base, _, names in os.walk(os.path.join(folder, sub)):
            for n in names:
                p = os.path.join(base, n)
                with open(p, "rb") as f:
                    data = DATE.sub(lambda m: m.group(1) + b"<date>", f.read())
                found[os.path.relpath(p, folder)] = COMMAND_ROW.sub(b"<command>", data)
    return found


def clean(folder):
    for sub in ("html", "dat"):
        shutil.rmtree(os.path.join(folder, sub), ignore_errors=True)


def run(program, emulator, args, cwd):
    command = [c for c in emulator.split(";") if c] + [program] + args
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def program_path(path, emulator):
    """An absolute path as the program sees it: under Wine the host's
    folders lie on drive Z:, with backslashes."""
    return "Z:" + path.replace("/", "\\") if emulator else path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--example", required=True)
    parser.add_argument("--emulator", default="")
    opts = parser.parse_args()
    program = os.path.abspath(opts.program)
    problems = []
    scratch = tempfile.mkdtemp(prefix="folder-form-")
    try:
        exp = os.path.join(scratch, "my exp")  # a blank, to be percent-encoded
        shutil.copytree(os.path.join(opts.example, "pat"), os.path.join(exp, "pat"))
        shutil.copytree(os.path.join(opts.example, "res"), os.path.join(exp, "res"))
        absolute = program_path(os.path.realpath(exp), opts.emulator)
        tree = tree_contents(os.path.join(exp, "res"))
        full = {"runs": "2", "architectures": "4-5", "kinds": "test,vali",
                "images": "http://images.example/", "rows": "7"}
        cases = [("every option", dict(full))]
        for left_out in full:
            cases.append(("without --" + left_out,
                          {k: v for k, v in full.items() if k != left_out}))
        cases.append(("no option", {}))
        for name, given in cases:
            runs = given.get("runs", str(tree["runs"]))
            first, last = (given["architectures"].split("-") if "architectures" in given
                           else (str(tree["first"]), str(tree["last"])))
            kinds = given["kinds"].split(",") if "kinds" in given else tree["kinds"]
            url = given.get("images", folder_url(absolute))
            rows = given.get("rows", "20")
            positional = [runs, first, last, url, rows] + ["1" if k in kinds else "0" for k in KINDS]
            clean(exp)
            expected_run = run(program, opts.emulator, positional, exp)
            expected = outputs(exp)
            clean(exp)
            args = ["my exp"]
            for option, value in given.items():
                args += ["--" + option, value]
            got_run = run(program, opts.emulator, args, scratch)
            got = outputs(exp)
            if got_run.returncode != expected_run.returncode:
                problems.append("%s: status %d, the positional call's %d"
                                % (name, got_run.returncode, expected_run.returncode))
            if got_run.stderr != expected_run.stderr:
                problems.append("%s: standard error %r, the positional call's %r"
                                % (name, got_run.stderr[:300], expected_run.stderr[:300]))
            if sorted(got) != sorted(expected):
                problems.append("%s: wrote %d files, the positional call %d (%s)"
                                % (name, len(got), len(expected),
                                   sorted(set(got) ^ set(expected))[:5]))
            for path in sorted(set(got) & set(expected)):
                if got[path] != expected[path]:
                    problems.append("%s: %s differs from the positional call's" % (name, path))
            # The account: what was read, worked out here from the files.
            account = got_run.stdout.decode("utf-8").replace("\r\n", "\n").splitlines()
            arch_numbers = range(int(first), int(last) + 1)
            files = [os.path.join(exp, "res", "%s%d_%d.res" % (k, a, r))
                     for a in arch_numbers for r in range(1, int(runs) + 1) for k in kinds]
            present = [f for f in files if os.path.exists(f)]
            patterns = sum(blocks_of(f) for f in present)
            want = "  %d of %d result files read: %d classified patterns" % (
                len(present), len(files), patterns)
            if len(account) < 3 or not account[1].startswith(want):
                problems.append("%s: the account's counts %r, not %r" % (name, account[1:2], want))
            index = absolute + ("\\html\\index.html" if opts.emulator else "/html/index.html")
            if not account or account[-1] != "Open first: " + index:
                problems.append("%s: the account ends %r, not with the overview's path"
                                % (name, account[-1:]))
            with open(os.path.join(exp, "html", "index.html"), "rb") as f:
                overview = f.read()
            shown = "reportgen " + " ".join(shell_word(a) for a in [absolute] + args[1:])
            if shown.encode() not in overview.replace(b"&quot;", b'"'):
                problems.append("%s: the overview does not show the call as %r" % (name, shown))

        # --quiet: nothing on standard output, the same files.
        clean(exp)
        quiet = run(program, opts.emulator, ["--quiet", "my exp"], scratch)
        if quiet.returncode != 0 or quiet.stdout:
            problems.append("--quiet: status %d, standard output %r" % (quiet.returncode,
                                                                        quiet.stdout[:200]))

        # A folder without res/: said, nothing written, the usage status.
        bare = os.path.join(scratch, "bare")
        os.makedirs(os.path.join(bare, "pat"))
        refused = run(program, opts.emulator, ["bare"], scratch)
        message = refused.stderr.decode("utf-8", "replace")
        if (refused.returncode != 255 or refused.stdout or "holds no folder res" not in message
                or os.listdir(bare) != ["pat"]):
            problems.append("a folder without res: status %d, %r, left %r"
                            % (refused.returncode, message, os.listdir(bare)))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for problem in problems:
        print("check_folder_form: " + problem)
    if problems:
        return 1
    print("check_folder_form: %d calls of the folder form match the positional form" % len(cases))
    return 0


if __name__ == "__main__":
    sys.exit(main())
