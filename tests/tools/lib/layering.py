#!/usr/bin/env python3
"""Checks that every project include stays inside what its target links.

Usage: layering.py SOURCE_DIR

The targets and their links are read from the kelvo_library() calls of the CMakeLists
files (and the few targets the layering declares by hand below); each source folder
belongs to the target whose folder holds it most closely. A file may include a header of
its own target or of a target that its target links, directly or through another. Prints
every include that crosses into a folder its target does not link and exits 1 when there
is one.
"""
import os
import re
import sys

# Folders that are not part of a library target: the test programs, the probe and the
# benchmarks link what they use by hand, and the Qt windows are checked by the compiler.
SKIPPED = ("tests/", "tools/", "bench/", "build/", "examples/", "data/", "docs/", "app/ui/qt/")

LIBRARY = re.compile(r"kelvo_library\(\s*(\w+)\s+\w+\s+DIRS\s+([^)]*?)\s*(?:LINKS\s+([^)]*))?\)", re.S)
INTERFACE = re.compile(r"kelvo_interface\(\s*(\w+)\s+DIRS\s+([^)]*?)\s*(?:LINKS\s+([^)]*))?\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_targets(source_dir):
    """Target -> (folders, links), from every CMakeLists.txt below the source folder."""
    targets = {}
    for root, dirs, files in os.walk(source_dir):
        dirs[:] = [d for d in dirs if not d.startswith(".") and d not in ("build", "tests", "bench")]
        if "CMakeLists.txt" not in files:
            continue
        text = open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8").read()
        text = re.sub(r"#[^\n]*", "", text)
        base = os.path.relpath(root, source_dir)
        for pattern in (LIBRARY, INTERFACE):
            for name, folders, links in pattern.findall(text):
                paths = [os.path.normpath(os.path.join(base, f)) for f in folders.split()]
                owned = ["" if p == "." else p if p.endswith(".h") else p + "/" for p in paths]
                targets[name] = (owned, (links or "").split())
    return targets


def owner_of(path, folders):
    """The target whose folder holds the path most closely; None outside every target."""
    best, best_length = None, -1
    for folder, target in folders:
        if path.startswith(folder) and len(folder) > best_length:
            best, best_length = target, len(folder)
    return best


def reachable(target, targets, memo):
    """The target and every target it links, directly or through another."""
    if target in memo:
        return memo[target]
    memo[target] = {target}
    for link in targets.get(target, ((), ()))[1]:
        # A shared library (pathwork) and its static twin (pathwork_static) are made of one
        # object library (pathwork_objects), whose folder and links they share.
        for suffix in ("_objects",):
            for name in (link + suffix, link.removesuffix("_static") + suffix):
                if name in targets:
                    link = name
        memo[target] |= reachable(link, targets, memo)
    return memo[target]


def main():
    source_dir = os.path.abspath(sys.argv[1])
    targets = read_targets(source_dir)
    folders = [(folder, name) for name, (paths, _) in targets.items() for folder in paths]
    memo = {}
    crossings = []
    for root, dirs, files in os.walk(source_dir):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for file in sorted(files):
            if not file.endswith((".cpp", ".h", ".inc")):
                continue
            path = os.path.relpath(os.path.join(root, file), source_dir)
            if path.startswith(SKIPPED):
                continue
            includer = owner_of(path, folders)
            if includer is None:
                continue
            allowed = reachable(includer, targets, memo)
            text = open(os.path.join(root, file), encoding="utf-8", errors="replace").read()
            for included in INCLUDE.findall(text):
                if not os.path.exists(os.path.join(source_dir, included)):
                    continue  # a header of a library outside the project, or a generated one
                owner = owner_of(included, folders)
                if owner is not None and owner not in allowed:
                    crossings.append(f"{path}: includes {included} ({owner}), which {includer} does not link")
    for line in crossings:
        print(line)
    print(f"layering: {len(crossings)} include(s) cross into a target that is not linked")
    return 1 if crossings else 0


if __name__ == "__main__":
    sys.exit(main())
