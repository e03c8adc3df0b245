#!/usr/bin/env python3
"""The table of every C/C++ rule's catalogue text beside what its check tests.

For each rule of data/c_cpp_rules.xml: its id, its text (header), the registry name of its
check (model/rules/rule_table.inc, which names what the check tests), the sources that
record it (rules::kName) and a test that draws it (a test source naming the constant or
the id). Prints a markdown table; docs/rule_texts.md holds it with the review of the texts above it.

usage: bench/rule_texts_table.py [REPO] > table.md
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")


def registry():
    names = {}
    # The language column may join several languages: "kCpp | kJava".
    row = re.compile(r"KELVO_RULE\((\d+),\s*(\w+),\s*(\w+(?:\s*\|\s*\w+)*),")
    with open(os.path.join(repo, "model/rules/rule_table.inc"), encoding="utf-8") as table:
        for line in table:
            m = row.match(line)
            if m and m.group(3) != "kJava":
                names.setdefault(int(m.group(1)), m.group(2))
    return names


def words(name):
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", " ", name).lower()


def grep(pattern, folders):
    try:
        out = subprocess.run(["grep", "-rlw", "--include=*.cpp", "--include=*.h", "--include=*.sh", "-e", pattern]
                             + folders, cwd=repo, capture_output=True, text=True).stdout
    except OSError:
        return []
    return sorted(out.split())


def cell(text):
    return text.replace("|", "\\|")


def main():
    names = registry()
    root = ET.parse(os.path.join(repo, "data/c_cpp_rules.xml")).getroot()
    print("| id | text | check (registry name) | recorded in | a test that draws it |")
    print("|---|---|---|---|---|")
    for rule in root.iter("rule"):
        rid = int(rule.get("id"))
        name = names.get(rid, "")
        where = grep("k" + name, ["parser", "app", "model"]) if name else []
        where = [w for w in where if "rule_table" not in w and "rule_registry" not in w]
        tests = grep("k" + name, ["tests"]) if name else []
        if not tests:
            tests = grep(str(rid), ["tests"])
        print("| %d | %s | %s | %s | %s |" % (rid, cell(rule.get("header")), words(name),
                                             ", ".join(os.path.basename(w) for w in where[:2]),
                                             os.path.basename(tests[0]) if tests else "–"))


main()
