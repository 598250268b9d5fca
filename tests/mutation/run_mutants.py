#!/usr/bin/env python3
"""Runs a mutation campaign: one plausible fault at a time, the whole suite on each.

  tests/mutation/run_mutants.py [--table tests/mutation/mutants.tsv]
                                [--only ID,ID,...] [--out results.tsv]
                                [--preset ci] [--check]

The table holds one mutant a line, four fields separated by tabs:

  ID <tab> file (from the source root) <tab> text <tab> replacement

where the character U+23CE stands for a line end in text and replacement.
`text` must occur exactly once in the file; the mutant is the file with it
replaced (an empty replacement removes it). Lines that are empty or start
with '#' are skipped. For each mutant the program is built with the preset
and `ctest --preset` runs the whole suite: a failing test kills the
mutant, a build that fails is reported as such (a mutant that does not
compile is no fault anyone ships). The file is put back byte for byte
after every mutant, whatever happens, and nothing is committed.

--check only tells whether every mutant applies, without building.

This is a tool for a developer, not a test: the normal suite never runs it
(a campaign of 50 mutants takes about half an hour).
"""
import argparse
import os
import re
import subprocess
import sys
import time

LINE_END = "\u23ce"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read_table(path):
    mutants = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 4:
                sys.exit(f"{path} line {number}: {len(fields)} fields, not 4")
            mutants.append({"id": fields[0], "file": fields[1],
                            "text": fields[2].replace(LINE_END, "\n"),
                            "replacement": fields[3].replace(LINE_END, "\n"), "line": number})
    ids = [m["id"] for m in mutants]
    doubled = sorted({i for i in ids if ids.count(i) > 1})
    if doubled:
        sys.exit(f"{path}: ids given twice: {', '.join(doubled)}")
    return mutants


def mutated(mutant):
    """The original bytes of the mutant's file and the mutated ones."""
    path = os.path.join(ROOT, mutant["file"])
    with open(path, "rb") as source:
        original = source.read()
    text = mutant["text"].encode("utf-8")
    count = original.count(text)
    if count != 1:
        raise ValueError(f"{mutant['id']}: the text occurs {count} times in {mutant['file']}")
    return path, original, original.replace(text, mutant["replacement"].encode("utf-8"))


def run(command, log, timeout):
    started = time.monotonic()
    try:
        done = subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout)
        output, status = done.stdout, done.returncode
    except subprocess.TimeoutExpired as expired:
        output, status = (expired.stdout or b"") + b"\n(timed out)\n", -1
    with open(log, "wb") as out:
        out.write(output)
    return status, output.decode("utf-8", "replace"), time.monotonic() - started


FAILED = re.compile(r"^\s*\d+ - (\S+) \((Failed|Timeout|SEGFAULT|Subprocess aborted|"
                    r"Exception|Child aborted|[^)]*)\)", re.M)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", default=os.path.join(ROOT, "tests", "mutation", "mutants.tsv"))
    parser.add_argument("--only", default="")
    parser.add_argument("--out", default="")
    parser.add_argument("--preset", default="ci")
    parser.add_argument("--logs", default="")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    mutants = read_table(args.table)
    if args.only:
        wanted = set(args.only.split(","))
        mutants = [m for m in mutants if m["id"] in wanted]
        missing = wanted - {m["id"] for m in mutants}
        if missing:
            sys.exit("no such mutants: " + ", ".join(sorted(missing)))
    problems = []
    for mutant in mutants:
        try:
            mutated(mutant)
        except ValueError as error:
            problems.append(str(error))
    if problems:
        sys.exit("\n".join(problems))
    if args.check:
        print(f"{len(mutants)} mutants apply")
        return 0

    logs = args.logs or os.path.join(ROOT, "build-" + args.preset, "mutation")
    os.makedirs(logs, exist_ok=True)
    status, output, _ = run(["cmake", "--build", "--preset", args.preset],
                            os.path.join(logs, "base-build.log"), 1800)
    if status != 0:
        sys.exit("the unmutated tree does not build:\n" + output[-2000:])

    results = []
    for mutant in mutants:
        path, original, changed = mutated(mutant)
        try:
            with open(path, "wb") as source:
                source.write(changed)
            built, output, build_time = run(["cmake", "--build", "--preset", args.preset],
                                            os.path.join(logs, mutant["id"] + ".build.log"), 1800)
            if built != 0:
                outcome, killers, test_time = "build-failed", [], 0.0
            else:
                tested, output, test_time = run(
                    ["ctest", "--preset", args.preset, "--timeout", "180"],
                    os.path.join(logs, mutant["id"] + ".test.log"), 3600)
                killers = [name for name, _ in FAILED.findall(output)]
                outcome = "killed" if tested != 0 else "survived"
        finally:
            with open(path, "wb") as source:
                source.write(original)
        results.append((mutant, outcome, killers))
        shown = ", ".join(killers[:4]) + (" ..." if len(killers) > 4 else "")
        print(f"{mutant['id']}\t{outcome}\t{len(killers)}\t{shown}\t"
              f"({build_time:.0f} s build, {test_time:.0f} s tests)", flush=True)

    run(["cmake", "--build", "--preset", args.preset], os.path.join(logs, "final-build.log"), 1800)
    killed = sum(1 for _, outcome, _ in results if outcome == "killed")
    survived = sum(1 for _, outcome, _ in results if outcome == "survived")
    print(f"killed {killed}, survived {survived}, did not build "
          f"{len(results) - killed - survived}", flush=True)
    if args.out:
        with open(args.out, "w", encoding="utf-8") as out:
            for mutant, outcome, killers in results:
                out.write("\t".join([mutant["id"], outcome, " ".join(killers)]) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
