#!/usr/bin/env python3
"""The project metric run and rule 1380 against independent counts: loads a folder of C
sources with `probe project load` (--policy 1; kelvo.ini allows files of 100000 lines and
10000 files), runs `probe project metrics` and `probe project check` twice each (the second
runs must load what the first stored), then compares
  - SrcFileCount with the files the load parsed, SrcLineWholeCount and
    SrcBlankLineWholeCount with cloc's line and blank counts summed over those files;
  - InclFileCount, WholeLineCountInInclFile and BlankLineInInclFile with the distinct
    non-system headers that `gcc -MM` lists for those files (by name) and cloc's counts of
    them;
  - rule 1380 with the text symbols that two or more objects define (`nm`, main left out).
Prints each comparison and every difference.

usage: project_metrics_compare.py PROBE SOURCE_FOLDER WORK_FOLDER [INCLUDE_FOLDER...]
"""
import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict

DATA_FILES = ["specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat", "forbiden.txt"]
SETTINGS = "_include_deal_style=1\n_max_file_count=10000\n_max_file_len=100000\n"


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def cloc_counts(paths):
    """Lines (blank + comment + code) and blank lines per file, as cloc counts them."""
    counts = {}
    for start in range(0, len(paths), 200):
        out = run(["cloc", "--by-file", "--csv", "--quiet", "--force-lang=C", *paths[start:start + 200]]).stdout
        for line in out.splitlines():
            fields = line.split(",")
            if len(fields) >= 5 and fields[0] == "C":
                blank, comment, code = int(fields[2]), int(fields[3]), int(fields[4])
                counts[os.path.realpath(fields[1])] = (blank + comment + code, blank)
    return counts


def gcc_headers(sources, flags):
    """Distinct non-system headers gcc -MM lists, by file name."""
    headers = {}
    for source in sources:
        out = run(["gcc", "-MM", *flags, source]).stdout.replace("\\\n", " ")
        for dep in out.split(":", 1)[1].split() if ":" in out else []:
            if dep.endswith(".h"):
                headers.setdefault(os.path.basename(dep), os.path.realpath(dep))
    return headers


def multiply_defined(sources, flags, work, root):
    """Function name -> the files (relative to the root) whose objects define it as a text
    symbol, for names two or more objects define; main left out. Also the number of sources
    gcc compiled."""
    definers = defaultdict(set)
    compiled = 0
    os.makedirs(os.path.join(work, "obj"), exist_ok=True)
    for number, source in enumerate(sources):
        obj = os.path.join(work, "obj", f"{number}.o")
        if run(["gcc", "-c", "-O0", "-w", *flags, source, "-o", obj]).returncode != 0:
            continue
        compiled += 1
        for line in run(["nm", obj]).stdout.splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[1] == "T" and parts[2] != "main":
                definers[parts[2]].add(os.path.relpath(source, root))
    return {name: files for name, files in definers.items() if len(files) > 1}, compiled


def metrics_of(text):
    return {f[0]: int(f[1]) for f in (l.split("\t") for l in text.splitlines()) if len(f) == 2 and f[0] != "source"}


def compare(label, ours, theirs):
    print(f"{label}: kelvo {ours}, reference {theirs}, difference {ours - theirs}")


def main():
    probe, source, work = sys.argv[1:4]
    includes = sys.argv[4:]
    shutil.rmtree(work, ignore_errors=True)
    prog = os.path.join(work, "prog")
    os.makedirs(prog)
    for f in DATA_FILES:
        shutil.copy(os.path.join(os.path.dirname(probe), f), prog)
    with open(os.path.join(prog, "kelvo.ini"), "w") as f:
        f.write(SETTINGS)
    stubs = os.path.join(work, "stubs")
    os.makedirs(stubs)
    open(os.path.join(stubs, "config.h"), "w").close()
    includes = [stubs] + includes
    with open(os.path.join(prog, "incl_path.txt"), "w") as f:
        f.write("".join(i + "\n" for i in includes))
    root = os.path.realpath(source.rstrip("/"))
    load = run([probe, "project", "load", "--prog", prog, "--policy", "1", "--max-files", "100000", root])
    parsed = sorted(l.split("\t")[1] for l in load.stdout.splitlines()
                    if l.startswith("file\t") and l.split("\t")[2] == "parsed")
    name = os.path.basename(root)
    prj = os.path.join(prog, name, name + ".prj")
    first = run([probe, "project", "metrics", prj])
    second = run([probe, "project", "metrics", prj])
    check = run([probe, "project", "check", prj])
    check2 = run([probe, "project", "check", prj])
    print(f"load exit {load.returncode}: {len(parsed)} files parsed")
    print(f"metrics exit {first.returncode} ({first.stdout.splitlines()[0] if first.stdout else ''}), second "
          f"({second.stdout.splitlines()[0] if second.stdout else ''}) same counts: "
          f"{metrics_of(first.stdout) == metrics_of(second.stdout)}")
    print(f"check exit {check.returncode}, second loads the same: "
          f"{check.stdout.replace('source' + chr(9) + 'checked', 'source' + chr(9) + 'loaded', 1) == check2.stdout}")
    ours = metrics_of(first.stdout)
    for key in sorted(ours, key=list(ours).index):
        print(f"  {key}\t{ours[key]}")

    flags = ["-I" + root] + ["-I" + i for i in includes]
    lines = cloc_counts(parsed)
    compare("SrcFileCount", ours["SrcFileCount"], len(parsed))
    compare("SrcLineWholeCount", ours["SrcLineWholeCount"], sum(lines.get(os.path.realpath(p), (0, 0))[0] for p in parsed))
    compare("SrcBlankLineWholeCount", ours["SrcBlankLineWholeCount"],
            sum(lines.get(os.path.realpath(p), (0, 0))[1] for p in parsed))
    headers = gcc_headers(parsed, flags)
    header_lines = cloc_counts(sorted(set(headers.values())))
    compare("InclFileCount", ours["InclFileCount"], len(headers))
    compare("WholeLineCountInInclFile", ours["WholeLineCountInInclFile"],
            sum(header_lines.get(p, (0, 0))[0] for p in headers.values()))
    compare("BlankLineInInclFile", ours["BlankLineInInclFile"], sum(header_lines.get(p, (0, 0))[1] for p in headers.values()))

    reported = defaultdict(set)
    for line in check.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) > 5 and fields[0] == "vio" and fields[2] == "1380":
            m = re.match(r"^函数名称:([^;]*);", fields[5])
            reported[m.group(1) if m else ""].add(os.path.relpath(fields[1], root))
    expected, compiled = multiply_defined(parsed, flags, work, root)
    print(f"sources gcc compiles: {compiled} of {len(parsed)}")
    both = set(reported) & set(expected)
    print(f"rule 1380: kelvo {len(reported)} names ({sum(len(v) for v in reported.values())} violations), "
          f"objects {len(expected)} names ({sum(len(v) for v in expected.values())} definitions), agree {len(both)}")
    for item in sorted(set(reported) - set(expected)):
        print(f"  only kelvo\t{item}\t{','.join(sorted(reported[item]))}")
    for item in sorted(set(expected) - set(reported)):
        print(f"  only objects\t{item}\t{','.join(sorted(expected[item]))}")
    for item in sorted(both):
        if reported[item] != expected[item]:
            print(f"  files differ\t{item}\tkelvo {','.join(sorted(reported[item]))}\tobjects "
                  f"{','.join(sorted(expected[item]))}")


if __name__ == "__main__":
    main()
