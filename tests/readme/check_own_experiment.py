#!/usr/bin/env python3
"""Runs the README's "Your own experiment, step by step" as printed, on the
bundled example's files: the shell blocks marked `<!-- own-experiment: ... -->`
run verbatim in a fresh experiment folder; what the steps leave to the
reader is done here with the example's files (its whole training set as
pat/train.pat for step 1; its result files, validation sets and images for
step 2, the simulator's part).

  check_own_experiment.py --readme README.md --example <folder>
                          (--reportgen <exe> --foldwright <exe> --chart <folder> | --installed)
                          [--emulator <runner>]

With the programs given, they stand in for an installation under ~/.local
(the README's install step): a scratch HOME gets .local/bin/ with them and
.local/share/snns-report-tools/dat/js/ with the chart scripts. With
--installed, HOME and PATH are taken as they are, after the README's own
install step (.ci/quickstart runs it so), and the programs must come from
$HOME/.local/bin.

Checks: every block ends with status 0 and writes nothing on standard
error; Foldwright's folds are the example's fold files (but for the date
line), so the example's result files belong to them; the report's pages and
the chart scripts are in place.

On a cross build (an emulator given) it is skipped (status 77): the blocks
call the programs by name.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap


def blocks(readme):
    """{name: shell text} of the blocks after the own-experiment markers."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    section = text.split("\n## Your own experiment", 1)[1].split("\n## ", 1)[0]
    found = {}
    for name, body in re.findall(r"<!-- own-experiment: (\S+) -->\s*\n\s*```sh\n(.*?)\n\s*```",
                                 section, re.S):
        found[name] = textwrap.dedent(body)
    return found


def run_block(name, script, cwd, env):
    print("== as printed (%s):\n%s" % (name, script))
    proc = subprocess.run(["bash", "-e", "-c", script], cwd=cwd, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    problems = []
    if proc.returncode != 0:
        problems.append("the block %s ended with status %d" % (name, proc.returncode))
    if proc.stderr:
        problems.append("the block %s wrote on standard error:\n%s"
                        % (name, proc.stderr.decode("latin-1")[-2000:]))
    return proc.stdout.decode("latin-1"), problems


def without_date(path):
    """A pattern file's lines but its second, the "generated at" date."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    return lines[:1] + lines[2:]


def stand_in_install(home, opts):
    """What the README's install step leaves under ~/.local, from the
    programs given."""
    bin_dir = os.path.join(home, ".local", "bin")
    os.makedirs(bin_dir)
    for exe in (opts.reportgen, opts.foldwright):
        os.symlink(os.path.abspath(exe), os.path.join(bin_dir, os.path.basename(exe)))
    shutil.copytree(opts.chart, os.path.join(home, ".local", "share", "snns-report-tools", "dat", "js"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--readme", required=True)
    ap.add_argument("--example", required=True)
    ap.add_argument("--reportgen")
    ap.add_argument("--foldwright")
    ap.add_argument("--chart")
    ap.add_argument("--installed", action="store_true")
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    if opts.emulator:
        print("skipped: the blocks call the programs by name")
        return 77
    if not opts.installed and not (opts.reportgen and opts.foldwright and opts.chart):
        ap.error("give --reportgen, --foldwright and --chart, or --installed")
    found = blocks(opts.readme)
    for name in ("folds", "report"):
        if name not in found:
            print("the README has no block marked own-experiment: %s" % name)
            return 1
    example = os.path.abspath(opts.example)
    scratch = tempfile.mkdtemp(prefix="own-experiment-")
    try:
        env = dict(os.environ)
        if not opts.installed:
            env["HOME"] = os.path.join(scratch, "home")
            stand_in_install(env["HOME"], opts)
            env["PATH"] = os.path.join(env["HOME"], ".local", "bin") + os.pathsep + env["PATH"]
        home_bin = os.path.realpath(os.path.join(env["HOME"], ".local", "bin"))
        problems = []
        for program in ("reportgen", "Foldwright"):
            where = shutil.which(program, path=env["PATH"])
            if not where or os.path.dirname(os.path.abspath(where)) != home_bin:
                problems.append("%s on PATH is %s, not the one in %s" % (program, where, home_bin))

        work = os.path.join(scratch, "experiment")
        pat = os.path.join(work, "pat")
        os.makedirs(pat)
        # Step 1: "Put the annotated pattern file of the whole training set
        # into the folder pat/ as train.pat".
        shutil.copyfile(os.path.join(example, "pat", "train0.pat"), os.path.join(pat, "train.pat"))
        _, more = run_block("folds", found["folds"], work, env)
        problems += more
        for kind in ("train", "test"):
            for fold in (1, 2, 3):
                name = "%s%d.pat" % (kind, fold)
                mine = os.path.join(pat, name)
                if not os.path.isfile(mine):
                    problems.append("step 1 wrote no pat/%s" % name)
                elif without_date(mine) != without_date(os.path.join(example, "pat", name)):
                    problems.append("pat/%s is not the example's fold file" % name)
        if not os.path.isfile(os.path.join(pat, "train0.pat")):
            problems.append("step 1 left no pat/train0.pat")

        # Step 2, the simulator's part: its result files, the validation
        # sets and the images the pattern files name.
        shutil.copytree(os.path.join(example, "res"), os.path.join(work, "res"))
        for run in (1, 2, 3):
            name = "vali%d.pat" % run
            shutil.copyfile(os.path.join(example, "pat", name), os.path.join(pat, name))
        shutil.copytree(os.path.join(example, "images"), os.path.join(work, "images"))

        out, more = run_block("report", found["report"], work, env)
        problems += more
        # The folder form's account: every one of the 27 result files read,
        # and the page to open.
        if "27 of 27 result files read" not in out:
            problems.append("step 4 did not read every result file: %r" % out[:300])
        if "Open first: " + os.path.join(os.path.realpath(work), "html", "index.html") not in out:
            problems.append("step 4 did not name the page to open first")
        for page in ["html/index.html", "html/worst20.html", "dat/js/SweetCanvas.js"] + [
                "html/Architecture_%d/statistics.html" % a for a in (3, 4, 5)]:
            if not os.path.isfile(os.path.join(work, page)):
                problems.append("no %s after step 4" % page)
        if problems:
            print("\n".join(problems))
            return 1
        print("ok: the README's own experiment runs as printed")
        return 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
