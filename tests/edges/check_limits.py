#!/usr/bin/env python3
"""Runs reportgen just below, at and just above every limit its manual page
states, and checks what the page promises there:

  * more than 1000 runs only with the pattern files of the last run, and
    more than 1000 architectures only with a result file of the last one;
    a refused call prints nothing on standard output, writes nothing and
    ends with status -1;
  * numbers read with atoi rules within 32 bits: 2147483647 is taken as it
    stands, 2147483648 is read as 2147483647 with a note, and an
    architecture range that ends at 2147483647 ends there;
  * at most 10000 output units in pat/train0.pat (10001 is refused before
    anything is written; 9999 and 10000 are left to the unit tests, as a
    report of 10000 classes is a statistics page of about 2 GB);
  * the first image link shown whole up to 120 characters in the hint.

Every expectation is worked out here from those rules, not copied from a
run.

usage: check_limits.py --program REPORTGEN [--emulator CMD]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

CRLF = "\r\n"
RUNS_TAIL = "; more than 1000 runs are read only when the pattern files of the last run are there"
ARCHS_TAIL = ("; more than 1000 architectures are read only when a result file of the last one "
              "is there")


def write(root, files):
    for rel, text in files.items():
        path = os.path.join(root, *rel.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(text.encode("latin-1"))


def listing(root):
    found = set()
    for base, dirs, names in os.walk(root):
        for name in dirs + names:
            found.add(os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/"))
    return found


TRAIN0 = {"pat/train0.pat": "No. of output units : 2" + CRLF}


def one_image(name):
    """A test pattern file of run 1 with one image, and its result file for
    architecture 1 (right)."""
    return {
        "pat/test1.pat": "SNNS pattern definition file V3.2" + CRLF +
                         "No. of output units : 2" + CRLF +
                         '# Patron de entrada 1, Imagen:"%s"' % name + CRLF + "0.5" + CRLF +
                         "# Patron de salida 1:" + CRLF + "1 0" + CRLF,
        "res/test1_1.res": "SNNS result file V1.4-3D" + CRLF + "teaching output included" + CRLF +
                           "#1.1" + CRLF + "1 0" + CRLF + "0.9 0.1" + CRLF,
    }


class Row:
    def __init__(self, name, args, files=None, status=0, refusal=None, stderr_has=(),
                 stderr_lacks=(), stdout_has=(), folders=None, written=(), quiet=True):
        """refusal: the one line on standard error of a call that writes
        nothing; quiet: nor does it print anything on standard output."""
        self.name, self.args, self.files = name, args, dict(TRAIN0, **(files or {}))
        self.status, self.refusal, self.quiet = status, refusal, quiet
        self.stderr_has, self.stderr_lacks, self.stdout_has = stderr_has, stderr_lacks, stdout_has
        self.folders, self.written = folders, written


def args(runs="1", first="1", last="1", url="u", rows="5", kinds=("0", "1", "0")):
    return [runs, first, last, url, rows] + list(kinds)


def hint_of(link):
    return ('reportgen: hint: the image links will not show: the first one, "%s", leads to no '
            "file from .\\html\\Architecture_1, where the pages are" % link)


def rows():
    table = []
    # Runs: up to 1000 taken without a look at the files; 1001 only with
    # the pattern file of run 1001 of every selected kind.
    for runs in (999, 1000):
        table.append(Row("%d runs" % runs, args(runs=str(runs)),
                         stdout_has=["Runs: %d" % runs, "run: %d - arquitectura: 1" % runs],
                         stderr_lacks=["refused"]))
    table.append(Row("1001 runs without the last pattern file", args(runs="1001"), status=-1,
                     refusal="reportgen: 1001 runs refused: .\\pat\\test1001.pat cannot be opened" +
                     RUNS_TAIL))
    table.append(Row("1001 runs with the last pattern file", args(runs="1001"),
                     files={"pat/test1001.pat": ""},
                     stdout_has=["run: 1001 - arquitectura: 1"], stderr_lacks=["refused"]))
    table.append(Row("1001 runs, train and test, only the test file of run 1001",
                     args(runs="1001", kinds=("1", "1", "0")), files={"pat/test1001.pat": ""},
                     status=-1,
                     refusal="reportgen: 1001 runs refused: .\\pat\\train1001.pat cannot be "
                     "opened" + RUNS_TAIL))
    # Architectures: 1000 of them ending at the largest 32-bit number are
    # all reported, and the loop ends there; 1001 are refused.
    top = 2147483647
    table.append(Row("1000 architectures up to 2147483647",
                     args(first=str(top - 999), last=str(top)),
                     folders=["Architecture_%d" % a for a in range(top - 999, top + 1)],
                     stderr_lacks=["refused"]))
    table.append(Row("1001 architectures up to 2147483647",
                     args(first=str(top - 1000), last=str(top)), status=-1,
                     refusal="reportgen: architectures %d to %d refused: .\\res\\test%d_1.res cannot"
                     " be opened" % (top - 1000, top, top) + ARCHS_TAIL))
    table.append(Row("1001 architectures, no run", args(runs="0", first="1", last="1001"),
                     status=-1,
                     refusal="reportgen: architectures 1 to 1001 refused: no result file is to be "
                     "read" + ARCHS_TAIL))
    # 32 bits: the largest number as it stands, one more read as it.
    table.append(Row("architectures 2147483646 to 2147483647", args(first=str(top - 1), last=str(top)),
                     folders=["Architecture_%d" % (top - 1), "Architecture_%d" % top],
                     stderr_lacks=["out of range", "not a number"]))
    table.append(Row("architecture 2147483648", args(first=str(top), last=str(top + 1)),
                     folders=["Architecture_%d" % top],
                     stderr_has=['reportgen: last architecture "2147483648" is out of range; read '
                                 "as 2147483647"],
                     stdout_has=["Arquitecturas: 2147483647 - 2147483648"]))
    table.append(Row("row limit 2147483647", args(rows=str(top)), folders=["Architecture_1"],
                     written=["html/worst2147483647.html"],
                     stderr_lacks=["out of range", "not a number"]))
    table.append(Row("row limit 2147483648", args(rows=str(top + 1)), folders=["Architecture_1"],
                     written=["html/worst2147483648.html"],
                     stderr_has=['reportgen: row limit "2147483648" is out of range; read as '
                                 "2147483647"]))
    # Output units.
    table.append(Row("10001 output units", args(),
                     files={"pat/train0.pat": "No. of output units : 10001" + CRLF}, status=-1,
                     refusal="reportgen: .\\pat\\train0.pat gives 10001 output units; at most 10000 "
                     "can be reported", quiet=False, stdout_has=["Arquitecturas: 1 - 1"]))
    # The first image link in the hint: the URL, then the name's path after
    # its colon, with slashes.
    for length in (119, 120, 121):
        name = "C:\\i\\a.png"
        url = "x" * (length - len("/i/a.png"))
        link = url + "/i/a.png"
        shown = link if length <= 120 else link[:120] + "..."
        table.append(Row("a first image link of %d characters" % length, args(url=url),
                         files=one_image(name), stderr_has=[hint_of(shown)]))
    return table


def run_row(row, program, emulator, scratch):
    work = os.path.join(scratch, "".join(c if c.isalnum() else "_" for c in row.name))
    os.makedirs(work)
    write(work, row.files)
    before = listing(work)
    cmd = [c for c in emulator.split(";") if c] + [program] + row.args
    proc = subprocess.run(cmd, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, timeout=300)
    out = proc.stdout.decode("latin-1").replace("\r\n", "\n")
    err = proc.stderr.decode("latin-1").replace("\r\n", "\n")
    problems = []
    # -1 is 255 to a POSIX shell; compared as the byte either way.
    if proc.returncode & 0xFF != row.status & 0xFF:
        problems.append("status %d, want %d; stderr starts %r" % (proc.returncode, row.status,
                                                                 err[:300]))
    if row.refusal is not None:
        if out and row.quiet:
            problems.append("a refused call printed on standard output: %r" % out[:200])
        if err != row.refusal + "\n":
            problems.append("stderr %r, want the one line %r" % (err[:400], row.refusal))
        if listing(work) != before:
            problems.append("a refused call wrote %r" % sorted(listing(work) - before)[:5])
    lines = set(out.split("\n"))
    for line in row.stdout_has:
        if line not in lines:
            problems.append("no line %r on standard output" % line)
    err_lines = err.split("\n")
    for text in row.stderr_has:
        if not any(line.startswith(text) for line in err_lines):
            problems.append("no line starting %r on standard error; it holds %r" % (text, err[:600]))
    for text in row.stderr_lacks:
        if text in err:
            problems.append("standard error says %r: %r" % (text, err[:400]))
    after = listing(work)
    if row.folders is not None:
        folders = sorted(p[len("html/"):] for p in after
                         if p.startswith("html/Architecture_") and p.count("/") == 1)
        if folders != sorted(row.folders):
            problems.append("%d architecture folders (%r ...), want %d (%r ...)" % (
                len(folders), folders[:2], len(row.folders), sorted(row.folders)[:2]))
    for path in row.written:
        if path not in after:
            problems.append("%s was not written" % path)
    shutil.rmtree(work, ignore_errors=True)
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    program = os.path.abspath(opts.program)
    scratch = tempfile.mkdtemp(prefix="limits-")
    failed = 0
    table = rows()
    for row in table:
        problems = run_row(row, program, opts.emulator, scratch)
        print("%s %s" % ("FAIL" if problems else "ok  ", row.name))
        for p in problems:
            print("    " + p)
        failed += bool(problems)
    shutil.rmtree(scratch, ignore_errors=True)
    print("%d rows, %d failed" % (len(table), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
