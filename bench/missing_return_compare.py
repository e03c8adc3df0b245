#!/usr/bin/env python3
"""Rule 1020 (a path that runs off the end of a function without a return) against gcc's
"control reaches end of non-void function" on a C source tree.

gcc compiles each source (-O0 -Wreturn-type, the source's own folder and the tree's usual
include folders, plus a folder of stand-ins for the headers a configure run would make:
config.h, bfd.h from bfd-in2.h, bfdver.h); the sources it compiles without error form the
compared set. kelvo parses each of them (probe parse) and runs the rule check with every
rule selected (probe rules); its 1020 findings and gcc's warnings are each tied to the
function they name through ctags' function lines (gcc names the closing brace, kelvo the
line where the definition begins). Prints the findings of both, precision and recall, and
every difference; a warning on a function without a return type that returns no value is
marked when rule 1209 reports the function (such a function is that rule's, not 1020's).
kelvo reads the same include folders as gcc (incl_path.txt).

usage: missing_return_compare.py PROBE SOURCE_TREE WORK_FOLDER [--sample N] [--jobs N]
"""
import argparse
import bisect
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

DATA_FILES = ["specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat", "c_cpp_rules.xml",
              "java_rules.xml", "crule.rul", "java_rule.rul", "kelvo.ini"]
WARNING = re.compile(r"^(.*?):(\d+):\d+: warning: control reaches end of non-void function")


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace", **kw)


def make_stand_ins(tree, folder):
    """Headers that a configure run would generate, enough for most sources to compile."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "config.h"), "w") as out:
        out.write("#define PACKAGE \"binutils\"\n#define PACKAGE_VERSION \"0\"\n#define VERSION \"0\"\n"
                  "#define HAVE_STDLIB_H 1\n#define HAVE_STRING_H 1\n#define HAVE_UNISTD_H 1\n"
                  "#define HAVE_FCNTL_H 1\n#define HAVE_SYS_STAT_H 1\n#define HAVE_STDINT_H 1\n"
                  "#define HAVE_INTTYPES_H 1\n#define HAVE_LIMITS_H 1\n#define HAVE_TIME_H 1\n"
                  "#define HAVE_SYS_TIME_H 1\n#define HAVE_ERRNO_H 1\n#define STDC_HEADERS 1\n"
                  "#define HAVE_DECL_STPCPY 1\n#define HAVE_DECL_STRSTR 1\n#define HAVE_DECL_GETOPT 1\n"
                  "#define TARGET \"x86_64-pc-linux-gnu\"\n#define DEFAULT_VECTOR x86_64_elf64_vec\n"
                  "#define SELECT_VECS &x86_64_elf64_vec\n#define SELECT_ARCHITECTURES &bfd_i386_arch\n")
    bfd_in = os.path.join(tree, "bfd", "bfd-in2.h")
    if os.path.exists(bfd_in):
        text = open(bfd_in, errors="replace").read()
        for name, value in {"@supports_plugins@": "0", "@wordsize@": "64", "@bfd_default_target_size@": "64",
                            "@bfd_file_ptr@": "int64_t", "@bfd_ufile_ptr@": "uint64_t"}.items():
            text = text.replace(name, value)
        open(os.path.join(folder, "bfd.h"), "w").write(text)
    with open(os.path.join(folder, "bfdver.h"), "w") as out:
        out.write("#define BFD_VERSION 0\n#define BFD_VERSION_DATE 0\n#define BFD_VERSION_STRING \"0\"\n"
                  "#define REPORT_BUGS_TO \"\"\n")


def include_flags(tree, stand_ins, source):
    folders = [stand_ins, os.path.dirname(source)]
    for sub in ["include", "bfd", "opcodes", "gas", "gas/config", "binutils", "ld", "intl", "libiberty",
                "libctf", "libsframe", "gprof", "zlib"]:
        folders.append(os.path.join(tree, sub))
    return ["-I" + folder for folder in folders]


def gcc_warnings(tree, stand_ins, source):
    """The lines gcc warns on, or None when gcc does not compile the source."""
    result = run(["gcc", "-c", "-O0", "-Wreturn-type", *include_flags(tree, stand_ins, source), source,
                  "-o", "/dev/null"])
    if result.returncode != 0:
        return None
    lines = set()
    for line in result.stderr.splitlines():
        match = WARNING.match(line)
        if match and os.path.realpath(match.group(1)) == os.path.realpath(source):
            lines.add(int(match.group(2)))
    return lines


def function_lines(source):
    """ctags' function lines of the source, sorted, with their names."""
    result = run(["ctags", "-x", "--c-kinds=f", "--language-force=C", source])
    functions = []
    for line in result.stdout.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1] == "function" and parts[2].isdigit():
            functions.append((int(parts[2]), parts[0]))
    return sorted(functions)


def function_before(functions, line):
    """The function whose name line is the last at or before the line (gcc's closing brace)."""
    starts = [start for start, _ in functions]
    k = bisect.bisect_right(starts, line) - 1
    return functions[k] if k >= 0 else None


def function_from(functions, line):
    """The function whose name line is the first at or after the line (kelvo's definition line)."""
    starts = [start for start, _ in functions]
    k = bisect.bisect_left(starts, line)
    return functions[k] if k < len(functions) else None


def kelvo_findings(probe, prog, source):
    """The source lines of kelvo's 1020 and 1209 findings, or None when the rule run failed."""
    result = run([probe, "rules", "--prog", prog, "--all-rules", source])
    if result.returncode > 1:
        return None
    lines = {"1020": set(), "1209": set()}
    for line in result.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) >= 9 and fields[1] == "function" and fields[5] in lines:
            lines[fields[5]].add(int(fields[4]))
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("tree")
    parser.add_argument("work")
    parser.add_argument("--sample", default="all", help="every n-th source of the sorted list as in the tests, or all")
    parser.add_argument("--jobs", type=int, default=4)
    options = parser.parse_args()
    probe, tree, work = os.path.abspath(options.probe), os.path.abspath(options.tree), os.path.abspath(options.work)
    shutil.rmtree(work, ignore_errors=True)
    prog = os.path.join(work, "prog")
    os.makedirs(prog)
    for name in DATA_FILES:
        path = os.path.join(os.path.dirname(probe), name)
        if os.path.exists(path):
            shutil.copy(path, prog)
    with open(os.path.join(prog, "kelvo.ini"), "w") as out:
        out.write("_max_file_len=100000\n")
    stand_ins = os.path.join(work, "stand_ins")
    make_stand_ins(tree, stand_ins)
    # kelvo reads the headers gcc reads, so that their macros (ATTRIBUTE_NORETURN, ...) are
    # expanded alike: the same folders, but for the source's own, which it looks in itself.
    with open(os.path.join(prog, "incl_path.txt"), "w") as out:
        for flag in include_flags(tree, stand_ins, os.path.join(tree, "none")):
            if flag[2:] != tree:
                out.write(flag[2:] + "\n")

    sources = sorted(os.path.join(root, name) for root, _, names in os.walk(tree) for name in names
                     if name.endswith(".c"))
    if options.sample != "all":
        step = max(len(sources) // int(options.sample), 1)
        sources = [s for k, s in enumerate(sources, 1) if k % step == 1][: int(options.sample)]

    with ThreadPoolExecutor(options.jobs) as pool:
        warned = dict(zip(sources, pool.map(lambda s: gcc_warnings(tree, stand_ins, s), sources)))
    compiled = [s for s in sources if warned[s] is not None]
    parsed = set()
    for k in range(0, len(compiled), 50):
        result = run([probe, "parse", "--prog", prog, *compiled[k:k + 50]])
        for line in result.stdout.splitlines():
            fields = line.split("\t")
            if len(fields) >= 3 and fields[1] == "1":
                parsed.add(os.path.realpath(fields[0]))
    compared = [s for s in compiled if os.path.realpath(s) in parsed]
    with ThreadPoolExecutor(options.jobs) as pool:
        found = dict(zip(compared, pool.map(lambda s: kelvo_findings(probe, prog, s), compared)))

    both = ours_only = gcc_only = typeless = 0
    differences = []
    for source in compared:
        if found[source] is None:
            continue
        functions = function_lines(source)
        theirs = {function_before(functions, line) for line in warned[source]} - {None}
        ours = {function_from(functions, line) for line in found[source]["1020"]} - {None}
        # A function without a return type that returns no value is rule 1209's, not 1020's.
        no_type = {function_from(functions, line) for line in found[source]["1209"]} - {None}
        both += len(ours & theirs)
        for function in sorted(ours - theirs):
            ours_only += 1
            differences.append(f"1020 only\t{os.path.relpath(source, tree)}:{function[0]}\t{function[1]}")
        for function in sorted(theirs - ours):
            gcc_only += 1
            typeless += function in no_type
            note = "\t(1209: no return type)" if function in no_type else ""
            differences.append(f"gcc only\t{os.path.relpath(source, tree)}:{function[0]}\t{function[1]}{note}")
    for line in differences:
        print(line)
    precision = both / (both + ours_only) if both + ours_only else 1.0
    recall = both / (both + gcc_only) if both + gcc_only else 1.0
    print(f"sources: {len(sources)}; compiled by gcc: {len(compiled)}; parsed and checked: "
          f"{sum(1 for s in compared if found[s] is not None)}")
    print(f"functions gcc warns on: {both + gcc_only}; 1020 findings: {both + ours_only}; both: {both}")
    print(f"precision {precision:.3f}, recall {recall:.3f}")
    if typeless:
        counted = (both + typeless) / (both + gcc_only)
        print(f"of gcc's warnings, {typeless} name functions without a return type that rule 1209 reports;"
              f" recall with them: {counted:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
