#!/usr/bin/env python3
"""Runs one row of a bad-input table as an end-to-end case.

A table is a JSON file {"rows": [row, ...]}. A row:
  "name"          the row's name (the CTest test is <table>.<name>)
  "args"          the command line after the program name
  "files"         {"path": "text"}: the working folder before the run; the
                  text is taken as Latin-1, so "\\u0000" .. "\\u00ff" are bytes
  "setup", "posix_only", "ignore", "any_content", "file_size_limit",
  "memory_limit", "removed"   as in tests/e2e/run_case.py
  "status"        the expected exit status
  "stdout", "stderr"          expected console text (LF line ends)
  "stderr_windows"            where a Windows build's system answer differs
  "expect_files"  {"path": "text"}: every file created or changed

The row becomes a case folder in a temporary folder, which
tests/e2e/run_case.py then runs. Any other arguments are passed on to it.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_CASE = os.path.join(HERE, "..", "e2e", "run_case.py")


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(text.encode("latin-1"))


def main():
    args = sys.argv[1:]
    table_path, row_name = args[0], args[1]
    with open(table_path, encoding="utf-8") as f:
        table = json.load(f)
    rows = [r for r in table["rows"] if r["name"] == row_name]
    if len(rows) != 1:
        raise SystemExit("no single row %r in %s" % (row_name, table_path))
    row = rows[0]
    case_dir = tempfile.mkdtemp(prefix="row-")
    try:
        case = {k: row[k] for k in ("args", "status", "setup", "posix_only", "ignore", "any_content",
                                    "timeout", "file_size_limit", "memory_limit", "removed")
                if k in row}
        case["description"] = row.get("description", row_name)
        with open(os.path.join(case_dir, "case.json"), "w", encoding="utf-8") as f:
            json.dump(case, f)
        write_tree(os.path.join(case_dir, "in"), row.get("files", {}))
        os.makedirs(os.path.join(case_dir, "in"), exist_ok=True)
        expect = os.path.join(case_dir, "expect")
        os.makedirs(expect)
        for key, name in (("stdout", "stdout"), ("stderr", "stderr"),
                          ("stdout_windows", "stdout.windows"), ("stderr_windows", "stderr.windows")):
            if key in row:
                with open(os.path.join(expect, name), "wb") as f:
                    f.write(row[key].encode("latin-1"))
        write_tree(os.path.join(expect, "files"), row.get("expect_files", {}))
        return subprocess.call([sys.executable, RUN_CASE, "--case", case_dir] + args[2:])
    finally:
        shutil.rmtree(case_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
