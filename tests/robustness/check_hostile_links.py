#!/usr/bin/env python3
"""Image names and image URLs built to make a link run a script, in every
spelling a browser still reads as a scheme: no page reportgen writes may
hold a link (href or src, as the HTML parser gives the attribute) whose
scheme, judged here the way a browser's URL parser judges it, is other
than http, https, file or a drive letter; images.csv's links neither; one
line on standard error counts the distinct links that were made safe; and
an image URL with such a scheme is refused before anything is written.

usage: check_hostile_links.py --program REPORTGEN [--emulator CMD]
"""
import argparse
import csv
import html.parser
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Names as a pattern file carries them; a link is the URL, then the name
# after its first colon, blanks dropped, backslashes as slashes.
NAMES = [
    "x:javascript:alert(1)", "y:javascript:alert(1)", "x:JaVaScRiPt:alert(2)",
    "x:java\tscript:alert(3)", "x:\x01javascript:alert(4)", "x: javascript :alert(5)",
    "x:\x1f\x7fjavascript:alert(6)", "x:data:text/html,<b>7</b>", "x:vbscript:msgbox(8)",
    "x:script:alert(9)", "C:\\set\\a.png", "x:http://pics.example/b.png", "x:C:/set/c.png",
    "x:file:///set/d.png", "x:HTTPS://pics.example/e.png",
]
SAFE_SCHEMES = ("http", "https", "file")
REFUSED_URLS = ["javascript:alert(1)//", " JavaScript:alert(1)//", "java\tscript:alert(1)//",
                "data:text/html,"]


def browser_scheme(url):
    """The scheme as the URL standard's parser finds it, or None."""
    controls = "".join(chr(c) for c in range(0x21))
    text = url.strip(controls)
    text = text.replace("\t", "").replace("\n", "").replace("\r", "")
    m = re.match(r"([A-Za-z][A-Za-z0-9+.\-]*):", text)
    return m.group(1).lower() if m else None


def is_safe(url):
    scheme = browser_scheme(url)
    return scheme is None or len(scheme) == 1 or scheme in SAFE_SCHEMES


def link_of(name, url):
    rest = name.split(":", 1)[1] if ":" in name else name
    return url + rest.replace(" ", "").replace("\\", "/")


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []

    def handle_starttag(self, tag, attrs):
        for key, value in attrs:
            if key in ("href", "src") and value is not None:
                self.links.append(value)


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("latin-1"))


def make_tree(work):
    lines = ["SNNS pattern definition file V3.2", "generated at Mon Mar  4 10:00:00 2024", "", "",
             "No. of patterns : %d" % len(NAMES), "No. of input units : 1",
             "No. of output units : 2", ""]
    blocks = ["SNNS result file V1.4-3D", "generated at Mon Mar  4 11:00:00 2024", "",
              "No. of patterns     : %d" % len(NAMES), "teaching output included"]
    for i, name in enumerate(NAMES, 1):
        target = i % 2
        lines += ['# Patron de entrada %d, Imagen:"%s"' % (i, name), "0.5",
                  "# Patron de salida %d:" % i, "1 0" if target == 0 else "0 1"]
        # Every third image wrong: the worst-image pages and the category
        # pages both show some.
        wrong = i % 3 == 0
        output = target if not wrong else 1 - target
        blocks += ["#%d.1" % i, "1 0" if target == 0 else "0 1",
                   "0.9 0.1" if output == 0 else "0.1 0.9"]
    write(os.path.join(work, "pat", "train0.pat"), lines[:8])
    write(os.path.join(work, "pat", "test1.pat"), lines)
    write(os.path.join(work, "res", "test1_1.res"), blocks + [""])


def check_report(program, scratch, url, problems):
    work = os.path.join(scratch, "url-%d" % len(url))
    make_tree(work)
    proc = subprocess.run(program + ["1", "1", "1", url, "20", "0", "1", "0"], cwd=work,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    label = "URL %r" % url
    if proc.returncode != 0:
        problems.append("%s: status %d: %r" % (label, proc.returncode, proc.stderr))
        return
    pages = 0
    for base, _, files in os.walk(os.path.join(work, "html")):
        for name in files:
            if not name.endswith(".html"):
                continue
            pages += 1
            parser = Links()
            parser.feed(open(os.path.join(base, name), "rb").read().decode("utf-8", "replace"))
            for link in parser.links:
                if not is_safe(link):
                    problems.append("%s: %s links to %r" % (label, name, link))
    if pages < 8:
        problems.append("%s: only %d pages were written" % (label, pages))
    raw = open(os.path.join(work, "html", "images.csv"), "rb").read().decode("utf-8")
    for row in csv.DictReader(io.StringIO(raw, newline="")):
        if not is_safe(row["link"]):
            problems.append("%s: images.csv links to %r" % (label, row["link"]))
    unsafe = {link_of(n, url) for n in NAMES if not is_safe(link_of(n, url))}
    note = ("reportgen: %d image link%s a scheme other than http:, https: or file:"
            % (len(unsafe), " has" if len(unsafe) == 1 else "s have"))
    lines = [line for line in proc.stderr.decode("latin-1").splitlines() if "scheme" in line]
    if len(unsafe) < 5 or len(lines) != 1 or not lines[0].startswith(note):
        problems.append("%s: %d unsafe links, the count line expected to start %r, got %r"
                        % (label, len(unsafe), note, lines))


def check_refused(program, scratch, url, problems):
    work = os.path.join(scratch, "refused")
    shutil.rmtree(work, ignore_errors=True)
    make_tree(work)
    proc = subprocess.run(program + ["1", "1", "1", url, "20", "0", "1", "0"], cwd=work,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    err = proc.stderr.decode("latin-1")
    if (proc.returncode != 255 or proc.stdout or err.count("\n") != 1
            or "has the scheme" not in err or os.path.exists(os.path.join(work, "html"))):
        problems.append("URL %r: expected a refusal, status 255, nothing written; got status "
                        "%d, stderr %r" % (url, proc.returncode, err))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    program = [c for c in opts.emulator.split(";") if c] + [os.path.abspath(opts.program)]
    scratch = tempfile.mkdtemp(prefix="hostile-links-")
    problems = []
    try:
        # No URL: the names alone make the scheme; "java": the two together.
        for url in ("", "java"):
            check_report(program, scratch, url, problems)
        for url in REFUSED_URLS:
            check_refused(program, scratch, url, problems)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if problems:
        print("\n".join(problems))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
