#!/usr/bin/env python3
"""Checks that every library links only libraries of its own folder or of a lower floor: no
link goes up, and none goes sideways between the rooms of one floor (two windows, two
platform adapters).

Usage: check_floors.py TARGET_GRAPH SOURCE_FOLDER FLOOR..., the floors lowest first, each the
folders of its rooms relative to SOURCE_FOLDER, separated by blanks. The graph is the file
cmake/QuilboTargetGraph.cmake writes. Libraries under tests/ serve the tests from beside the
floors, and those of the top folder carry flags only; neither is checked.
"""

import os
import sys


def read_libraries(path):
    """Each library's folder and the libraries it links."""
    folder = {}
    links = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "target" and fields[2].endswith("LIBRARY"):
                folder[fields[1]] = os.path.normpath(fields[3]) if fields[3] else ""
            elif fields[0] == "link":
                links.setdefault(fields[1], []).append(fields[2])
    return folder, {name: [t for t in links.get(name, []) if t in folder] for name in folder}


def check(graph, source, floors):
    folder, links = read_libraries(graph)
    floor_of = {}
    for level, rooms in enumerate(floors):
        for room in rooms.split():
            floor_of[os.path.normpath(os.path.join(source, room))] = level
    tests = os.path.join(os.path.normpath(source), "tests")

    def checked(name):
        place = folder[name]
        return place not in ("", os.path.normpath(source)) and not (
            place == tests or place.startswith(tests + os.sep)
        )

    def relative(name):
        return os.path.relpath(folder[name], source)

    faults = []
    for name in sorted(n for n in folder if checked(n)):
        if folder[name] not in floor_of:
            faults.append(f"{name} ({relative(name)}): its folder is on no floor")
            continue
        for linked in sorted(t for t in links[name] if checked(t)):
            if folder[linked] == folder[name] or folder[linked] not in floor_of:
                continue
            here, there = floor_of[folder[name]], floor_of[folder[linked]]
            if there > here:
                faults.append(
                    f"{name} ({relative(name)}) links {linked} ({relative(linked)}), "
                    "a floor above it"
                )
            elif there == here:
                faults.append(
                    f"{name} ({relative(name)}) links {linked} ({relative(linked)}), "
                    "a room beside it on its floor"
                )
    return faults


def main(arguments):
    if len(arguments) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    faults = check(arguments[1], arguments[2], arguments[3:])
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} link(s) that do not go down a floor", file=sys.stderr)
        return 1
    print("every library links only its own folder's and lower floors' libraries")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
