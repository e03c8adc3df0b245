#!/usr/bin/env python3
"""The findings of the rules that compare types (1051 argument against parameter, 1052
returned value against return type, 1257 the two operands of an operator, 1298 a value
against the variable it is assigned to) over real code bases, by rule and code base:

  binutils    the C sources of bench/corpus/binutils (bench/corpus_c.sh): libiberty and
              libctf whole, every second source of bfd and every fourth of opcodes, with the
              include folders and generated-header stubs of binutils_projects.py
  googletest  every .cc of /usr/src/googletest with its include folders (as realcode_cxx.sh)
  juce        every module .cpp of /usr/share/juce/modules (as realcode_cxx.sh)

Each source is checked with `probe check --prog PROG SOURCE`; the findings of the four rules
are written to OUT/NAME.tsv (source checked, rule, file, line, text; sorted) and counted:
"reported" counts every line, "distinct" counts a finding in a header once however many
sources include it.

usage: type_rules_count.py PROBE OUT [binutils|googletest|juce]...
KELVO_TYPE_RULES_JOBS: parallel probe processes (default 3).
KELVO_TYPE_RULES_IDS: the rules counted, comma separated (default 1051,1052,1257,1298; the
shift and bitwise rules 1113,1144,1118 show how C++ stream operators are read).
"""
import os
import shutil
import subprocess
import sys
from collections import Counter
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from binutils_projects import DATA_FILES, SETTINGS, FOLDERS, write_stubs  # noqa: E402

RULES = tuple(os.environ.get("KELVO_TYPE_RULES_IDS", "1051,1052,1257,1298").split(","))
HERE = os.path.dirname(os.path.abspath(__file__))
GOOGLETEST = "/usr/src/googletest"
JUCE = "/usr/share/juce/modules"


def program_folder(probe, work, name, includes):
    prog = os.path.join(work, name, "prog")
    shutil.rmtree(prog, ignore_errors=True)
    os.makedirs(prog)
    for f in DATA_FILES:
        src = os.path.join(os.path.dirname(probe), f)
        if os.path.exists(src):
            shutil.copy(src, prog)
    with open(os.path.join(prog, "kelvo.ini"), "w") as f:
        f.write(SETTINGS)
    with open(os.path.join(prog, "incl_path.txt"), "w") as f:
        f.write("".join(i + "\n" for i in includes))
    return prog


def sources(folder, suffix, step=1, depth=None):
    found = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        if depth is not None and root[len(folder):].count(os.sep) >= depth:
            dirs[:] = []
        found += [os.path.join(root, f) for f in sorted(files) if f.endswith(suffix)]
    return found[::step]


def code_base(probe, work, name):
    """(program folder, sources) of a code base; None when it is not installed."""
    if name == "binutils":
        corpus = os.path.join(HERE, "corpus", "binutils")
        if not os.path.isdir(corpus):
            return None
        stubs = os.path.join(work, name, "stubs")
        write_stubs(corpus, stubs)
        includes = [stubs] + [os.path.join(corpus, d) for d in ("include", "bfd", "libctf", "opcodes")]
        files = []
        for folder, step in (("libiberty", 1), ("libctf", 1), ("bfd", 2), ("opcodes", 4)):
            assert folder in FOLDERS
            files += sources(os.path.join(corpus, folder), ".c", step, depth=0)
        return program_folder(probe, work, name, includes), files
    if name == "googletest":
        if not os.path.isdir(GOOGLETEST):
            return None
        includes = [GOOGLETEST + "/googletest/include", GOOGLETEST + "/googletest",
                    GOOGLETEST + "/googlemock/include", GOOGLETEST + "/googlemock"]
        files = [f for f in sources(GOOGLETEST, ".cc") if not os.path.basename(f).endswith("-all.cc")]
        return program_folder(probe, work, name, includes), files
    if name == "juce":
        if not os.path.isdir(JUCE):
            return None
        return program_folder(probe, work, name, [JUCE]), sources(JUCE, ".cpp", depth=1)
    raise SystemExit("unknown code base: " + name)


def check(probe, prog, source):
    # A run that ends without its result line (killed on a loaded machine) is run once more.
    for _ in range(2):
        done = subprocess.run(["timeout", "600", probe, "check", "--prog", prog, source], cwd="/",
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, errors="replace")
        if "\nresult\t" in "\n" + done.stdout:
            break
    else:
        print(f"{source}: no result", file=sys.stderr)
    rows = []
    for line in done.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) >= 5 and fields[0] in RULES:
            rows.append((source, fields[0], fields[1], fields[2], fields[4]))
    return rows


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    probe, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    names = sys.argv[3:] or ["binutils", "googletest", "juce"]
    jobs = int(os.environ.get("KELVO_TYPE_RULES_JOBS", "3"))
    os.makedirs(out, exist_ok=True)
    print("code base\tsources\t" + "\t".join(f"{r} reported\t{r} distinct" for r in RULES))
    for name in names:
        base = code_base(probe, out, name)
        if base is None:
            print(f"{name}: skipped (sources not installed)")
            continue
        prog, files = base
        with ThreadPoolExecutor(jobs) as pool:
            rows = sorted(r for found in pool.map(lambda f: check(probe, prog, f), files) for r in found)
        with open(os.path.join(out, name + ".tsv"), "w") as f:
            f.write("".join("\t".join(r) + "\n" for r in rows))
        reported = Counter(r[1] for r in rows)
        distinct = Counter(d[0] for d in {r[1:] for r in rows})
        print(f"{name}\t{len(files)}\t" + "\t".join(f"{reported[r]}\t{distinct[r]}" for r in RULES))


if __name__ == "__main__":
    main()
