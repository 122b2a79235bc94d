#!/usr/bin/env python3
"""Checks that every file includes only headers of its own library or of a library its target
links directly, that a library's headers reach only what it links publicly, and that it links
nothing it does not include but libraries of flags alone (interface libraries of no file).

Usage: check_includes.py TARGET_GRAPH, the file cmake/QuilboTargetGraph.cmake writes. Only the
project's targets and the files in their folders count; Qt's, the system's and generated headers
(ui_*.h) are not the project's and are left alone.
"""

import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
CODE = (".h", ".hpp", ".cpp", ".cc")


class Graph:
    def __init__(self, path):
        self.type = {}
        self.folder = {}
        self.header_folder = {}
        self.sources = defaultdict(set)
        self.links = defaultdict(dict)  # target -> linked -> PUBLIC|PRIVATE
        with open(path, encoding="utf-8") as lines:
            for line in lines:
                fields = line.rstrip("\n").split("\t")
                if fields[0] == "target":
                    name, kind, folder, header_folder = fields[1:5]
                    self.type[name] = kind
                    self.folder[name] = os.path.normpath(folder)
                    if header_folder:
                        self.header_folder[name] = header_folder
                elif fields[0] == "source":
                    self.sources[fields[1]].add(os.path.normpath(fields[2]))
                elif fields[0] == "link":
                    self.links[fields[1]][fields[2]] = fields[3]
        for target in self.links:
            self.links[target] = {
                linked: scope for linked, scope in self.links[target].items() if linked in self.type
            }
        self.listed_owners = defaultdict(set)
        for target, files in self.sources.items():
            for path in files:
                self.listed_owners[path].add(target)
        self.folder_owners = defaultdict(set)
        for target, folder in self.folder.items():
            self.folder_owners[folder].add(target)

    def is_library(self, target):
        return self.type[target].endswith("LIBRARY")

    def owners(self, path):
        """The targets a header belongs to: those that list it, or else the libraries of its
        folder, or else whatever the folder builds."""
        if path in self.listed_owners:
            return self.listed_owners[path]
        here = self.folder_owners.get(os.path.dirname(path), set())
        return {t for t in here if self.is_library(t)} or here

    def flags_only(self, target):
        """An interface library of no file, linked for the flags it hands on."""
        return self.type[target] == "INTERFACE_LIBRARY" and not self.files_of(target)

    def files_of(self, target):
        """The code a target compiles or shows: its sources and, of a library, the headers of
        its folder that belong to it."""
        files = {path for path in self.sources[target] if path.endswith(CODE)}
        if self.is_library(target):
            folder = self.folder[target]
            for name in os.listdir(folder):
                path = os.path.join(folder, name)
                if path.endswith((".h", ".hpp")) and target in self.owners(path):
                    files.add(path)
        return files

    def public_closure(self, target):
        """What a program's sources may include, as the compiler sees it: what it links and,
        from there on, what those link publicly."""
        reached = {target}
        waiting = list(self.links[target])
        while waiting:
            linked = waiting.pop()
            if linked not in reached:
                reached.add(linked)
                waiting += [t for t, s in self.links[linked].items() if s == "PUBLIC"]
        return reached

    def resolve(self, including, name):
        """The file an include names: beside the including file, or under a library's include
        folder."""
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if os.path.isfile(beside):
            return beside
        for target, prefix in self.header_folder.items():
            if name.startswith(prefix + "/"):
                path = os.path.join(self.folder[target], name[len(prefix) + 1 :])
                if os.path.isfile(path):
                    return os.path.normpath(path)
        return None


def includes_of(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        return INCLUDE.findall(text.read())


def check(graph):
    """A library includes only its own headers and those of the libraries it links itself,
    through its headers only what it links publicly, and links nothing it does not include.
    A program or test includes what it reaches as the compiler does, and its own helpers."""
    faults = []
    for target in sorted(graph.type):
        library = graph.is_library(target)
        # A loadable module has no one who includes its headers.
        exposes = library and graph.type[target] != "MODULE_LIBRARY"
        if library:
            reachable = {target} | set(graph.links[target])
        else:
            reachable = graph.public_closure(target)
        public = {target} | {t for t, s in graph.links[target].items() if s == "PUBLIC"}
        used = set()
        used_by_headers = set()
        waiting = sorted(graph.files_of(target))
        seen = set(waiting)
        while waiting:
            path = waiting.pop()
            is_header = not path.endswith((".cpp", ".cc"))
            for name in includes_of(path):
                header = graph.resolve(path, name)
                if header is None:
                    continue
                owners = graph.owners(header)
                if target in owners or (not library and os.path.dirname(header) == graph.folder[target]):
                    if header not in seen:
                        seen.add(header)
                        waiting.append(header)
                    continue
                if not owners:
                    faults.append(f"{path}: includes {name}, which no target holds")
                    continue
                used |= owners
                if is_header:
                    used_by_headers |= owners
                if not owners & reachable:
                    faults.append(
                        f"{path}: includes {name} of {' or '.join(sorted(owners))}, "
                        f"which {target} does not link"
                    )
                elif exposes and is_header and not owners & public:
                    faults.append(
                        f"{path}: a header of {target} includes {name} of "
                        f"{' or '.join(sorted(owners))}, which {target} links only privately"
                    )
        if not library:
            continue
        for linked in sorted(set(graph.links[target]) - used):
            if graph.flags_only(linked):
                continue
            faults.append(f"{target}: links {linked} but includes none of its headers")
        if exposes:
            for linked in sorted((public - {target}) & used - used_by_headers):
                faults.append(f"{target}: links {linked} publicly but only its sources include it")
    return faults


def main(arguments):
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    graph = Graph(arguments[1])
    if not graph.type:
        print(f"{arguments[1]} names no target", file=sys.stderr)
        return 1
    faults = check(graph)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) or link(s) out of place", file=sys.stderr)
        return 1
    print("every include is of a library linked, every link is of a library included")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
