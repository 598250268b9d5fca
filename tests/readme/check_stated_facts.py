#!/usr/bin/env python3
"""Checks the statements of the README and of docs/performance.md that
mirror the build and the benchmark against their sources:

  - the CMake version the README asks for is the one CMakeLists.txt and
    CMakePresets.json need (the larger of cmake_minimum_required, the
    presets' cmakeMinimumRequired and the version their schema needs), and
    every distribution it names as shipping a CMake is called too old
    exactly when that CMake is older;
  - the disk table of bench/run in docs/performance.md (shape, input,
    output of a run) and the total of a plain `bench/run` there (in its
    sentence and beside the command) are the figures bench/run itself
    prints.

  check_stated_facts.py --source <source tree>
"""
import argparse
import importlib.machinery
import json
import os
import re
import sys
import types

# The CMake release that first reads each version of the presets schema.
PRESETS_SCHEMA_CMAKE = {2: (3, 20), 3: (3, 21), 4: (3, 23), 5: (3, 24), 6: (3, 25), 7: (3, 27),
                        8: (3, 28), 9: (3, 30), 10: (3, 31)}


def version(text):
    return tuple(int(p) for p in text.split(".")[:2])


def cmake_needed(source):
    with open(os.path.join(source, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"cmake_minimum_required\(VERSION (\d+\.\d+)", f.read())
    needed = [version(found.group(1))]
    with open(os.path.join(source, "CMakePresets.json"), encoding="utf-8") as f:
        presets = json.load(f)
    least = presets.get("cmakeMinimumRequired")
    if least:
        needed.append((least["major"], least.get("minor", 0)))
    needed.append(PRESETS_SCHEMA_CMAKE[presets["version"]])
    return max(needed)


def check_cmake(readme, source):
    problems = []
    needed = cmake_needed(source)
    asked = re.findall(r"CMake (\d+\.\d+) or newer", readme)
    if not asked:
        problems.append("the README names no CMake version (\"CMake X.Y or newer\")")
    for text in asked:
        if version(text) != needed:
            problems.append("the README asks for CMake %s, the build needs %d.%d" % ((text,) + needed))
    shipped = re.findall(r"((?:Debian|Ubuntu) [\d.]+) ships (?:CMake )?(\d+\.\d+)(, which is too old)?",
                         readme)
    if not shipped:
        problems.append("the README says of no distribution which CMake it ships")
    for distribution, cmake, too_old in shipped:
        if bool(too_old) != (version(cmake) < needed):
            problems.append("the README says %s ships CMake %s%s; the build needs %d.%d"
                            % ((distribution, cmake, too_old) + needed))
    return problems


def load_bench(source):
    path = os.path.join(source, "bench", "run")
    loader = importlib.machinery.SourceFileLoader("bench_run", path)
    # bench/run has no .py ending, so it is loaded from its path, as a
    # module of its own whose main part does not run.
    module = types.ModuleType("bench_run")
    module.__file__ = loader.path
    loader.exec_module(module)
    return module


def check_bench(text, source):
    """`text`: docs/performance.md, where the disk bench/run takes is told."""
    bench = load_bench(source)
    problems = []
    table = text.split("<!-- bench: disk -->", 1)
    if len(table) != 2:
        return ["docs/performance.md has no bench disk table (<!-- bench: disk -->)"]
    rows = {}
    for line in table[1].lstrip().splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if not line.strip().startswith("|"):
            break
        if len(cells) == 3 and cells[0].startswith("`"):
            # "(estimated)" and the like are remarks, not part of the figure.
            rows[cells[0].strip("`")] = [re.sub(r"\s*\(.*\)$", "", c) for c in cells[1:]]
    for shape, (size_in, size_out) in bench.DISK.items():
        if shape not in rows:
            problems.append("the bench disk table lacks %s" % shape)
        elif rows[shape] != [bench.about(size_in), bench.about(size_out)]:
            problems.append("the bench disk table says %s for %s; bench/run says %s, %s"
                            % (", ".join(rows[shape]), shape, bench.about(size_in), bench.about(size_out)))
    for shape in sorted(set(rows) - set(bench.DISK)):
        problems.append("the bench disk table names %s, which bench/run does not know" % shape)
    total = sum(sum(bench.DISK[s]) for s in bench.ALL_SHAPES) + bench.BUILD_BYTES
    said = re.search(r"A plain `bench/run` \([^)]*\) takes about (\d+) GB", text)
    if not said:
        problems.append("docs/performance.md does not say what a plain bench/run takes")
    elif int(said.group(1)) != round(total / 1e9):
        problems.append("docs/performance.md says a plain bench/run takes about %s GB; bench/run says %s"
                        % (said.group(1), bench.about(total)))
    for figure in re.findall(r"about (\d+) GB of disk", text):
        if int(figure) != round(total / 1e9):
            problems.append("docs/performance.md says \"about %s GB of disk\" beside bench/run; "
                            "bench/run says %s" % (figure, bench.about(total)))
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    opts = ap.parse_args()
    def read(path):
        with open(os.path.join(opts.source, path), encoding="utf-8") as f:
            return re.sub(r"[ \t]*\n[ \t]*", "\n", f.read())

    readme = read("README.md")
    performance = read(os.path.join("docs", "performance.md"))
    # Sentences may wrap anywhere: the version statements are read with
    # their line ends as blanks.
    flat = readme.replace("\n", " ")
    problems = check_cmake(flat, opts.source) + check_bench(performance, opts.source)
    if problems:
        print("\n".join(problems))
        return 1
    print("ok: the README's CMake version and docs/performance.md's bench figures are those "
          "of the build and bench/run")
    return 0


if __name__ == "__main__":
    sys.exit(main())
