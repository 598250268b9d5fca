#!/usr/bin/env python3
"""Checks cmake/wine-retry, the emulator of the Windows build's tests, with
stand-ins for Wine: a start that Wine failed (status 1, no output) is made
again, up to three times; anything else is passed on at once, byte for
byte, with its status.

  wine_retry_test.py --script cmake/wine-retry
"""
import argparse
import os
import subprocess
import sys
import tempfile

# Each stand-in keeps a count of its starts in the file "starts" and acts
# according to the start number $n.
STAND_IN = """#!/usr/bin/env bash
n=$(( $(cat starts 2>/dev/null || echo 0) + 1 ))
echo "$n" > starts
{body}
"""

CASES = [
    # name, body of the stand-in, expected starts, status, stdout, stderr
    ("fails to start once", 'if [ "$n" = 1 ]; then exit 1; fi; printf "a\\r\\nb"; printf "e\\r\\n" >&2; exit 0',
     2, 0, b"a\r\nb", b"e\r\n"),
    ("fails to start twice", '[ "$n" -le 2 ] && exit 1; printf "x"; exit 255',
     3, 255, b"x", b""),
    ("never starts", "exit 1", 3, 1, b"", b""),
    ("status 1 with a message", 'echo "no such file" >&2; exit 1', 1, 1, b"", b"no such file\n"),
    ("status 1 with output", 'printf "partial"; exit 1', 1, 1, b"partial", b""),
    ("silent other status", "exit 5", 1, 5, b"", b""),
    ("arguments arrive unchanged", 'printf "%s|" "$@"', 1, 0, b"prog.exe|a b|c\\d||", b""),
]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--script", required=True)
    opts = ap.parse_args()
    script = os.path.abspath(opts.script)
    failures = 0
    for name, body, starts, status, stdout, stderr in CASES:
        with tempfile.TemporaryDirectory() as work:
            wine = os.path.join(work, "wine")
            with open(wine, "w") as f:
                f.write(STAND_IN.format(body=body))
            os.chmod(wine, 0o755)
            log = os.path.join(work, "retries.log")
            env = dict(os.environ, SNNS_WINE_RETRY_LOG=log)
            proc = subprocess.run([script, wine, "prog.exe", "a b", "c\\d", ""], cwd=work,
                                  capture_output=True, stdin=subprocess.DEVNULL, env=env,
                                  timeout=60)
            with open(os.path.join(work, "starts")) as f:
                got_starts = int(f.read())
            logged = 0
            if os.path.exists(log):
                with open(log) as f:
                    logged = len(f.read().splitlines())
            got = (got_starts, proc.returncode, proc.stdout, proc.stderr, logged)
            want = (starts, status, stdout, stderr, starts - 1)
            if got != want:
                failures += 1
                print(f"FAILED {name}: (starts, status, stdout, stderr, logged) = {got}, "
                      f"expected {want}")
            else:
                print(f"ok {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
