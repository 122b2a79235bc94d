#!/usr/bin/env python3
"""Runs check_floors.py over the fixture project's three libraries, one on each of three
floors, where it must pass, and with floors drawn so that a link goes up, goes sideways or
leaves a library on no floor, where it must fail and name the link.

Usage: check_floors_test.py CMAKE GENERATOR WORK_FOLDER
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_floors.py")
CMAKE_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "cmake"))

# name, floors lowest first, what the check must say
CASES = [
    ("one floor each", ["low", "middle", "top"], None),
    (
        "two rooms of one floor",
        ["low", "middle top"],
        "fixture_top (top) links fixture_middle (middle), a room beside it on its floor",
    ),
    (
        "a link up",
        ["middle", "low", "top"],
        "fixture_middle (middle) links fixture_low (low), a floor above it",
    ),
    ("a folder left out", ["low", "middle"], "fixture_top (top): its folder is on no floor"),
]


def main(arguments):
    if len(arguments) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    cmake, generator, work = arguments[1:]
    tree = os.path.join(work, "source")
    build = os.path.join(work, "build")
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(os.path.join(HERE, "fixture"), tree)
    subprocess.run(
        [cmake, "-S", tree, "-B", build, "-G", generator, f"-DQUILBO_CMAKE_DIR={CMAKE_DIR}"],
        check=True,
        stdout=subprocess.DEVNULL,
    )
    failures = 0
    for name, floors, expected in CASES:
        result = subprocess.run(
            [sys.executable, CHECK, os.path.join(build, "targets.tsv"), tree] + floors,
            capture_output=True,
            text=True,
        )
        if expected is None:
            good = result.returncode == 0
        else:
            good = result.returncode == 1 and expected in result.stdout
        print(f"{'ok' if good else 'FAILED'}: {name}")
        if not good:
            print(f"  status {result.returncode}, said:\n{result.stdout}", end="")
            print(f"  wanted: {expected or 'a pass'}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
