#!/usr/bin/env python3
"""The C++ call graph against clang's, on googletest and JUCE set up as bench/realcode_cxx.sh
sets them up (the same sources, the same include folders). For each source:

- clang's graph: `clang++ -std=c++17 -fsyntax-only -Xclang -analyze -Xclang
  -analyzer-checker=debug.DumpCallGraph -I... SOURCE` (for JUCE also
  -DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1: without it a module's header stops at its #error
  and clang analyses nothing). A source clang does not compile is counted apart.
- the checker's graph: `probe parse`, then `probe load AUXBASE fun qk.055 fui lin.formatted
  inc`: every .fui call linked to a definition (a called number above 0).

Both are compared by caller and callee name, restricted to the functions the source defines:
the functions of the checker's table whose definitions stand in the code base's files (the
source and the code base's headers it includes; the functions of the built-in and system
headers are left out on both sides). A function is named "Class::name" for a member,
"name" for a free function: clang's qualified names are cut to those (namespaces and template
arguments dropped); a lambda's calls count as the calls of the function around it, as the
checker files them. Each distinct pair counts once per source.

- Recall: clang's pairs between defined functions that the checker links.
- Precision: the checker's linked pairs that clang has too, over the pairs whose caller
  clang analyses (a caller clang has no node for is a template clang does not instantiate
  or code it does not compile; counted apart, with the figure over all pairs beside it).

Each difference is put down to a cause, the first that holds:
  recall (in clang's graph, not linked):
    "constructor or destructor" (and "... of a template instance" where clang names the
      caller or the callee with template arguments): the callee is a constructor or
      destructor. Clang counts every object made, through the compiler's own copy and move
      constructors too (a class that declares other constructors gets the pair by name);
      it counts no destructor run at a scope's end or by delete;
    "operator": the callee is an operator function (written as an operator, not a call);
    a pair clang names with template arguments (caller or callee a member of a template
    instance, or a function template's instance) is put down by what the checker made of
    the caller's call of that name:
      "template, instantiation only": the checker recorded no call of that name in the
        caller: a call clang resolves only for an instantiation's arguments (through an
        object of a template parameter's type, a dependent name, a call in a template
        the source instantiates with other code);
      "template, namesake linked": the checker linked the call to another function of the
        name (another overload or specialisation);
      "template, recorded not linked": the checker recorded the call and linked nothing: a
        call written in the template that the checker could link;
    "namesake linked": the checker links the caller's call of that name to another
      function of the name (another overload, or a namesake in another class: virtual
      dispatch, a base's member);
    "recorded, not linked": the checker records the call by name, linked to nothing;
    "not recorded": none of the above.
  precision (linked, not in clang's graph):
    "caller not in clang's graph" (see above);
    "namesake in clang's graph": clang's caller calls another function of that name;
    "other".

usage: cxx_callgraph_compare.py PROBE [--jobs N] [--only REGEX] [--clang-cache DIR] [--misses]
                                [googletest|juce]...
(--misses: every difference, one a line, with its cause)
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import sys
import tempfile
from collections import Counter, defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cxx_tables_compare import (ProgramFolders, code_base_files, installed_code_bases,  # noqa: E402
                                parse_arguments, program_folder, run, source_place)

CLANG = ["clang++", "-std=c++17", "-fsyntax-only", "-Xclang", "-analyze", "-Xclang",
         "-analyzer-checker=debug.DumpCallGraph"]
EXTRA_DEFINES = {"juce": ["-DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1"]}

RECALL_CAUSES = ("constructor or destructor", "constructor or destructor of a template instance", "operator",
                 "template, instantiation only", "template, namesake linked", "template, recorded not linked",
                 "namesake linked", "recorded, not linked", "not recorded")
PRECISION_CAUSES = ("caller not in clang's graph", "namesake in clang's graph", "other")

OPERATOR = re.compile(r"operator\s*(\(\)|\[\]|<=>|<<=|>>=|->\*|->|<<|>>|<=|>=|==|!=|&&|\|\||\+\+|--|[-+*/%^&|~!=<>,]=?"
                      r"| new(\[\])?| delete(\[\])?|\"\"\s*\w+|\s+[\w:]+[\s*&]*)")


# ---- clang ----------------------------------------------------------------------------

def split_names(text):
    """The names of a "calls:" list: separated by blanks outside brackets and template
    argument lists (an operator's own characters are no brackets)."""
    names, current, depth, i = [], "", 0, 0
    while i < len(text):
        m = OPERATOR.match(text, i) if text.startswith("operator", i) and (i == 0 or not text[i - 1].isalnum()) else None
        if m:
            current += m.group(0)
            i = m.end()
            continue
        c = text[i]
        if c in "<(":
            depth += 1
        elif c in ">)":
            depth = max(depth - 1, 0)
        if c == " " and depth == 0:
            if current:
                names.append(current)
            current = ""
        else:
            current += c
        i += 1
    if current:
        names.append(current)
    return names


def without_template_arguments(name):
    """The name with every <...> group outside an operator's characters dropped."""
    out, depth, i = "", 0, 0
    while i < len(name):
        m = OPERATOR.match(name, i) if name.startswith("operator", i) and (i == 0 or not name[i - 1].isalnum()) else None
        if m and depth == 0:
            out += m.group(0)
            i = m.end()
            continue
        c = name[i]
        if c == "<":
            depth += 1
        elif c == ">" and depth > 0:
            depth -= 1
        elif depth == 0:
            out += c
        i += 1
    return out


def qualified_parts(name):
    """The parts of a qualified name, template arguments and parameter lists dropped."""
    plain = without_template_arguments(name)
    parts, current, depth = [], "", 0
    i = 0
    while i < len(plain):
        if plain.startswith("::", i) and depth == 0:
            parts.append(current)
            current = ""
            i += 2
            continue
        c = plain[i]
        if c == "(" and not current.startswith("operator") and not current.startswith("(") and current:
            depth += 1
        elif c == ")" and depth > 0:
            depth -= 1
            i += 1
            continue
        if depth == 0:
            current += c
        i += 1
    parts.append(current)
    return [p.strip() for p in parts]


def clang_graph(source, includes, extra, cache=""):
    """{caller: [callees]} of clang's call graph, qualified names as clang prints them;
    None when clang does not compile the source."""
    args = CLANG + extra + ["-I" + i for i in includes] + [source]
    stored = os.path.join(cache, hashlib.sha1("\0".join(args).encode()).hexdigest() + ".json") if cache else ""
    if stored and os.path.isfile(stored):
        with open(stored) as f:
            return json.load(f)
    done = run(args, cwd="/")
    graph = None
    if "Call graph Dump" in done.stdout + done.stderr:
        graph = {}
        for text in (done.stdout + done.stderr).splitlines():
            m = re.match(r"^\s*Function: (.*?) calls: ?(.*)$", text)
            if m and m.group(1) != "< root >":
                graph.setdefault(m.group(1), []).extend(split_names(m.group(2).strip()))
    if stored:
        with open(stored, "w") as f:
            json.dump(graph, f)
    return graph


# ---- the checker ----------------------------------------------------------------------

def operator_name(name):
    """The checker names an operator function by its spelling ("==", "[]"); clang as
    "operator==": the checker's name as clang's."""
    name = name.strip()
    return "operator" + name.replace(" ", "") if name and not (name[0].isalnum() or name[0] in "_~") else name


def checker_tables(probe, aux):
    out = run([probe, "load", aux, "fun", "qk.055", "fui", "lin.formatted", "inc"], cwd="/").stdout
    functions, classes, lines, files, calls = {}, {}, {}, {}, []
    for text in out.splitlines():
        p = text.split("\t")
        if p[0] == "fun":
            functions[int(p[1])] = (operator_name(p[7]), int(p[27]), int(p[9]))
        elif p[0] == "qk.055":
            classes[int(p[1])] = p[5]
        elif p[0] == "fui":
            calls.append((int(p[3]), operator_name(p[5]), int(p[9])))
        elif p[0] == "lin.formatted":
            lines[int(p[1])] = (int(p[2]), int(p[4]))
        elif p[0] == "inc":
            files[int(p[1])] = os.path.realpath(p[4]) if p[4].startswith("/") else p[4]
    return functions, classes, lines, files, calls


def clang_key(name, defined_members, defined_free, class_names):
    """The key of a clang name among the defined functions: "Class::name", "name" or None.
    A name whose qualifier is a class (a class the checker knows, or one written with
    template arguments) or in std is no free function."""
    parts = qualified_parts(name)
    last = parts[-1]
    if len(parts) >= 2 and parts[-2] + "::" + last in defined_members:
        return parts[-2] + "::" + last
    qualifier = name[:name.rfind("::")] if "::" in name else ""
    if len(parts) >= 2 and (parts[-2] in class_names or qualifier.endswith(">") or parts[0] in ("std", "__gnu_cxx")):
        return None
    return last if last in defined_free else None


def is_lambda(name):
    return "(anonymous class)::operator()" in name or "(lambda" in name


class SourceResult:
    def __init__(self, source):
        self.source = source
        self.state = ""  # "", "clang failed", "probe failed"
        self.clang_pairs = set()
        self.linked = set()
        self.recall_missed = []  # (caller, callee, cause)
        self.false_pairs = []  # (caller, callee, cause)


def measure(source, probe, prog, root, includes, extra, options):
    r = SourceResult(source)
    graph = clang_graph(source, includes, extra, options.get("clang-cache", ""))
    if graph is None:
        r.state = "clang failed"
        return r
    parsed = run([probe, "parse", "--prog", prog, source], cwd="/")
    first = parsed.stdout.split("\n", 1)[0].split("\t")
    if len(first) < 3 or first[1] != "1":
        r.state = "probe failed"
        return r
    functions, classes, lines, files, calls = checker_tables(probe, first[2])
    mine = code_base_files(root)

    def key_of(fid):
        name, class_id, _ = functions[fid]
        owner = classes.get(class_id, "") if class_id > 0 else ""
        return owner + "::" + name if owner else name

    in_code_base = {fid for fid, (_, _, start) in functions.items()
                    if os.path.realpath(source_place(start, lines, files)[0] or "/") in mine}
    defined_members = {key_of(f) for f in in_code_base if "::" in key_of(f)}
    defined_free = {key_of(f) for f in in_code_base if "::" not in key_of(f)}
    class_names = set(classes.values())

    # The checker's pairs, and what it recorded per caller and called name.
    linked_by_name = defaultdict(set)  # (caller key, called last name) -> callee keys
    recorded = set()  # (caller key, called last name) recorded unlinked
    for caller, text, callee in calls:
        if caller not in in_code_base:
            continue
        called = without_template_arguments(re.split(r"::|\.|->", text)[-1].strip())
        if callee > 0 and callee in in_code_base:
            r.linked.add((key_of(caller), key_of(callee)))
            linked_by_name[(key_of(caller), functions[callee][0])].add(key_of(callee))
        else:
            recorded.add((key_of(caller), called))

    # Clang's pairs. A lambda's calls count as the calls of the function around it, as the
    # checker files them (clang names a lambda "holder(params)::(anonymous class)::operator()").
    nodes = set()
    by_caller_name = defaultdict(set)  # (caller key, callee last name) -> clang's callee keys
    template_pairs = set()
    for caller, callees in graph.items():
        holder = caller.split("::(anonymous class)")[0] if is_lambda(caller) else caller
        if holder != caller:
            holder = re.sub(r"\([^()]*\)$", "", holder)
        caller_key = clang_key(holder, defined_members, defined_free, class_names)
        if caller_key is None:
            continue
        nodes.add(caller_key)
        for callee in callees:
            key = clang_key(callee, defined_members, defined_free, class_names)
            if key is None:
                continue
            r.clang_pairs.add((caller_key, key))
            by_caller_name[(caller_key, key.split("::")[-1])].add(key)
            if "<" in caller or "<" in callee:
                template_pairs.add((caller_key, key))

    for caller, callee in sorted(r.clang_pairs - r.linked):
        last = callee.split("::")[-1]
        owner = callee.split("::")[-2] if "::" in callee else ""
        if owner and (last == owner or last.startswith("~")):
            # A class template's instance (clang names it with its arguments) or a caller in
            # one: the object is made where clang instantiates the template.
            cause = ("constructor or destructor of a template instance" if (caller, callee) in template_pairs
                     else "constructor or destructor")
        elif last.startswith("operator"):
            cause = "operator"
        elif (caller, callee) in template_pairs:
            cause = ("template, namesake linked" if linked_by_name.get((caller, last))
                     else "template, recorded not linked" if (caller, last) in recorded
                     else "template, instantiation only")
        elif linked_by_name.get((caller, last)):
            cause = "namesake linked"
        elif (caller, last) in recorded:
            cause = "recorded, not linked"
        else:
            cause = "not recorded"
        r.recall_missed.append((caller, callee, cause))

    for caller, callee in sorted(r.linked - r.clang_pairs):
        last = callee.split("::")[-1]
        if caller not in nodes:
            cause = "caller not in clang's graph"
        elif by_caller_name.get((caller, last)):
            cause = "namesake in clang's graph"
        else:
            cause = "other"
        r.false_pairs.append((caller, callee, cause))
    return r


def percent(part, whole):
    return "%.1f%%" % (100.0 * part / whole) if whole else "n/a"


def report(name, results, options):
    failed = Counter(r.state for r in results if r.state)
    done = [r for r in results if not r.state]
    clang_total = sum(len(r.clang_pairs) for r in done)
    missed = Counter(m[2] for r in done for m in r.recall_missed)
    found = clang_total - sum(missed.values())
    linked_total = sum(len(r.linked) for r in done)
    false = Counter(f[2] for r in done for f in r.false_pairs)
    judged = linked_total - false["caller not in clang's graph"]
    wrong = sum(false.values()) - false["caller not in clang's graph"]
    print("%s: %d sources compared%s" % (name, len(done), "".join("; %d %s" % (n, s) for s, n in sorted(failed.items()))))
    print("  recall: %d of clang's %d pairs linked (%s)" % (found, clang_total, percent(found, clang_total)))
    for cause in RECALL_CAUSES:
        if missed[cause]:
            print("    not linked, %s: %d" % (cause, missed[cause]))
    print("  precision: %d of the checker's %d linked pairs whose caller clang analyses are clang's (%s); "
          "over all %d linked pairs %s" % (judged - wrong, judged, percent(judged - wrong, judged), linked_total,
                                            percent(linked_total - sum(false.values()), linked_total)))
    for cause in PRECISION_CAUSES:
        if false[cause]:
            print("    not clang's, %s: %d" % (cause, false[cause]))
    if options.get("misses"):
        for r in done:
            for caller, callee, cause in r.recall_missed:
                print("MISS\t%s\t%s\t%s\t%s" % (r.source, caller, callee, cause))
            for caller, callee, cause in r.false_pairs:
                print("FALSE\t%s\t%s\t%s\t%s" % (r.source, caller, callee, cause))
    sys.stdout.flush()


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    probe, options, names, jobs, only = parse_arguments(argv, "clang-cache")
    for name, root, sources, includes in installed_code_bases(names, only):
        work = tempfile.mkdtemp()
        try:
            folders = ProgramFolders(program_folder(probe, work, includes))
            extra = EXTRA_DEFINES.get(name, [])
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                results = list(pool.map(lambda s: measure(s, probe, folders.mine(), root, includes, extra, options),
                                        sources))
            report(name, results, options)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
