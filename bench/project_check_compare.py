#!/usr/bin/env python3
"""The project check run and the project metric counts against the compiler and the
linker's view of the objects, over folders of binutils' C sources as projects
(binutils_projects.py): each folder is loaded with `probe project load`, checked with
`probe project check` twice (the second run must load the same violations) and counted
with `probe project metrics`; each source is compiled with `gcc -c -O0` and `nm` with the
relocations (`objdump -r`) of each object tell what it defines, what it uses itself, and
what the other objects use. Only the sources gcc compiles form the project.

Per rule (1374 to 1382) it prints kelvo's findings, the objects', the agreement (the
findings both hold over those either holds) and every difference; per count the two values.
What the objects say:
  1374/1375/1376  a global data symbol (D B C R G S V) used nowhere / only by its own
                  object / by no reference of its own and by exactly one other object
  1377            a global data symbol that another object defines as well
  1378/1379       a global function (T) that no other object uses, not referenced / referenced
                  by its own object (main left out)
  1380            a global function that another object defines as well (main left out)
  1381            an object none of whose global symbols another object uses, without main
  1382            a global function that another object defines as a local one (t)
  FunDefWholeCount, StaticFunDefCount, ExternFunDefCount   functions (T and t, t, T)
  GVarWholeCount, StaticGVarWholeCount   data symbols of file scope (global and local ones,
                  the function-local statics, named NAME.N, left out; local ones only)

Each difference is put down to a cause where one shows:
  libc name       the name is one the C library defines too: the objects count a call to
                  the C library's function as a use of the project's, kelvo a call of a
                  library function as a library call;
  not both        the file's object or kelvo's tables lack the symbol, or a use of it
                  that the other side has: the two read other conditional code (kelvo
                  predefines no compiler macros and reads its built-in standard headers,
                  which define no glibc macros);
  undeclared callee  another file calls the function without declaring it (gcc declares
                  it implicitly): the project abstract keeps only calls of functions the
                  calling file declares;
  initialiser     a data symbol that only initialisers refer to: the project check counts
                  the functions that use a variable, a reference from a file-scope
                  initialiser is none;
  folded          a data symbol its own object never refers to although its file reads
                  it: gcc puts a constant scalar's value into the code, and sizeof's
                  operand needs no reference, while the project check counts the use;
  static namesake a file (1381) that defines a static function of a name another file
                  calls without defining it among its own functions (a static function of
                  a header it includes, whose definition the abstract keeps with no file):
                  the file-use check takes every function of the file, static ones too,
                  and in C matches the other files' calls by name alone;
  block extern    a variable another file uses through an extern declaration inside a
                  function body, which the project abstract does not count as a use of
                  the definition;
the rest stands as unexplained. The agreement is printed whole and over the findings
without a cause ("like for like").

usage: project_check_compare.py PROBE CORPUS WORK [FOLDER...]
       CORPUS is bench/corpus/binutils; FOLDER defaults to libiberty libctf opcodes bfd
"""
import os
import re
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from binutils_projects import FOLDERS, Project, percent, run  # noqa: E402
from object_symbols import nm_symbols, relocations  # noqa: E402

RULES = [1374, 1375, 1376, 1377, 1378, 1379, 1380, 1381, 1382]
DATA_KINDS = "DBCRGSV"


class ObjectSymbols:
    def __init__(self, obj):
        self.functions, self.local_functions, self.data, self.local_data, self.undefined = (set() for _ in range(5))
        self.sizes, self.readonly = {}, set()
        for kind, name, size in nm_symbols(obj):
            if kind == "U":
                self.undefined.add(name)
                continue
            if size is not None:
                self.sizes[name] = size
            if kind == "R":
                self.readonly.add(name)
            if kind == "T":
                self.functions.add(name)
            elif kind == "t":
                self.local_functions.add(name)
            elif kind in DATA_KINDS:
                self.data.add(name)
            elif kind in DATA_KINDS.lower() and "." not in name:
                self.local_data.add(name)
        # What the object refers to, and what only its data (initialisers) refers to.
        self.referenced, self.code_referenced = set(), set()
        for section, symbol in relocations(obj):
            self.referenced.add(symbol)
            if section.startswith(".text"):
                self.code_referenced.add(symbol)


def libc_names():
    names = set()
    for line in run(["nm", "-D", "--defined-only", "/lib/x86_64-linux-gnu/libc.so.6"]).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3:
            names.add(parts[2].split("@")[0])
    return names


class KelvoAbstract:
    """What the project abstract (.abs) holds per file (relative to the root): the
    functions and global variables it defines, and the names its calls, pointer uses and
    used extern declarations reach."""

    def __init__(self, abs_path, root):
        with open(abs_path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        self.defined, self.reaches = {}, {}
        self.own_functions = self.own_static = 0
        for m in re.finditer(r'<File Index="\d+" RelPath="[^"]*" WholePath="([^"]*)"', text):
            body = text[m.end():text.find("</File>", m.end())]
            name = os.path.relpath(m.group(1), root)
            self.defined[name] = set(re.findall(r'<Fun Id="\d+" Name="([^"]*)"', body)) | \
                set(re.findall(r'<Var Id="\d+" Name="([^"]*)"[^>]*IfExtern="0"', body))
            # The file's own functions (those of its headers are not written here).
            self.own_functions += len(re.findall(r"<Fun ", body))
            self.own_static += len(re.findall(r'<Fun [^>]*IfStatic="1"', body))
            reaches = set(re.findall(r'<FunUseItem [^>]*ServerFunName="([^"(]*)', body))
            reaches |= {v for v, users in re.findall(r'<Var Id="\d+" Name="([^"]*)"[^>]*IfExtern="1"[^>]*>'
                                                     r'(?:(?!</Var>).)*?<ClientFunSeqList>([^<]*)', body, re.S)}
            self.reaches[name] = reaches


class Causes:
    """Why kelvo and the objects differ on one finding; "" when nothing shows."""

    def __init__(self, project, info, kelvo, implicit, libc):
        self.project, self.info, self.kelvo, self.implicit, self.libc = project, info, kelvo, implicit, libc
        self.texts = {}

    def mentions(self, side, name, symbol):
        """Whether the lines of the file itself, as one side preprocessed them (kelvo's .pre,
        the main file's part of gcc -E), hold the name at all."""
        key = (side, name)
        if key not in self.texts:
            source = os.path.join(self.project.source, name)
            if side == "kelvo":
                path = os.path.join(self.project.prog, self.project.name, "auxfiles", name[:-2] + ".pre")
                text = open(path, encoding="utf-8", errors="replace").read() if os.path.exists(path) else ""
            else:
                own, kept = True, []
                for line in run(["gcc", "-E", *("-I" + i for i in self.project.includes), source]).stdout.splitlines():
                    marker = re.match(r'^# \d+ "([^"]*)"', line)
                    if marker:
                        own = os.path.abspath(marker.group(1)) == source
                    elif own:
                        kept.append(line)
                text = "\n".join(kept)
            self.texts[key] = set(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", text))
        return symbol in self.texts[key]

    def source_text(self, name):
        if ("source", name) not in self.texts:
            with open(os.path.join(self.project.source, name), encoding="utf-8", errors="replace") as f:
                self.texts[("source", name)] = f.read()
        return self.texts[("source", name)]

    def folded(self, name, symbol):
        """A data symbol its own object does not refer to: a constant scalar, whose value gcc
        writes into the code, or one the file reads through sizeof."""
        own = self.info[name]
        if symbol in own.referenced:
            return False
        return (symbol in own.readonly and own.sizes.get(symbol, 9) <= 8) or \
            re.search(r"\bsizeof\s*\(?\s*" + re.escape(symbol) + r"\b", self.source_text(name)) is not None

    def block_extern(self, name, symbol):
        """Whether another file declares the symbol extern inside a function body."""
        pattern = re.compile(r"^[ \t]+extern\b[^;]*\b" + re.escape(symbol) + r"\b", re.M)
        return any(pattern.search(self.source_text(other)) for other in self.info if other != name)

    def of(self, rule, item, side=""):
        name, symbol = item
        if rule == 1381:
            return self.of_file(name, side)
        return self.of_symbol(name, symbol)

    def of_symbol(self, name, symbol):
        own = self.info.get(name)
        if symbol in self.libc:
            return "libc name"
        if own is None or symbol not in self.kelvo.defined.get(name, set()) or \
                symbol not in own.functions | own.local_functions | own.data | own.local_data:
            return "not both"
        if symbol in own.data and not any(symbol in s.code_referenced for s in self.info.values()) and \
                any(symbol in s.referenced for s in self.info.values()):
            return "initialiser"
        if symbol in own.data and self.folded(name, symbol):
            return "folded"
        if symbol in own.data and self.block_extern(name, symbol):
            return "block extern"
        for other, s in self.info.items():
            if other == name:
                continue
            in_object = symbol in s.undefined
            in_kelvo = symbol in self.kelvo.reaches.get(other, set())
            if in_object and not in_kelvo and symbol in self.implicit.get(other, set()):
                return "undeclared callee"
            # A use one side has and the other does not even read is conditional code.
            if in_object and not in_kelvo and not self.mentions("kelvo", other, symbol):
                return "not both"
            if in_kelvo and not in_object and not self.mentions("gcc", other, symbol):
                return "not both"
        return ""

    def of_file(self, name, side=""):
        """A file used by nothing: the cause of the first symbol of it whose users differ."""
        own = self.info.get(name)
        if own is None or name not in self.kelvo.defined:
            return "not both"
        # A use kelvo counts and the objects do not: kelvo leaves the file out.
        if side != "only kelvo" and any(symbol in self.kelvo.reaches.get(other, set()) and symbol not in self.kelvo.defined.get(other, set())
               for symbol in own.local_functions for other in self.info if other != name):
            return "static namesake"
        for symbol in sorted(own.functions | own.data):
            users_object = any(symbol in s.undefined for o, s in self.info.items() if o != name)
            users_kelvo = any(symbol in self.kelvo.reaches.get(o, set()) for o in self.info if o != name)
            if users_object != users_kelvo:
                return self.of_symbol(name, symbol)
        return ""


def implicit_declarations(diagnostics):
    """Per file, the functions gcc declared implicitly at a call."""
    return {name: set(re.findall(r"implicit declaration of function '([^']*)'", text))
            for name, text in diagnostics.items()}


def expected_rules(objects):
    info = {name: ObjectSymbols(obj) for name, obj in objects.items()}
    expected = defaultdict(set)
    for name, own in info.items():
        others = {other: s for other, s in info.items() if other != name}

        def users(symbol):
            return sum(1 for s in others.values() if symbol in s.undefined)
        used_elsewhere = False
        for var in own.data:
            own_use, other_use = var in own.referenced, users(var)
            used_elsewhere |= other_use > 0
            if not own_use and other_use == 0:
                expected[1374].add((name, var))
            elif not own_use and other_use == 1:
                expected[1376].add((name, var))
            elif own_use and other_use == 0:
                expected[1375].add((name, var))
            if any(var in s.data for s in others.values()):
                expected[1377].add((name, var))
        for fun in own.functions:
            other_use = users(fun)
            used_elsewhere |= other_use > 0
            if fun == "main":
                continue
            if other_use == 0:
                expected[1379 if fun in own.referenced else 1378].add((name, fun))
            if any(fun in s.functions for s in others.values()):
                expected[1380].add((name, fun))
            if any(fun in s.local_functions for s in others.values()):
                expected[1382].add((name, fun))
        if not used_elsewhere and "main" not in own.functions:
            expected[1381].add((name, ""))
    counts = {
        "FunDefWholeCount": sum(len(s.functions) + len(s.local_functions) for s in info.values()),
        "StaticFunDefCount": sum(len(s.local_functions) for s in info.values()),
        "ExternFunDefCount": sum(len(s.functions) for s in info.values()),
        "GVarWholeCount": sum(len(s.data) + len(s.local_data) for s in info.values()),
        "StaticGVarWholeCount": sum(len(s.local_data) for s in info.values()),
    }
    return expected, counts, info


def reported_rules(lines, root):
    reported = defaultdict(set)
    for line in lines:
        fields = line.split("\t")
        if fields[0] != "vio":
            continue
        path, rule, text = fields[1], int(fields[2]), fields[5]
        m = re.match(r"^(?:变量名称|函数名称):([^;]*);", text)
        reported[rule].add((os.path.relpath(path, root), m.group(1) if m else ""))
    return reported


def reported_counts(lines):
    counts = {}
    for line in lines:
        fields = line.split("\t")
        if len(fields) == 2 and fields[1].lstrip("-").isdigit():
            counts[fields[0]] = int(fields[1])
    return counts


def compare(probe, corpus, work, name):
    project = Project(probe, corpus, name, work, ["-Wimplicit-function-declaration"])
    parsed = project.load()
    first = project.probe_out("project", "check", project.prj)
    second = project.probe_out("project", "check", project.prj)
    same = first.replace("source\tchecked", "source\tloaded", 1) == second
    metrics = project.probe_out("project", "metrics", project.prj)
    print(f"== {name}: sources compiled by gcc {len(project.objects)}, parsed by the load {len(parsed)}; "
          f"second check identical after loading: {same}")
    reported = reported_rules(first.splitlines(), project.root)
    expected, counts, info = expected_rules(project.objects)
    causes = Causes(project, info, KelvoAbstract(project.prj[:-4] + ".abs", project.root),
                    implicit_declarations(project.diagnostics), LIBC)
    totals = {}
    for rule in RULES:
        both = reported[rule] & expected[rule]
        differences = [("only kelvo", item) for item in sorted(reported[rule] - expected[rule])] + \
                      [("only objects", item) for item in sorted(expected[rule] - reported[rule])]
        tally = defaultdict(int)
        unexplained = 0
        for side, item in differences:
            cause = causes.of(rule, item, side)
            tally[cause or "unexplained"] += 1
            unexplained += cause == ""
            print(f"  {side}\t{rule}\t{item[0]}\t{item[1]}\t{cause or 'unexplained'}")
        like = len(both) + unexplained
        totals[rule] = (len(both), len(both) + len(differences), unexplained)
        print(f"rule {rule}: kelvo {len(reported[rule])}, objects {len(expected[rule])}, agree {len(both)} "
              f"({percent(len(both), len(both) + len(differences))}), like for like "
              f"{percent(len(both), like)}; causes {dict(tally)}")
    kelvo_counts = reported_counts(metrics.splitlines())
    for key, value in counts.items():
        print(f"count {key}: kelvo {kelvo_counts.get(key, '-')}, objects {value}")
    # The function counts take the functions of each file's table, its headers' included;
    # the objects hold the file's own and the inline ones it used.
    print(f"count the files' own functions (the abstract): kelvo {causes.kelvo.own_functions} "
          f"(static {causes.kelvo.own_static}), objects {counts['FunDefWholeCount']} "
          f"(static {counts['StaticFunDefCount']})")
    return totals


LIBC = set()


def main():
    sys.stdout.reconfigure(line_buffering=True)
    if len(sys.argv) < 4:
        print(__doc__)
        sys.exit(2)
    probe, corpus, work = (os.path.abspath(a) for a in sys.argv[1:4])
    folders = sys.argv[4:] or list(FOLDERS)
    LIBC.update(libc_names())
    overall = defaultdict(lambda: [0, 0, 0])
    for name in folders:
        for rule, counts in compare(probe, corpus, work, name).items():
            for i, value in enumerate(counts):
                overall[rule][i] += value
    print("== all folders")
    for rule in RULES:
        both, either, unexplained = overall[rule]
        print(f"rule {rule}: agree {both} of {either} ({percent(both, either)}), like for like {both} of "
              f"{both + unexplained} ({percent(both, both + unexplained)})")


if __name__ == "__main__":
    main()
