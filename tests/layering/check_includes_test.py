#!/usr/bin/env python3
"""Runs check_includes.py over the fixture project as it is, where it must pass, and with one
fault planted at a time, where it must fail and name the fault.

Usage: check_includes_test.py CMAKE GENERATOR WORK_FOLDER
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_includes.py")
CMAKE_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "cmake"))

# name, file to add an include to (and the include), cache settings, what the check must say
CASES = [
    ("as it is", None, [], None),
    (
        "an include reached only through another library",
        ("top/top.cpp", "low/low.h"),
        [],
        "top/top.cpp: includes low/low.h of fixture_low, which fixture_top does not link",
    ),
    (
        "a header that includes what its library links privately",
        None,
        ["-DMIDDLE_LINKS_LOW=PRIVATE"],
        "which fixture_middle links only privately",
    ),
    (
        "a link of which nothing is included",
        None,
        ["-DTOP_ALSO_LINKS=fixture_low"],
        "fixture_top: links fixture_low but includes none of its headers",
    ),
    (
        "a library linked publicly that only its sources include",
        ("top/top.cpp", "low/low.h"),
        ["-DTOP_ALSO_LINKS=PUBLIC;fixture_low"],
        "fixture_top: links fixture_low publicly but only its sources include it",
    ),
]


def run_case(cmake, generator, work, name, planted, settings):
    tree = os.path.join(work, "source")
    build = os.path.join(work, "build")
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(os.path.join(HERE, "fixture"), tree)
    if planted:
        path, include = planted
        with open(os.path.join(tree, path), "a", encoding="utf-8") as source:
            source.write(f'#include "{include}"\n')
    subprocess.run(
        [cmake, "-S", tree, "-B", build, "-G", generator, f"-DQUILBO_CMAKE_DIR={CMAKE_DIR}"]
        + settings,
        check=True,
        stdout=subprocess.DEVNULL,
    )
    result = subprocess.run(
        [sys.executable, CHECK, os.path.join(build, "targets.tsv")],
        capture_output=True,
        text=True,
    )
    return result.returncode, result.stdout.replace(tree + os.sep, "")


def main(arguments):
    if len(arguments) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    cmake, generator, work = arguments[1:]
    failures = 0
    for name, planted, settings, expected in CASES:
        status, said = run_case(cmake, generator, work, name, planted, settings)
        if expected is None:
            good = status == 0
        else:
            good = status == 1 and expected in said
        print(f"{'ok' if good else 'FAILED'}: {name}")
        if not good:
            print(f"  status {status}, said:\n{said}  wanted: {expected or 'a pass'}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
