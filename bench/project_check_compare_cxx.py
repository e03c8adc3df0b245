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
object that uses them; vtables, typeinfo and guard variables are left out; an object's
store of a variable's own dynamic initial value, "bool f = Compute();", is no use of it):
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

Each difference is put down to a cause where one shows (CAUSES below holds each one's text);
the rest stands as unexplained. "Like for like" is the agreement over the findings without
a cause, so it says only that every difference has a stated cause, not that kelvo is right
on them: the causes are of two kinds, and the script prints how many findings each leaves
out.
  what the objects and the rules count differently, neither being wrong: weak (inline
    functions and variables, template instances: no object owns them), not in object (g++
    folds or does not emit it), overload (the two name different functions of one name),
    header function's use (the only uses stand in inline functions or templates of headers,
    which g++ emits only where used and kelvo counts for every includer), not in the file's
    text (defined in a source the file includes, such as a JUCE unity source's .cpp files);
  faults of kelvo's, left standing and named rather than counted against the rules: misread
    (a declaration read as a variable with no identifier), own use (a call within the file
    not linked), extern with initialiser, unread declaration, operator use
    (operator expressions recorded as no call), initialiser call (calls in the initialiser
    of a namespace-scope variable recorded as none).
--keep reuses WORK's objects and project (no g++, no load) to rerun the comparison alone.

usage: project_check_compare_cxx.py [--keep] PROBE WORK [googletest|juce_osc]...
"""
import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from object_symbols import initialiser_only_references, initialiser_stores, nm_symbols, relocations, \
    weak_only_references  # noqa: E402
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


OPERATOR = re.compile(r"\boperator\s*(<<=|>>=|<=>|<<|>>|<=|>=|->\*|->|<|>|\(\)|\[\]|[-+*/%^&|~!=,]+)")
HIDDEN = str.maketrans("<>()", "\x01\x02\x03\x04")
SHOWN = str.maketrans("\x01\x02\x03\x04", "<>()")


def plain_name(demangled):
    """"n::S::Run(int) const" -> ("n::S", "Run"); templates' arguments dropped; an operator
    keeps its symbol ("operator<<")."""
    text = OPERATOR.sub(lambda m: "operator" + m.group(1).translate(HIDDEN), demangled.replace("[abi:cxx11]", ""))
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
    return "::".join(parts[:-1]).translate(SHOWN), parts[-1].strip().translate(SHOWN)


def kelvo_plain(name):
    """The objects' name as kelvo spells it ("operator<<" -> "<<")."""
    return name[len("operator"):] if re.fullmatch(r"operator[^\w\s]+", name) else name


def kelvo_name(name):
    """kelvo names an operator function by its symbol ("<<"); the objects by "operator<<"."""
    return "operator" + name if re.fullmatch(r"[^\w\s]+", name) else name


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
        # A variable's store of its own dynamic initial value is a reference, no use.
        self.referenced = {symbol for _, symbol in relocations(obj)} - initialiser_stores(obj)


def unqualified(name):
    """The called name of a call's text ("internal::f", "obj.f", "p->f" -> "f")."""
    return re.split(r"::|\.|->", name.split("(")[0])[-1].strip()


class Abstract:
    """The namespaces kelvo's project abstract lists; per file the ids of its own functions
    (not those of its headers) and, per name, the functions of the file that call it or use
    it as an extern variable (0: at file scope)."""

    def __init__(self, abs_path):
        text = open(abs_path, encoding="utf-8", errors="replace").read()
        self.spaces = set(re.findall(r'<Space Id="\d+" WholeName="([^"]*)"', text))
        self.own, self.users, self.defined = {}, {}, {}
        for m in re.finditer(r'<File Index="\d+" RelPath="([^"]*)"', text):
            body = text[m.end():text.find("</File>", m.end())]
            self.own[m.group(1)] = set(re.findall(r'<Fun Id="(-?\d+)"', body))
            self.defined[m.group(1)] = set(re.findall(r'<Fun Id="-?\d+" Name="([^"]*)"', body)) | \
                set(re.findall(r'<Var Id="\d+" Name="([^"]*)"[^>]*IfExtern="0"', body))
            users = defaultdict(set)
            for client, server in re.findall(r'<FunUseItem [^>]*ClientFunSeq="(-?\d+)"[^>]*ServerFunName="([^"]*)"', body):
                users[unqualified(server)].add(client)
            for var, clients in re.findall(r'<Var Id="\d+" Name="([^"]*)"[^>]*IfExtern="1"[^>]*>'
                                           r'(?:(?!</Var>).)*?<ClientFunSeqList>([^<]*)', body, re.S):
                users[var].update(c for c in re.split(r"[,;\s]+", clients) if c)
            self.users[m.group(1)] = users

    def header_uses_only(self, name, plains):
        """Whether the uses of other files kelvo records of any of the names all stand in
        functions those files do not define themselves (inline functions and templates of
        the headers they include), and there is one."""
        found = False
        for other, users in self.users.items():
            if other == name:
                continue
            for plain in plains:
                clients = users.get(plain, set())
                if clients & (self.own[other] | {"0"}):
                    return False
                found |= bool(clients)
        return found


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


# Each cause the like-for-like agreement leaves out, whose it is and why. "count": the
# objects and the rules count differently by design, neither is wrong; "kelvo": a fault of
# kelvo's, left standing, which the comparison names rather than counts against the rules.
CAUSES = {
    "weak": ("count", "an inline function or variable or a template instance: g++ defines it weakly "
                      "in every object that uses it, so no object owns it"),
    "not in object": ("count", "g++ emits no symbol of the name (a constexpr or inline variable it folds, "
                               "a function it does not emit)"),
    "overload": ("count", "several free functions or variables of the name: kelvo's finding and the "
                          "objects' name different ones"),
    "template instance's use": ("count", "every other object uses it only from an inline function or template "
                                         "instance g++ made of a header's template for one type "
                                         "(Message::operator<< <TestPartResult> streaming a TestPartResult); "
                                         "kelvo reads the template once, for no type"),
    "header function's use": ("count", "every use other files have stands in an inline function or template "
                                       "of a header they include; g++ emits such a function only in an "
                                       "object that uses it, kelvo counts the use for every includer"),
    "not in the file's text": ("count", "the name is defined by a source the file includes (a unity source's "
                                        ".cpp files, which kelvo's abstract does not count as the unity "
                                        "file's own) or made by a macro: the object holds it, the file's "
                                        "text does not"),
    "preprocessor branch": ("count", "the file's own use stands in an #if branch kelvo's preprocessor leaves out: "
                                     "g++ predefines __GNUC__ and __EXCEPTIONS, kelvo predefines neither "
                                     "(\"#if GTEST_HAS_EXCEPTIONS\")"),
    "misread": ("kelvo", "kelvo's name is no identifier: a declaration misread as a variable (a template's "
                         "partial specialisation, \"struct X\", an unnamed one)"),
    "own use": ("kelvo", "both take the name for unused by other files and differ on its own file: a call "
                         "within the file kelvo does not link"),
    "extern with initialiser": ("kelvo", "\"extern T v = x;\" is a definition; kelvo takes every extern "
                                         "declaration for a declaration only"),
    "unread declaration": ("kelvo", "the object defines the name, kelvo's abstract lists no definition of it for "
                                    "the file: a declaration kelvo does not read"),
    "operator use": ("kelvo", "an operator function other files use through operator expressions "
                              "(\"os << x\"), which kelvo records as no call"),
    "initialiser call": ("kelvo", "other files call it only from the initialiser of a namespace-scope "
                                  "variable, which kelvo records as no call"),
}
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
NAME_RULES = {1374, 1375, 1376, 1377, 1378, 1379}


class Causes:
    """Why kelvo and the objects differ on one finding; "" when nothing shows."""

    def __init__(self, info, abstract, sources, objects, auxfiles):
        self.info, self.abstract, self.sources, self.objects = info, abstract, sources, objects
        self.auxfiles = auxfiles
        self.texts, self.initialisers, self.weak_users = {}, {}, {}

    def dropped(self, item):
        name, plain = item
        if name not in self.sources:
            return False
        pre = os.path.join(self.auxfiles, name.rsplit(".", 1)[0] + ".pre")
        return dropped_branch(self.sources[name], pre, plain)

    def words(self, name):
        if name not in self.texts:
            text = open(self.sources[name], encoding="utf-8", errors="replace").read()
            self.texts[name] = (text, set(IDENTIFIER.findall(text)))
        return self.texts[name]

    def initialiser_only(self, name, symbol):
        """Whether the other objects that use the symbol use it from their static
        initialisation code alone (the initialiser of a namespace-scope variable)."""
        users = [o for o, s in self.info.items() if o != name and symbol in s.undefined]
        for other in users:
            if other not in self.initialisers:
                self.initialisers[other] = initialiser_only_references(self.objects[other])
        return bool(users) and all(symbol in self.initialisers[o] for o in users)

    def instance_only(self, name, symbol):
        """Whether the other objects that use the symbol use it only from inline functions
        or template instances they define weakly (a header template's body, instantiated)."""
        users = [o for o, s in self.info.items() if o != name and symbol in s.undefined]
        for other in users:
            if other not in self.weak_users:
                self.weak_users[other] = weak_only_references(self.objects[other])
        return bool(users) and all(symbol in self.weak_users[o] for o in users)

    def of(self, rule, item, side):
        name, plain = item
        own = self.info.get(name)
        if own is None:
            return ""
        if rule == 1381:
            return self.of_file(name, side)
        text, words = self.words(name)
        operator = re.fullmatch(r"operator[^\w\s]+", plain) is not None
        if not IDENTIFIER.fullmatch(plain) and not operator:
            return "misread"
        if rule in NAME_RULES and side == "only objects" and self.abstract.header_uses_only(name, {plain}):
            return "header function's use"
        if (not operator and plain not in words) or \
                (operator and not re.search(r"\boperator\s*" + re.escape(plain[len("operator"):]), text)):
            return "not in the file's text"
        symbols = [m for m, (n, _) in own.strong.items() if plain_name(n)[1] == plain]
        weak = [n for n, _ in own.weak.values() if plain_name(n)[1] == plain]
        if not symbols and weak:
            return "weak"
        if re.search(r"\bextern\b[^;{}]*\b" + re.escape(plain) + r"\s*(=|\{)", text):
            return "extern with initialiser"
        if not symbols:
            return "not in object"
        if rule in NAME_RULES and side == "only kelvo" and len(symbols) == 1 and \
                self.instance_only(name, symbols[0]):
            return "template instance's use"
        if operator and side == "only kelvo":
            return "operator use"
        if kelvo_plain(plain) not in self.abstract.defined.get(name, set()):
            return "unread declaration"
        if len(symbols) > 1:
            return "overload"
        if rule in NAME_RULES and side == "only kelvo" and self.initialiser_only(name, symbols[0]):
            return "initialiser call"
        return ""

    def of_file(self, name, side):
        own = self.info[name]
        _, words = self.words(name)
        used = {m: plain_name(n)[1] for m, (n, _) in own.strong.items()
                if any(m in s.undefined for o, s in self.info.items() if o != name)}
        # Of the used definitions, those the abstract lists as the file's own; the others are
        # in sources the file includes (a unity source's .cpp files).
        listed = [m for m, u in used.items() if kelvo_plain(u) in self.abstract.defined.get(name, set())]
        if side == "only kelvo" and used and not listed:
            return "not in the file's text"
        if side == "only kelvo" and listed and all(self.initialiser_only(name, m) for m in listed):
            return "initialiser call"
        plains = {plain_name(n)[1] for n, _ in own.strong.values()}
        if side == "only objects" and self.abstract.header_uses_only(name, plains):
            return "header function's use"
        return ""


PAIRS = {1374: 1375, 1375: 1374, 1378: 1379, 1379: 1378}


def dropped_branch(source, pre, plain):
    """Whether a line of the source that calls the name is blank in kelvo's preprocessed
    text of it (the .pre keeps the source's lines): an #if branch kelvo's preprocessor left
    out, such as "#if GTEST_HAS_EXCEPTIONS", which g++ takes through __GNUC__ and
    __EXCEPTIONS, macros a compiler predefines and kelvo does not."""
    if not os.path.exists(pre):
        return False
    mine = open(source, encoding="utf-8", errors="replace").read().splitlines()
    theirs = open(pre, encoding="utf-8", errors="replace").read().splitlines()
    call = re.compile(r"\b" + re.escape(plain) + r"\s*\(")
    for number, line in enumerate(mine):
        code = line.split("//")[0]
        if call.search(code) and (number >= len(theirs) or not theirs[number].strip()):
            return True
    return False


def swapped(rule, item, side, reported, expected, causes):
    """The two sides take the name for unused elsewhere, one used at home and one not: the
    use in its own file is where they differ, unless kelvo's preprocessor left that use out."""
    other = PAIRS.get(rule)
    if other is None:
        return ""
    differs = (side == "only kelvo" and item in expected[other] and item not in reported[other]) or \
              (side == "only objects" and item in reported[other] and item not in expected[other])
    if not differs:
        return ""
    return "preprocessor branch" if causes.dropped(item) else "own use"


def compare(probe, work, name, sources, includes, flags, keep, causes_seen):
    base = os.path.join(work, name)
    root, prog, objdir = (os.path.join(base, d) for d in (name, "prog", "obj"))
    prj = os.path.join(prog, name, name + ".prj")
    objects, copies = {}, {}
    if keep and os.path.exists(prj):
        for source in sources:
            entry = os.path.basename(source)
            obj = os.path.join(objdir, entry.rsplit(".", 1)[0] + ".o")
            if os.path.exists(obj):
                objects[entry], copies[entry] = obj, os.path.join(root, entry)
    else:
        shutil.rmtree(base, ignore_errors=True)
        for d in (root, prog, objdir):
            os.makedirs(d)
        for f in DATA_FILES:
            shutil.copy(os.path.join(os.path.dirname(probe), f), prog)
        with open(os.path.join(prog, "kelvo.ini"), "w") as f:
            f.write("_max_file_len=100000\n")
        with open(os.path.join(prog, "incl_path.txt"), "w") as f:
            f.write("".join(i + "\n" for i in includes))
        for source in sources:
            entry = os.path.basename(source)
            obj = os.path.join(objdir, entry.rsplit(".", 1)[0] + ".o")
            done = run(["g++", "-std=c++17", "-c", "-O0", "-w", *flags, *("-I" + i for i in includes), source,
                        "-o", obj])
            if done.returncode != 0:
                print(f"  g++ fails on {entry}: {done.stderr.splitlines()[:1]}")
                continue
            shutil.copy(source, root)
            objects[entry], copies[entry] = obj, os.path.join(root, entry)
        run([probe, "project", "load", "--prog", prog, "--policy", "1", "--max-files", "100000", root])
    lines = run([probe, "project", "check", prj]).stdout.splitlines()
    info = {entry: ObjectSymbols(obj) for entry, obj in objects.items()}
    abstract = Abstract(prj[:-4] + ".abs")
    expected = expected_rules(info, abstract.spaces)
    reported = {rule: {(f, kelvo_name(n)) for f, n in items} for rule, items in reported_rules(lines, root).items()}
    reported = defaultdict(set, reported)
    causes = Causes(info, abstract, copies, objects, os.path.join(prog, name, "auxfiles"))
    print(f"== {name}: {len(objects)} sources compiled by g++")
    totals = {}
    for rule in RULES:
        both = reported[rule] & expected[rule]
        differences = [("only kelvo", i) for i in sorted(reported[rule] - expected[rule])] + \
                      [("only objects", i) for i in sorted(expected[rule] - reported[rule])]
        tally, unexplained = defaultdict(int), 0
        for side, item in differences:
            # A miss of kelvo's in the file's own uses comes first: it is kelvo's, whatever else shows.
            why = swapped(rule, item, side, reported, expected, causes) or causes.of(rule, item, side)
            tally[why or "unexplained"] += 1
            causes_seen[why or "unexplained"] += 1
            unexplained += why == ""
            print(f"  {side}\t{rule}\t{item[0]}\t{item[1]}\t{why or 'unexplained'}")
        totals[rule] = (len(both), len(both) + len(differences), unexplained)
        print(f"rule {rule}: kelvo {len(reported[rule])}, objects {len(expected[rule])}, agree {len(both)} "
              f"({percent(len(both), len(both) + len(differences))}), like for like "
              f"{percent(len(both), len(both) + unexplained)}; causes {dict(tally)}")
    return totals


def main():
    sys.stdout.reconfigure(line_buffering=True)
    keep = "--keep" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--keep"]
    if len(args) < 2:
        print(__doc__)
        sys.exit(2)
    probe, work = (os.path.abspath(a) for a in args[:2])
    table = projects()
    overall, causes_seen = [0, 0, 0], defaultdict(int)
    for name in args[2:] or list(table):
        for both, either, unexplained in compare(probe, work, name, *table[name], keep, causes_seen).values():
            overall[0] += both
            overall[1] += either
            overall[2] += unexplained
    both, either, unexplained = overall
    print(f"== all: agree {both} of {either} ({percent(both, either)}), like for like {both} of "
          f"{both + unexplained} ({percent(both, both + unexplained)})")
    print("left out of like for like, by cause:")
    for kind, heading in (("count", "the linker and the rules count differently"),
                          ("kelvo", "faults of kelvo's left standing")):
        chosen = {c: n for c, n in causes_seen.items() if CAUSES.get(c, ("", ""))[0] == kind}
        print(f"  {heading}: {sum(chosen.values())}")
        for c, n in sorted(chosen.items(), key=lambda x: -x[1]):
            print(f"    {n}\t{c}: {CAUSES[c][1]}")


if __name__ == "__main__":
    main()
