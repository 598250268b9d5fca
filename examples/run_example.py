#!/usr/bin/env python3
"""Reports the bundled example experiment in a scratch working folder.

    run_example.py --reportgen EXE --work DIR [--example DIR]

Copies the example (default: snns-digits beside this script) into --work,
which is emptied first, runs reportgen there as the example's README says
(3 runs, architectures 3 to 5, image links into the copy's images/, worst
pages of 20 rows, all three file kinds), and prints the page to open.
Nothing else is placed beside the report: reportgen writes the chart
scripts into dat/js/ itself. The example folder itself is only read.
"""
import argparse
import pathlib
import shutil
import subprocess
import sys
import urllib.parse


def image_url(images):
    """A file URL for the folder of PNGs; blanks and other unsafe
    characters of the path are percent-encoded, so the links hold none."""
    return "file://" + urllib.parse.quote(str(images.resolve()))


def run(reportgen, example, work, quiet=False):
    """Returns reportgen's exit status (0 when all pages were written) and
    what it wrote on standard error (nothing, for the example)."""
    work = pathlib.Path(work)
    if work.exists():
        shutil.rmtree(work)
    shutil.copytree(example, work)
    args = [str(pathlib.Path(reportgen).resolve()), "3", "3", "5",
            image_url(work / "images"), "20", "1", "1", "1"]
    result = subprocess.run(args, cwd=work, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    (work / "reportgen.log").write_bytes(result.stdout + result.stderr)
    if not quiet or result.returncode != 0 or result.stderr:
        sys.stdout.write(result.stdout.decode("latin-1"))
        sys.stderr.write(result.stderr.decode("latin-1"))
    return result.returncode, result.stderr


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--reportgen", required=True)
    parser.add_argument("--work", required=True, help="working folder to create")
    parser.add_argument("--example", default=str(here / "snns-digits"))
    args = parser.parse_args()
    status, _ = run(args.reportgen, args.example, args.work, quiet=True)
    work = pathlib.Path(args.work).resolve()
    if status != 0:
        print("run_example: reportgen ended with status %d (its output: %s)"
              % (status, work / "reportgen.log"), file=sys.stderr)
        return 1
    print("Report written. Open in a browser:")
    overview = work / "html" / "index.html"
    if overview.exists():
        print("  %s" % overview)
    print("  %s" % (work / "html" / "Architecture_3" / "statistics.html"))
    print("Pages over all architectures: %s" % (work / "html" / "worst20.html"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
