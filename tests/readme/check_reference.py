#!/usr/bin/env python3
"""Holds the column lists of docs/reference.md against what the programs
write and read, and against the manual pages, so that none of them drifts:

  - reportgen, run on a copy of the bundled example, writes CSV files into
    html/; for every one of them docs/reference.md has a table marked
    `<!-- columns: <file> -->` whose first cells are the header's columns,
    in the header's order, and docs/man/reportgen.1 lists the same columns
    under html/<file>. A table for a file reportgen does not write fails
    too, and so does a file the README's paragraph on the CSV files does
    not name.
  - predimport, given a CSV without its columns, names the columns its
    header needs; the table marked `<!-- columns: predictions -->` has
    exactly those and the score columns (`score_<class>`), and so does the
    INPUT section of docs/man/predimport.1.
  - the explorer's address keys (the table FIELDS of
    reportgen/explorer/page/explore_state.js) are the keys of the table marked
    `<!-- keys: explorer -->` and of the list in docs/man/reportgen.1.
  - every link of the README into docs/reference.md leads to a heading
    there.

  check_reference.py --source <source tree> --reportgen <exe> --predimport <exe>
                     [--emulator <runner>]

On a cross build (an emulator given) it is skipped (status 77): the
columns and keys are the same texts on every system, and the native build
holds them.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def marked_tables(text, kind):
    """{name: [first cells]} of the tables after `<!-- <kind>: <name> -->`;
    a first cell may hold several names in backticks (`fmin`, `fmax`)."""
    found = {}
    for match in re.finditer(r"<!-- %s: (\S+) -->\n" % kind, text):
        names = []
        rows = text[match.end():].split("\n")
        for line in rows:
            if not line.startswith("|"):
                break
            first = line.strip("|").split("|")[0].strip()
            if first in ("column", "key") or set(first) <= set("-"):
                continue
            names += re.findall(r"`([^`]+)`", first)
        found[match.group(1)] = names
    return found


def man_csv_columns(man):
    """{file: [columns]} of the CSV files reportgen.1 lists as html/<file>."""
    found = {}
    lines = man.split("\n")
    for i, line in enumerate(lines):
        match = re.match(r"\.B html/(\w+\.csv)$", line)
        if match and i + 1 < len(lines):
            listing = lines[i + 1].replace("\\%", "").replace("\\:", "")
            listing = re.split(r"[\s:]", listing, 1)[0]
            found[match.group(1)] = [c for c in listing.split(",") if c]
    return found


def man_input_columns(man):
    """The columns of predimport.1's INPUT section: the tags of its .TP
    entries, \\fIclass\\fP written <class>."""
    section = man.split("\n.SH INPUT\n", 1)[1].split("\n.SH ", 1)[0]
    columns = []
    lines = section.split("\n")
    for i, line in enumerate(lines[:-1]):
        if line != ".TP":
            continue
        tag = lines[i + 1]
        match = re.match(r"\.BR? (.*)$", tag)
        if not match:
            continue
        text = re.sub(r"\\fI(.*?)\\f[PR]", r"<\1>", match.group(1))
        columns.append(text.replace(" ", "").replace('"', ""))
    return columns


def slug(heading):
    """The anchor a heading gets on GitHub and in most Markdown viewers."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def run(exe, args, cwd):
    return subprocess.run([os.path.abspath(exe)] + args, cwd=cwd, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)


def written_headers(opts, scratch):
    """{file: [columns]} of the CSV files reportgen writes for the example."""
    work = os.path.join(scratch, "example")
    shutil.copytree(os.path.join(opts.source, "examples", "snns-digits"), work)
    url = "file://" + os.path.join(work, "images")
    proc = run(opts.reportgen, ["--quiet", "3", "3", "5", url, "20", "1", "1", "1"], work)
    if proc.returncode != 0:
        raise SystemExit("reportgen ended with %d: %s" % (proc.returncode, proc.stderr[-2000:]))
    headers = {}
    html = os.path.join(work, "html")
    for name in sorted(os.listdir(html)):
        if name.endswith(".csv"):
            with open(os.path.join(html, name), "rb") as f:
                first = f.readline()
            if not first.endswith(b"\r\n"):
                raise SystemExit("html/%s: the header row does not end in CR LF" % name)
            headers[name] = first[:-2].decode("utf-8").split(",")
    if not headers:
        raise SystemExit("reportgen wrote no CSV file into html/")
    return headers


def needed_columns(opts, scratch):
    """The columns predimport says its header needs, and the form of its
    score columns, from its message on a CSV that has none of them."""
    work = os.path.join(scratch, "predimport")
    os.makedirs(work)
    with open(os.path.join(work, "p.csv"), "w") as f:
        f.write("x\n1\n")
    proc = run(opts.predimport, ["p.csv"], work)
    message = proc.stderr.decode("utf-8", "replace")
    match = re.search(r"the header needs (.*?) \(or (.*?)\)", message)
    if proc.returncode != 1 or not match:
        raise SystemExit("predimport did not name the columns it needs (status %d): %s"
                         % (proc.returncode, message))
    names = re.split(r", | and ", match.group(1))
    return names, match.group(2)


def compare(problems, what, expected, given):
    if given is None:
        problems.append("%s: none listed; the program has %s" % (what, ", ".join(expected)))
    elif given != expected:
        missing = [c for c in expected if c not in given]
        extra = [c for c in given if c not in expected]
        said = []
        if missing:
            said.append("lacks " + ", ".join(missing))
        if extra:
            said.append("has %s, which the program does not" % ", ".join(extra))
        if not said:
            said.append("has the columns in another order: %s" % ", ".join(given))
        problems.append("%s %s" % (what, "; ".join(said)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--reportgen", required=True)
    ap.add_argument("--predimport", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    if opts.emulator:
        print("skipped: a cross build writes the same columns as the native one")
        return 77
    source = opts.source
    reference = read(os.path.join(source, "docs", "reference.md"))
    readme = read(os.path.join(source, "README.md"))
    reportgen_man = read(os.path.join(source, "docs", "man", "reportgen.1"))
    predimport_man = read(os.path.join(source, "docs", "man", "predimport.1"))
    explorer = read(os.path.join(source, "reportgen", "explorer", "page", "explore_state.js"))
    problems = []
    scratch = tempfile.mkdtemp(prefix="check-reference-")
    try:
        headers = written_headers(opts, scratch)
        needed, scores = needed_columns(opts, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    # The CSV files reportgen writes.
    tables = marked_tables(reference, "columns")
    man_columns = man_csv_columns(reportgen_man)
    csv_paragraph = readme.split("**The numbers as CSV.**", 1)
    for name, columns in headers.items():
        compare(problems, "docs/reference.md, %s," % name, columns, tables.get(name))
        compare(problems, "docs/man/reportgen.1, html/%s," % name, columns, man_columns.get(name))
        if len(csv_paragraph) != 2 or "`%s`" % name not in csv_paragraph[1].split("\n\n", 1)[0]:
            problems.append("the README's paragraph \"The numbers as CSV\" does not name %s" % name)
    for name in sorted(set(tables) - set(headers) - {"predictions"}):
        problems.append("docs/reference.md has columns of %s, which reportgen does not write" % name)
    for name in sorted(set(man_columns) - set(headers)):
        problems.append("docs/man/reportgen.1 lists html/%s, which reportgen does not write" % name)

    # The predictions file predimport reads.
    if "score_0" not in scores or "score_<name>" not in scores:
        problems.append("predimport did not name its score columns, by index and by name: %s"
                        % scores)
    for what, given in (("docs/reference.md, the predictions file,", tables.get("predictions")),
                        ("docs/man/predimport.1, INPUT,", man_input_columns(predimport_man))):
        given = given or []
        plain = [c for c in given if not c.startswith("score_")]
        compare(problems, what, needed, plain)
        if "score_<class>" not in given:
            problems.append("%s lacks the score columns, score_<class>" % what)

    # The explorer's address keys.
    keys = []
    table = re.search(r"var FIELDS = \[(.*?)\n  \];", explorer, re.S)
    if not table:
        problems.append("explore_state.js has no table FIELDS")
    else:
        keys = sorted(set(re.findall(r'\{key: "(\w+)"', table.group(1))))
        if not keys:
            problems.append("explore_state.js's table FIELDS names no key")
    documented = marked_tables(reference, "keys").get("explorer")
    compare(problems, "docs/reference.md, the explorer's keys,", sorted(keys),
            sorted(documented) if documented is not None else None)
    man_keys = re.search(r"fragment of the page's address\s*\(([^)]*)\)", reportgen_man)
    compare(problems, "docs/man/reportgen.1, the explorer's keys,", sorted(keys),
            sorted(re.split(r",\s*", man_keys.group(1).strip())) if man_keys else None)

    # The README's links into the reference.
    anchors = {slug(h) for h in re.findall(r"^#+ (.*)$", reference, re.M)}
    for anchor in re.findall(r"\]\(docs/reference\.md#([^)]+)\)", readme):
        if anchor not in anchors:
            problems.append("the README links to docs/reference.md#%s, a heading it lacks" % anchor)

    if problems:
        print("\n".join(problems))
        return 1
    print("ok: docs/reference.md, the manual pages and the README list the columns and keys "
          "the programs write and read (%d CSV files)" % len(headers))
    return 0


if __name__ == "__main__":
    sys.exit(main())
