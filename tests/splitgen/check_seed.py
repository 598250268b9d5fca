#!/usr/bin/env python3
"""splitgen's lists made again from a seed.

- `splitgen --seed N` writes exactly the lists that the draw rule gives for
  MT19937 seeded with N, computed here with a Mersenne Twister of this
  script's own (Python's random module seeds differently), and prints
  nothing.
- Without --seed it names the seed it used on standard error, in one line
  that holds the command repeating the lists, and that command gives the
  same bytes.

usage: check_seed.py --program SPLITGEN [--emulator CMD]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

LISTS = ("train", "test", "validation")
SEED_LINE = re.compile(r"^splitgen: seed (\d+); splitgen --seed (\d+) makes the same lists again\r?\n$")


def mt19937(seed):
    """The 32-bit outputs of MT19937 with its standard init_genrand seeding."""
    mt = [0] * 624
    mt[0] = seed & 0xFFFFFFFF
    for i in range(1, 624):
        mt[i] = (1812433253 * (mt[i - 1] ^ (mt[i - 1] >> 30)) + i) & 0xFFFFFFFF
    index = 624
    while True:
        if index == 624:
            for i in range(624):
                y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7FFFFFFF)
                mt[i] = mt[(i + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            index = 0
        y = mt[index]
        index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        yield y


def expected_lists(seed):
    out = {name: ["0"] for name in LISTS}
    draws = mt19937(seed)
    for i in range(50000):
        r = (next(draws) * 100) >> 32
        out[LISTS[0] if r < 70 else LISTS[1] if r < 80 else LISTS[2]].append(str(i))
    return {name: ("".join(t + " " for t in tokens)).encode() for name, tokens in out.items()}


def run(opts, args, cwd):
    cmd = [c for c in opts.emulator.split(";") if c] + [opts.program] + args
    return subprocess.run(cmd, cwd=cwd, capture_output=True, timeout=120)


def lists_in(folder):
    got = {}
    for name in LISTS:
        with open(os.path.join(folder, name), "rb") as f:
            got[name] = f.read()
    return got


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    problems = []

    # The first outputs of the reference generator for seed 5489 are the
    # ones the generator's authors publish; a wrong reference fails here.
    first = mt19937(5489)
    if next(first) != 3499211612:
        problems.append("the test's own MT19937 is wrong")

    with tempfile.TemporaryDirectory() as scratch:
        for seed in (0, 1, 20261225, 4294967295):
            folder = os.path.join(scratch, "seed%d" % seed)
            os.mkdir(folder)
            done = run(opts, ["--seed", str(seed)], folder)
            if done.returncode != 0 or done.stdout or done.stderr:
                problems.append("--seed %d: status %d, stdout %r, stderr %r"
                                % (seed, done.returncode, done.stdout, done.stderr))
                continue
            if lists_in(folder) != expected_lists(seed):
                problems.append("--seed %d: the lists differ from the draw rule's" % seed)

        clock = os.path.join(scratch, "clock")
        os.mkdir(clock)
        done = run(opts, [], clock)
        line = SEED_LINE.match(done.stderr.decode("utf-8", "replace"))
        if done.returncode != 0 or done.stdout or not line or line.group(1) != line.group(2):
            problems.append("without --seed: status %d, stdout %r, stderr %r"
                            % (done.returncode, done.stdout, done.stderr))
        else:
            seed = int(line.group(1))
            again = os.path.join(scratch, "again")
            os.mkdir(again)
            repeat = run(opts, ["--seed", str(seed)], again)
            if repeat.returncode != 0 or lists_in(again) != lists_in(clock):
                problems.append("--seed %d did not make the lists of the run that named it" % seed)
            if lists_in(clock) != expected_lists(seed):
                problems.append("the clock-seeded lists differ from the draw rule's for seed %d" % seed)

    for p in problems:
        print("FAIL: " + p)
    print("splitgen seeds: %s" % ("ok" if not problems else "%d problems" % len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
