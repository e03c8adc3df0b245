#!/usr/bin/env python3
"""Draw findings of the type rules (1051, 1052, 1257, 1298) at random for judging by hand.

Reads the tables that type_rules_count.py writes (OUT/binutils.tsv, OUT/googletest.tsv,
OUT/juce.tsv: source checked, rule, file, line, text), takes every distinct finding once (a
finding in a header that many sources include counts once), pools the code bases and draws N
of them with a fixed seed, so that the same tables give the same draw. Each drawn finding is
printed with its code base, rule, text and the source lines around it.

usage: type_rules_sample.py OUT [N [SEED]]      (N 20, SEED 109 by default)
"""
import os
import random
import sys

CODE_BASES = ("binutils", "googletest", "juce")


def distinct_findings(out):
    found = set()
    for name in CODE_BASES:
        path = os.path.join(out, name + ".tsv")
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                fields = line.rstrip("\n").split("\t")
                if len(fields) >= 5:
                    found.add((name, fields[1], fields[2], fields[3], fields[4]))
    return sorted(found)


def source_lines(path, line, around=2):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().split("\n")
    except OSError:
        return ["    (file not readable)"]
    number = int(line) if line.isdigit() else 0
    first, last = max(1, number - around), min(len(lines), number + around)
    return [f"  {'>' if n == number else ' '}{n:6} {lines[n - 1]}" for n in range(first, last + 1)]


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 109
    findings = distinct_findings(out)
    drawn = random.Random(seed).sample(findings, min(count, len(findings)))
    print(f"{len(findings)} distinct findings, {len(drawn)} drawn with seed {seed}")
    for number, (name, rule, path, line, text) in enumerate(drawn, 1):
        print(f"\n#{number} {name} {rule} {path}:{line} [{text}]")
        print("\n".join(source_lines(path, line)))


if __name__ == "__main__":
    main()
