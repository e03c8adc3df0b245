#!/usr/bin/env python3
"""The project checks 1374 to 1382 against the linker's view of C++ objects: the C++
counterpart of project_check_compare.py. Each project's sources are copied into one folder,
loaded with `probe project load` and checked with `probe project check`; each source is
compiled with `g++ -std=c++17 -c -O0` and `nm` (the symbols) with `objdump -r` (the
relocations) tell what each object defines and what it refers to.

Projects: googletest (googletest/src and googlemock/src of /usr/src/googletest, the include
folders bench/realcode_cxx.sh uses) and juce_osc (the module's unity source and, beside it,
juce_events' and juce_core's, each compiled on its own as JUCE compiles a module; include
folder /usr/share/juce/modules).

What the objects say, over names with external linkage that an object defines strongly
(weak definitions, W and V, are inline functions and template instances g++ emits in every
object that uses them; vtables, typeinfo and guard variables are left out):
  1374/1375/1376  a variable of namespace scope (not a class member) used nowhere / only by
                  its own object / by exactly one other object and not its own
  1377            a variable another object defines as well
  1378/1379       a free function (not a member, not main) no other object uses, not referenced /
                  referenced by its own object
  1380            a free function another object defines as well
  1381            an object none of whose symbols (members too) another object uses, without main
  1382            a free function of the name of a local free function of another object
A free function or variable is one whose qualifier is empty or a namespace (the namespaces the
project abstract lists, and g++'s "(anonymous namespace)"). Findings are compared as (file,
unqualified name).

Causes put to differences:
  weak            kelvo names a function or variable the object defines only weakly (an inline
                  function or variable, a template instance): no linker symbol of the file's own;
  not in object   the object defines no symbol of the name at all (a constexpr or inline
                  variable g++ folds, a function g++ does not emit);
  overload        several free functions or variables of the name (overloads, namespaces):
                  kelvo's finding and the objects' name different ones;
  own use         both take the name for unused by other files, and differ on the use in its
                  own file (1374/1375, 1378/1379): a call or use within the file the checker
                  does not link (calls linked within a file are another mend's concern);
  not in the file's text  the name is defined by a source the file includes (a JUCE
                  module's unity source includes the module's .cpp files, whose functions
                  the abstract does not count as the unity file's own) or by a macro
                  (googletest's GTEST_DEFINE_* flags); for 1381, every symbol of the object
                  other objects use is one of those;
  misread         kelvo's name is no identifier (a declaration its checker misreads, such as
                  a template's partial specialisation taken for a variable);
  extern const    a const variable with extern, which is a definition (kelvo takes an extern
                  declaration for a declaration only);
the rest stands as unexplained. "Like for like" is the agreement over the findings without
a cause.

usage: project_check_compare_cxx.py PROBE WORK [googletest|juce_osc]...
"""
import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from object_symbols import nm_symbols, relocations  # noqa: E402
from project_check_compare import reported_rules  # noqa: E402  the findings, read as the C comparison reads them

RULES = [1374, 1375, 1376, 1377, 1378, 1379, 1380, 1381, 1382]
DATA_FILES = ["specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat"]
GTEST = "/usr/src/googletest"
JUCE = "/usr/share/juce/modules"


def projects():
    gtest_includes = [f"{GTEST}/googletest/include", f"{GTEST}/googletest", f"{GTEST}/googlemock/include",
                      f"{GTEST}/googlemock"]
    gtest_sources = [os.path.join(d, f) for d in (f"{GTEST}/googletest/src", f"{GTEST}/googlemock/src")
                     for f in sorted(os.listdir(d)) if f.endswith(".cc") and not f.endswith("-all.cc")]
    juce_sources = [f"{JUCE}/{m}/{m}.cpp" for m in ("juce_core", "juce_events", "juce_osc")]
    return {"googletest": (gtest_sources, gtest_includes, []),
            "juce_osc": (juce_sources, [JUCE], ["-DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1"])}


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          env=dict(os.environ, LC_ALL="C"), **kw)


def percent(part, whole):
    return f"{100.0 * part / whole if whole else 100.0:.1f}%"


def plain_name(demangled):
    """"n::S::Run(int) const" -> ("n::S", "Run"); templates' arguments dropped."""
    text = demangled.replace("[abi:cxx11]", "")
    depth, out = 0, []
    for c in text:  # drop template arguments
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth == 0:
            out.append(c)
    text = "".join(out)
    paren = text.find("(")
    if paren > 0 and not text.startswith("("):
        text = text[:paren]
    parts = text.split("::")
    return "::".join(parts[:-1]), parts[-1].strip()


class ObjectSymbols:
    SKIP = re.compile(r"^(vtable|typeinfo|VTT|guard variable|construction vtable|non-virtual thunk|virtual thunk)")

    def __init__(self, obj):
        self.strong, self.weak, self.local_free, self.undefined = {}, {}, set(), set()
        for (kind, symbol, _), (_, name, _) in zip(nm_symbols(obj), nm_symbols(obj, demangled=True)):
            if kind == "U":
                self.undefined.add(symbol)
                continue
            if self.SKIP.match(name):
                continue
            if kind in "TDBRCGS":
                self.strong[symbol] = (name, kind == "T")
            elif kind in "WVu":
                self.weak[symbol] = (name, "(" in name)
            elif kind == "t":
                self.local_free.add(name)
        self.referenced = {symbol for _, symbol in relocations(obj)}


class Abstract:
    """The namespaces kelvo's project abstract lists, and the names of each file's own
    functions and variables."""

    def __init__(self, abs_path):
        text = open(abs_path, encoding="utf-8", errors="replace").read()
        self.spaces = set(re.findall(r'<Space Id="\d+" WholeName="([^"]*)"', text))


def is_free(qualifier, spaces):
    plain = "::".join(p for p in qualifier.split("::") if p and p != "(anonymous namespace)")
    return plain == "" or plain in spaces


def expected_rules(info, spaces):
    expected = defaultdict(set)
    for name, own in info.items():
        others = {o: s for o, s in info.items() if o != name}
        used_elsewhere, has_main = False, False
        for symbol, (nice, function) in own.strong.items():
            users = sum(1 for s in others.values() if symbol in s.undefined)
            used_elsewhere |= users > 0
            qualifier, plain = plain_name(nice)
            if plain == "main" and not qualifier:
                has_main = True
                continue
            if not is_free(qualifier, spaces):
                continue
            key = (name, plain)
            if function:
                if users == 0:
                    expected[1379 if symbol in own.referenced else 1378].add(key)
                if any(symbol in s.strong for s in others.values()):
                    expected[1380].add(key)
                if any(plain == plain_name(local)[1] for s in others.values() for local in s.local_free):
                    expected[1382].add(key)
            else:
                own_use = symbol in own.referenced
                if not own_use and users == 0:
                    expected[1374].add(key)
                elif not own_use and users == 1:
                    expected[1376].add(key)
                elif own_use and users == 0:
                    expected[1375].add(key)
                if any(symbol in s.strong for s in others.values()):
                    expected[1377].add(key)
        if not used_elsewhere and not has_main:
            expected[1381].add((name, ""))
    return expected


def cause(rule, item, info, sources):
    name, plain = item
    own = info.get(name)
    if own is None:
        return ""
    text = open(sources[name], encoding="utf-8", errors="replace").read()
    words = set(re.findall(r"[A-Za-z_]\w*", text))
    if rule == 1381:
        used = [plain_name(n)[1] for m, (n, _) in own.strong.items()
                if any(m in s.undefined for o, s in info.items() if o != name)]
        return "not in the file's text" if used and not any(u in words for u in used) else ""
    if plain not in words and re.fullmatch(r"[A-Za-z_]\w*", plain):
        return "not in the file's text"
    if not re.fullmatch(r"[A-Za-z_]\w*", plain):
        return "misread"
    strong = [n for n, _ in own.strong.values() if plain_name(n)[1] == plain]
    weak = [n for n, _ in own.weak.values() if plain_name(n)[1] == plain]
    if not strong and weak:
        return "weak"
    if not strong:
        if re.search(r"\bextern\s+const\b[^;]*\b" + re.escape(plain) + r"\b", text):
            return "extern const"
        return "not in object"
    if len(strong) > 1:
        return "overload"
    return ""


PAIRS = {1374: 1375, 1375: 1374, 1378: 1379, 1379: 1378}


def swapped(rule, item, side, reported, expected):
    """The two sides take the name for unused elsewhere, one used at home and one not: the
    use in its own file is where they differ."""
    other = PAIRS.get(rule)
    if other is None:
        return ""
    if side == "only kelvo" and item in expected[other] and item not in reported[other]:
        return "own use"
    if side == "only objects" and item in reported[other] and item not in expected[other]:
        return "own use"
    return ""


def compare(probe, work, name, sources, includes, flags):
    base = os.path.join(work, name)
    shutil.rmtree(base, ignore_errors=True)
    root, prog, objdir = (os.path.join(base, d) for d in (name, "prog", "obj"))
    for d in (root, prog, objdir):
        os.makedirs(d)
    for f in DATA_FILES:
        shutil.copy(os.path.join(os.path.dirname(probe), f), prog)
    with open(os.path.join(prog, "kelvo.ini"), "w") as f:
        f.write("_max_file_len=100000\n")
    with open(os.path.join(prog, "incl_path.txt"), "w") as f:
        f.write("".join(i + "\n" for i in includes))
    objects, copies = {}, {}
    for source in sources:
        entry = os.path.basename(source)
        obj = os.path.join(objdir, entry.rsplit(".", 1)[0] + ".o")
        done = run(["g++", "-std=c++17", "-c", "-O0", "-w", *flags, *("-I" + i for i in includes), source, "-o", obj])
        if done.returncode != 0:
            print(f"  g++ fails on {entry}: {done.stderr.splitlines()[:1]}")
            continue
        shutil.copy(source, root)
        objects[entry], copies[entry] = obj, os.path.join(root, entry)
    run([probe, "project", "load", "--prog", prog, "--policy", "1", "--max-files", "100000", root])
    prj = os.path.join(prog, name, name + ".prj")
    lines = run([probe, "project", "check", prj]).stdout.splitlines()
    info = {entry: ObjectSymbols(obj) for entry, obj in objects.items()}
    spaces = Abstract(prj[:-4] + ".abs").spaces
    expected = expected_rules(info, spaces)
    reported = reported_rules(lines, root)
    print(f"== {name}: {len(objects)} sources compiled by g++")
    totals = {}
    for rule in RULES:
        both = reported[rule] & expected[rule]
        differences = [("only kelvo", i) for i in sorted(reported[rule] - expected[rule])] + \
                      [("only objects", i) for i in sorted(expected[rule] - reported[rule])]
        tally, unexplained = defaultdict(int), 0
        for side, item in differences:
            why = cause(rule, item, info, copies) or swapped(rule, item, side, reported, expected)
            tally[why or "unexplained"] += 1
            unexplained += why == ""
            print(f"  {side}\t{rule}\t{item[0]}\t{item[1]}\t{why or 'unexplained'}")
        totals[rule] = (len(both), len(both) + len(differences), unexplained)
        print(f"rule {rule}: kelvo {len(reported[rule])}, objects {len(expected[rule])}, agree {len(both)} "
              f"({percent(len(both), len(both) + len(differences))}), like for like "
              f"{percent(len(both), len(both) + unexplained)}; causes {dict(tally)}")
    return totals


def main():
    sys.stdout.reconfigure(line_buffering=True)
    if len(sys.argv) < 3:
        print(__doc__)
        sys.exit(2)
    probe, work = (os.path.abspath(a) for a in sys.argv[1:3])
    table = projects()
    overall = [0, 0, 0]
    for name in sys.argv[3:] or list(table):
        for both, either, unexplained in compare(probe, work, name, *table[name]).values():
            overall[0] += both
            overall[1] += either
            overall[2] += unexplained
    both, either, unexplained = overall
    print(f"== all: agree {both} of {either} ({percent(both, either)}), like for like {both} of "
          f"{both + unexplained} ({percent(both, both + unexplained)})")


if __name__ == "__main__":
    main()
