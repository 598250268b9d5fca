#!/usr/bin/env python3
"""A report replaced by a run that does not get to its end: killed at seven
points, or on a disk that fills. Every file of the report must then be the
earlier report's, whole, or the new one's, whole, never cut short; the
partial files a killed run leaves (`<name>.partial~`) must be gone after
the next run, which must write the whole new report; a run on a full disk
must leave none and end with status 1.

Where the check runs as root and may mount a file system, the earlier
report on a file system mounted read-only is left as it was, and the
cause is said once, not once per page.

The earlier report and the new one differ in their image URL, so that
every page with a link, the CSV files and the explorer's data tell the two
apart. The run is made with one thread (SNNS_THREADS=0), which prints each
page's line before it opens the page; the kills come right after chosen
lines of standard output, spread over the run.

usage: check_interrupted_runs.py --program REPORTGEN [--emulator CMD]
(skipped, status 77, on Windows builds and under an emulator)
"""
import argparse
import os
import random
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the source tree stays as it is
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "overview"))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from check_generated import pattern_file, result_file, write  # noqa: E402
import run_case  # noqa: E402  (the file tree and the date mask)

CLASSES = 10
RUNS = 2
ARCHITECTURES = 3
OLD_URL = "http://old.example/pictures/"
NEW_URL = "http://new.example/pictures/"
KILLS = 7
PARTIAL = ".partial~"


def make_tree(work, rng):
    """Test and training files of two runs for three architectures, a few
    thousand images each, about one in five classified wrongly."""
    os.makedirs(work)
    write(os.path.join(work, "pat", "train0.pat"), pattern_file([], CLASSES, []))
    for kind, count in (("train", 6000), ("test", 2000)):
        for run in range(1, RUNS + 1):
            names = ["C:\\set\\class%d\\%s%d_%05d.png" % (i % CLASSES, kind, run, i)
                     for i in range(count)]
            targets = [i % CLASSES for i in range(count)]
            write(os.path.join(work, "pat", "%s%d.pat" % (kind, run)),
                  pattern_file(names, CLASSES, targets))
            for arch in range(1, ARCHITECTURES + 1):
                blocks = [(i + 1, t, t if rng.random() > 0.2 else rng.randrange(CLASSES))
                          for i, t in enumerate(targets)]
                write(os.path.join(work, "res", "%s%d_%d.res" % (kind, arch, run)),
                      result_file(blocks, CLASSES))


def arguments(url):
    return [str(RUNS), "1", str(ARCHITECTURES), url, "20", "1", "1", "0"]


def environment():
    env = dict(os.environ)
    env["SNNS_THREADS"] = "0"
    return env


def report(work):
    """Every file of the report, dates masked; partial files apart."""
    files, partial = {}, []
    for rel, data in run_case.tree(work).items():
        if not rel.startswith(("html/", "dat/")) or data is None:
            continue
        if rel.endswith(PARTIAL):
            partial.append(rel)
        else:
            files[rel] = run_case.mask(data)
    return files, partial


def run(program, work, url, **options):
    return subprocess.run([program] + arguments(url), cwd=work, env=environment(),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300, **options)


def killed_at(program, work, line):
    """Starts the new report and kills it once `line` lines of standard
    output have come; returns the exit status."""
    proc = subprocess.Popen([program] + arguments(NEW_URL), cwd=work, env=environment(),
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    for _ in range(line):
        if not proc.stdout.readline():
            break
    proc.send_signal(signal.SIGTERM)
    proc.stdout.close()
    return proc.wait(timeout=300)


def each_file_old_or_new(files, old, new, label, problems):
    """Counts the files that are the old report's and those that are the
    new one's, where the two differ; every file must be one of them."""
    counts = {"old": 0, "new": 0}
    for rel in sorted(set(files) | set(old) | set(new)):
        data = files.get(rel)
        if data is not None and data == new.get(rel):
            if old.get(rel) != data:
                counts["new"] += 1
        elif data is not None and data == old.get(rel):
            counts["old"] += 1
        elif data is None and rel not in old:
            pass  # a file of the new report not written yet
        else:
            problems.append("%s: %s is neither the earlier report's nor the new one's (%s)"
                            % (label, rel, "missing" if data is None else "%d bytes" % len(data)))
    return counts


def size_limit(limit):
    def apply():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return apply


def read_only(program, earlier, old, problems):
    """The earlier report on a read-only file system; "" when it can be
    checked, else why not."""
    if os.geteuid() != 0 or not shutil.which("mount"):
        return "not root"
    mount = tempfile.mkdtemp(prefix="read-only-")
    try:
        if subprocess.call(["mount", "-t", "tmpfs", "-o", "size=64m", "tmpfs", mount],
                           stderr=subprocess.DEVNULL) != 0:
            return "no mount"
        try:
            work = os.path.join(mount, "work")
            shutil.copytree(earlier, work, symlinks=True)
            if subprocess.call(["mount", "-o", "remount,ro", mount]) != 0:
                return "no remount"
            proc = run(program, work, NEW_URL)
            files, partial = report(work)
            lines = proc.stderr.decode("latin-1").splitlines()
            said = [line for line in lines if "read-only file system" in line]
            if (proc.returncode != 1 or files != old or partial or
                    said != ["reportgen: cannot write into .\\html: read-only file system; no page "
                             "of the report is written"] or any("cannot write" in l for l in lines
                                                                 if l not in said)):
                problems.append("read-only: status %d, the old report %s, stderr %r"
                                % (proc.returncode, "kept" if files == old else "changed",
                                   lines[:4]))
        finally:
            subprocess.call(["umount", mount])
    finally:
        os.rmdir(mount)
    return ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    if opts.emulator or os.name != "posix":
        print("skipped: needs POSIX signals and limits on the host")
        return 77
    program = os.path.abspath(opts.program)
    scratch = tempfile.mkdtemp(prefix="interrupted-")
    problems = []
    try:
        earlier = os.path.join(scratch, "earlier")
        make_tree(earlier, random.Random(37))
        first = run(program, earlier, OLD_URL)
        if first.returncode != 0:
            raise SystemExit("the earlier report failed: %r" % first.stderr)
        old, _ = report(earlier)

        def fresh(name):
            work = os.path.join(scratch, name)
            shutil.copytree(earlier, work, symlinks=True)
            return work

        whole = fresh("whole")
        complete = run(program, whole, NEW_URL)
        if complete.returncode != 0:
            raise SystemExit("the new report failed: %r" % complete.stderr)
        new, partial = report(whole)
        lines = complete.stdout.count(b"\n")
        differing = [rel for rel in new if old.get(rel) != new[rel]]
        if len(differing) < 20 or partial:
            raise SystemExit("the two reports should differ in most files and leave no partial "
                             "file: %d differ, partial %r" % (len(differing), partial))

        mixed = 0
        for k in range(1, KILLS + 1):
            work = fresh("killed%d" % k)
            line = k * lines // (KILLS + 1)
            killed_at(program, work, line)
            files, _ = report(work)
            label = "killed after line %d of %d" % (line, lines)
            counts = each_file_old_or_new(files, old, new, label, problems)
            if counts["old"] and counts["new"]:
                mixed += 1
            again = run(program, work, NEW_URL)
            files, partial = report(work)
            if again.returncode != 0 or files != new or partial:
                problems.append("%s: the next run did not leave the new report whole (status %d, "
                                "%d files differ, partial files %r)"
                                % (label, again.returncode,
                                   sum(1 for r in set(files) | set(new) if files.get(r) != new.get(r)),
                                   partial))
        if mixed == 0:
            problems.append("no kill came in the middle of the report: the check shows nothing")

        # A disk that fills: no file may grow beyond 100 000 bytes.
        work = fresh("full")
        full = run(program, work, NEW_URL, preexec_fn=size_limit(100000))
        files, partial = report(work)
        counts = each_file_old_or_new(files, old, new, "full disk", problems)
        if full.returncode != 1 or partial or not counts["old"] or not counts["new"]:
            problems.append("full disk: expected status 1, some files replaced, some kept and no "
                            "partial file; got status %d, %r, partial %r"
                            % (full.returncode, counts, partial))
        if b"write incomplete (disk full?)" not in full.stderr:
            problems.append("full disk: no page was said to be incomplete: %r" % full.stderr[:300])
        unchecked = read_only(program, earlier, old, problems)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if problems:
        print("\n".join(problems))
        return 1
    print("ok: %d kills (%d in the middle of the report), a full disk, %s"
          % (KILLS, mixed, "a read-only file system" if not unchecked
             else "no read-only file system (%s)" % unchecked))
    return 0


if __name__ == "__main__":
    sys.exit(main())
