#!/usr/bin/env python3
"""The project check run against the compiler: loads a folder of C sources with
`probe project load`, runs `probe project check` twice (the second run must load the same
violations), compiles each source with `gcc -c` (the same include folders, no extra
defines) and derives from `nm` and the relocation tables what each object defines, uses
itself, and what the other objects use. Only the sources gcc compiles form the project.
Prints the agreement per rule (1374 to 1379, 1381) and every difference.

usage: project_check_compare.py PROBE SOURCE_FOLDER WORK_FOLDER [INCLUDE_FOLDER...]
"""
import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict

DATA_FILES = ["specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat", "kelvo.ini", "forbiden.txt"]


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def compile_sources(source, work, includes):
    """The sources gcc compiles, with their objects."""
    objects = {}
    os.makedirs(os.path.join(work, "obj"), exist_ok=True)
    flags = ["-I" + source] + ["-I" + i for i in includes]
    for name in sorted(os.listdir(source)):
        if not name.endswith(".c"):
            continue
        obj = os.path.join(work, "obj", name[:-2] + ".o")
        if run(["gcc", "-c", "-O0", "-w", *flags, os.path.join(source, name), "-o", obj]).returncode == 0:
            objects[name] = obj
    return objects


def symbols(obj):
    """Defined global functions, defined global data, undefined names, and the names the
    object's relocations refer to."""
    functions, data, undefined = set(), set(), set()
    for line in run(["nm", obj]).stdout.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] == "U":
            undefined.add(parts[1])
        elif len(parts) == 3:
            kind, name = parts[1], parts[2]
            if kind == "T":
                functions.add(name)
            elif kind in "DBCRGSV":
                data.add(name)
    referenced = set()
    for line in run(["objdump", "-r", obj]).stdout.splitlines():
        m = re.match(r"^[0-9a-f]+\s+\S+\s+([^\s+-]+)", line)
        if m:
            referenced.add(m.group(1))
    return functions, data, undefined, referenced


def expected_rules(objects):
    info = {name: symbols(obj) for name, obj in objects.items()}
    expected = defaultdict(set)
    for name, (functions, data, undefined, referenced) in info.items():
        def others_using(symbol):
            return sum(1 for other, s in info.items() if other != name and symbol in s[2])
        used_elsewhere = False
        for var in data:
            own, others = var in referenced, others_using(var)
            used_elsewhere |= others > 0
            if not own and others == 0:
                expected[1374].add((name, var))
            elif not own and others == 1:
                expected[1376].add((name, var))
            elif own and others == 0:
                expected[1375].add((name, var))
            if any(var in s[1] for other, s in info.items() if other != name):
                expected[1377].add((name, var))
        defines_main = "main" in functions
        for fun in functions:
            others = others_using(fun)
            used_elsewhere |= others > 0
            if fun == "main" or others != 0:
                continue
            expected[1379 if fun in referenced else 1378].add((name, fun))
        if not used_elsewhere and not defines_main:
            expected[1381].add((name, ""))
    return expected


def reported_rules(lines, root):
    reported = defaultdict(set)
    for line in lines:
        fields = line.split("\t")
        if fields[0] != "vio":
            continue
        path, rule, text = fields[1], int(fields[2]), fields[5]
        name = os.path.relpath(path, root)
        m = re.match(r"^(?:变量名称|函数名称):([^;]*);", text)
        reported[rule].add((name, m.group(1) if m else ""))
    return reported


def main():
    probe, source, work = sys.argv[1:4]
    includes = sys.argv[4:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "prog"))
    for f in DATA_FILES:
        shutil.copy(os.path.join(os.path.dirname(probe), f), os.path.join(work, "prog"))
    stubs = os.path.join(work, "stubs")
    os.makedirs(stubs)
    open(os.path.join(stubs, "config.h"), "w").close()
    includes = [stubs] + includes
    objects = compile_sources(source, work, includes)
    # The project: the sources gcc compiles, beside every header of the folder.
    root = os.path.join(work, os.path.basename(source.rstrip("/")))
    os.makedirs(root)
    for name in os.listdir(source):
        if name in objects or name.endswith(".h") or name.endswith(".def"):
            shutil.copy(os.path.join(source, name), root)
    with open(os.path.join(work, "prog", "incl_path.txt"), "w") as f:
        f.write("".join(i + "\n" for i in includes))
    load = run([probe, "project", "load", "--prog", os.path.join(work, "prog"), "--policy", "1", "--max-files", "100000", root])
    parsed = [l for l in load.stdout.splitlines() if l.startswith("file\t") and l.split("\t")[2] == "parsed"]
    prj = os.path.join(work, "prog", os.path.basename(root), os.path.basename(root) + ".prj")
    first = run([probe, "project", "check", prj])
    second = run([probe, "project", "check", prj])
    same = first.stdout.replace("source\tchecked", "source\tloaded", 1) == second.stdout
    print(f"sources compiled by gcc: {len(objects)}; parsed by the load: {len(parsed)}")
    print(f"first run exit {first.returncode} ({first.stdout.splitlines()[0] if first.stdout else ''}), "
          f"second run exit {second.returncode}, identical after loading: {same}")
    reported = reported_rules(first.stdout.splitlines(), root)
    expected = expected_rules(objects)
    for rule in [1374, 1375, 1376, 1377, 1378, 1379, 1381]:
        both = reported[rule] & expected[rule]
        print(f"rule {rule}: kelvo {len(reported[rule])}, objects {len(expected[rule])}, agree {len(both)}")
        for item in sorted(reported[rule] - expected[rule]):
            print(f"  only kelvo\t{rule}\t{item[0]}\t{item[1]}")
        for item in sorted(expected[rule] - reported[rule]):
            print(f"  only objects\t{rule}\t{item[0]}\t{item[1]}")


if __name__ == "__main__":
    main()
