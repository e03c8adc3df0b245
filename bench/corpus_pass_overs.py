#!/usr/bin/env python3
"""Whether srcparse reads every C file of the binutils corpus to its end: each top folder
is parsed with `probe parse --pass-overs` (one process per folder, its sources in byte
order of names), the folder itself as the root and incl_path.txt listing the generated
headers of binutils_projects.py, the folder, its subfolders that hold headers, and the
corpus's include and bfd folders. A construct the parse could not read, and a function
table that stops short of the reformatter's list, are counted as pass-overs with their
line; a file whose parse fails has a result of 0 or below.

It prints one line per file with a pass-over or a failed parse (the file, the result, the
count and the places), then per folder the files parsed, failed and passed over, and the
pass-overs counted.

With --tables, the function table of every parsed file is held against the definitions
ctags finds in the text the checker walked (the .ref file): a definition after the table's
last function means the table stops short, one before it that the table lacks means a
function was lost on the way. Each such file is printed with those names and whether its
parse counted a pass-over; "short, not counted" files are the ones to look at.

With --tables the table is also held against the definitions ctags finds in the source file
itself, for every C file, and each definition the table lacks is put down to its cause:
"not walked" (ctags does not find it in the walked text either: a conditional branch the
preprocessor left out, or a definition a macro makes), "text cut" (not in the walked text,
and after the last line of the source that the walked text holds: the first stage's text
ended early; no pass-over counts it), "passed over" (a pass-over the parse counted stands at
the definition's head, up to kHeadLines lines above the name), "failed" (the parse of the
file failed) or "uncounted". Only "not walked", "passed over" and "failed" are counted
causes. Each file with a definition of another cause is printed with the names; the totals
close the run.

With --shapes, the file bench/declarator_shapes.py writes (every declarator shape up to its
depth, a function after each declaration) is parsed and compared as one more folder;
--shapes-only parses that file alone.

usage: corpus_pass_overs.py [--tables] [--shapes | --shapes-only] PROBE CORPUS WORK [FOLDER...]
       CORPUS is bench/corpus/binutils; FOLDER defaults to every top folder holding .c files
"""
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from binutils_projects import DATA_FILES, SETTINGS, run, write_stubs  # noqa: E402


def sources_of(folder):
    found = []
    for path, dirs, files in os.walk(folder):
        dirs.sort()
        found += [os.path.join(path, f) for f in files if f.endswith(".c")]
    return sorted(found, key=lambda p: p.encode())


def header_folders(folder):
    return sorted({path for path, _, files in os.walk(folder) if any(f.endswith(".h") for f in files)})


def prepare(probe, corpus, work, name):
    """The program folder of one top folder's parse."""
    prog = os.path.join(work, name, "prog")
    shutil.rmtree(os.path.join(work, name), ignore_errors=True)
    os.makedirs(prog)
    for f in DATA_FILES:
        shutil.copy(os.path.join(os.path.dirname(probe), f), prog)
    with open(os.path.join(prog, "kelvo.ini"), "w") as f:
        f.write(SETTINGS)
    stubs = os.path.join(work, name, "stubs")
    write_stubs(corpus, stubs)
    folders = [stubs] + header_folders(os.path.join(corpus, name))
    folders += [os.path.join(corpus, d) for d in ("include", "bfd") if d != name]
    with open(os.path.join(prog, "incl_path.txt"), "w") as f:
        f.write("".join(folder + "\n" for folder in folders))
    return prog


def definitions_in(ref):
    """(name, line) of each function definition ctags finds in a reformatted text."""
    found = []
    for line in run(["ctags", "-x", "--language-force=C", "--kinds-C=f", "-o", "-", ref]).stdout.splitlines():
        fields = line.split()
        if len(fields) >= 3 and fields[1] == "function" and fields[2].isdigit():
            found.append((fields[0], int(fields[2])))
    return found


# A definition's head may start this many lines above the line of its name
# ("static int\nname (void)", attributes and a long return type on lines of their own).
kHeadLines = 4

CAUSES = ("not walked", "passed over", "failed", "text cut", "uncounted")
UNCOUNTED = ("text cut", "uncounted")


def last_source_line(probe, aux):
    """The last line of the source that the walked text holds: the highest line of the file
    of the line map's last entry (the source itself, which the text ends with)."""
    rows = [line.split("\t") for line in run([probe, "load", aux, "lin"]).stdout.splitlines()]
    rows = [r for r in rows if len(r) >= 5 and r[0] == "lin" and r[2].isdigit()]
    if not rows:
        return 0
    main = rows[-1][1]
    return max(int(r[2]) for r in rows if r[1] == main)


def source_causes(definitions, names, ref_names, places, failed, covered):
    """Each of the definitions ctags found in a source that the table lacks, with its cause."""
    found = []
    for name, line in definitions:
        if name in names:
            continue
        if failed:
            cause = "failed"
        elif name not in ref_names and line > covered:
            cause = "text cut"
        elif name not in ref_names:
            cause = "not walked"
        elif any(line - kHeadLines <= place <= line for place in places):
            cause = "passed over"
        else:
            cause = "uncounted"
        found.append((name, line, cause))
    return found


def check_source_tables(probe, root, name, sources, auxes, passed, failed):
    """Per cause, the definitions of the sources that the tables lack; every definition
    ctags finds in the sources, and the files with an uncounted one."""
    counts = dict.fromkeys(CAUSES, 0)
    listed, files = 0, 0
    for source in sources:
        aux = auxes.get(source)
        names, ref_names, covered = set(), set(), 0
        if aux is not None:
            names = table_of(probe, aux)[0]
            if os.path.exists(aux + ".ref"):
                ref_names = {n for n, _ in definitions_in(aux + ".ref")}
            covered = last_source_line(probe, aux)
        places = [int(p.rsplit(":", 1)[1]) for p in passed.get(source, (0, []))[1]
                  if p.rsplit(":", 1)[0] == os.path.relpath(source, root) and p.rsplit(":", 1)[1].isdigit()]
        definitions = definitions_in(source)
        listed += len(definitions)
        missing = source_causes(definitions, names, ref_names, places, source in failed or aux is None, covered)
        for _, _, cause in missing:
            counts[cause] += 1
        uncounted = [f"{n}:{line}({cause})" for n, line, cause in missing if cause in UNCOUNTED]
        if uncounted:
            files += 1
            print(f"  source\t{name}\t{os.path.relpath(source, root)}\tnot counted {len(uncounted)}\t"
                  f"{' '.join(uncounted[:8])}{' ...' if len(uncounted) > 8 else ''}")
    return listed, counts, files


def table_of(probe, aux):
    """The names of the function table and the last function's first line."""
    names, last = set(), 0
    for line in run([probe, "load", aux, "fun"]).stdout.splitlines():
        fields = line.split("\t")
        if len(fields) > 9 and fields[0] == "fun":
            names.add(fields[7])
            if fields[9].isdigit():
                last = max(last, int(fields[9]))
    return names, last


def check_tables(probe, root, name, auxes, passed):
    """Files whose function table lacks definitions of the walked text; the count of files
    whose table stops short without a counted pass-over."""
    uncounted = 0
    for source, aux in auxes.items():
        ref = aux + ".ref"
        if not os.path.exists(ref):
            continue
        names, last = table_of(probe, aux)
        missing = [(n, line) for n, line in definitions_in(ref) if n not in names]
        if not missing:
            continue
        short = [n for n, line in missing if line > last]
        lost = [n for n, line in missing if line <= last]
        counted = source in passed
        uncounted += bool(short) and not counted
        print(f"  tables\t{name}\t{os.path.relpath(source, root)}\t"
              f"{'short' if short else 'lost'}, {'counted' if counted else 'not counted'}\t"
              f"after the table {' '.join(short[:6])}\twithin {' '.join(lost[:6])}")
    return uncounted


def scan(probe, corpus, work, name, tables=False, root=None):
    prog = prepare(probe, corpus, work, name)
    root = root or os.path.join(corpus, name)
    sources = sources_of(root)
    done = run([probe, "parse", "--prog", prog, "--root", root, "--pass-overs", *sources])
    results, auxes = {}, {}
    for line in done.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) == 3 and fields[0] in sources:
            results[fields[0]] = int(fields[1])
            if int(fields[1]) > 0:
                auxes[fields[0]] = fields[2]
    passed, current = {}, None
    for line in done.stderr.splitlines():
        m = re.match(r"^(.*): passed over (\d+), the first at", line)
        if m:
            current = m.group(1)
            passed[current] = (int(m.group(2)), [])
            continue
        m = re.match(r"^passed over at (.*)$", line)
        if m and current:
            passed[current][1].append(os.path.relpath(m.group(1), root))
    failed = [s for s in sources if results.get(s, 0) <= 0]
    for source in sources:
        if source in passed or source in failed:
            count, places = passed.get(source, (0, []))
            print(f"  {name}\t{os.path.relpath(source, root)}\tresult {results.get(source, 'none')}\t"
                  f"passed over {count}\t{' '.join(places[:8])}{' ...' if len(places) > 8 else ''}")
    total = sum(count for count, _ in passed.values())
    uncounted = check_tables(probe, root, name, auxes, passed) if tables else 0
    listed, causes, uncounted_files = 0, dict.fromkeys(CAUSES, 0), 0
    if tables:
        listed, causes, uncounted_files = check_source_tables(probe, root, name, sources, auxes, passed, failed)
    print(f"== {name}: files {len(sources)}, parsed {len(sources) - len(failed)}, failed {len(failed)}, "
          f"with pass-overs {len(passed)}, pass-overs {total}"
          f"{f', tables short without a pass-over {uncounted}' if tables else ''}")
    if tables:
        print(f"== {name}: source definitions {listed}, not in the table: "
              f"{', '.join(f'{cause} {causes[cause]}' for cause in CAUSES)}; "
              f"files with ones not counted {uncounted_files}")
    return [len(sources), len(failed), len(passed), total, uncounted, listed, *causes.values(), uncounted_files]


def main():
    args = sys.argv[1:]
    tables = "--tables" in args
    shapes = "--shapes" in args or "--shapes-only" in args
    corpus_folders = "--shapes-only" not in args
    args = [a for a in args if a not in ("--tables", "--shapes", "--shapes-only")]
    if len(args) < 3:
        print(__doc__)
        sys.exit(2)
    probe, corpus, work = (os.path.abspath(a) for a in args[:3])
    folders = args[3:] or sorted(d for d in os.listdir(corpus)
                                      if os.path.isdir(os.path.join(corpus, d)) and sources_of(os.path.join(corpus, d)))
    totals = [0] * (7 + len(CAUSES))
    scans = [(name, None) for name in folders] if corpus_folders else []
    if shapes:
        # Beside the folder the scan makes afresh for its program folder.
        root = os.path.join(work, "declarator_shapes.src")
        shutil.rmtree(root, ignore_errors=True)
        os.makedirs(root)
        run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "declarator_shapes.py"),
             os.path.join(root, "declarator_shapes.c")])
        scans.append(("declarator_shapes", root))
    for name, root in scans:
        for i, value in enumerate(scan(probe, corpus, work, name, tables, root)):
            totals[i] += value
    print(f"== all: files {totals[0]}, failed {totals[1]}, with pass-overs {totals[2]}, pass-overs {totals[3]}"
          f"{f', tables short without a pass-over {totals[4]}' if tables else ''}")
    if tables:
        print(f"== all: source definitions {totals[5]}, not in the table: "
              f"{', '.join(f'{cause} {totals[6 + i]}' for i, cause in enumerate(CAUSES))}; "
              f"files with ones not counted {totals[-1]}")


if __name__ == "__main__":
    main()
