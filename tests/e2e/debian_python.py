"""Debian's python3-sklearn, python3-scipy and python3-statsmodels are seen
only by Debian's own interpreter. A check that compares with them, run by
another Python, runs itself again under Debian's where the module imports
there; without it the check stands on its own."""
import os
import subprocess
import sys

DEBIAN_PYTHON = "/usr/bin/python3"


def run_again_under_debian_python(module, tried):
    """Replaces this process with the same check under Debian's interpreter
    when `module` imports there and this is not it already. `tried`, an
    environment variable, marks the second run, so that it happens once."""
    if (not os.environ.get(tried) and os.path.exists(DEBIAN_PYTHON)
            and os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON)
            and subprocess.run([DEBIAN_PYTHON, "-c", "import " + module],
                               capture_output=True).returncode == 0):
        os.environ[tried] = "1"
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
