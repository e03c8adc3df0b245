#!/usr/bin/env python3
"""The rules that follow calls against g++'s warnings on C++, like bench/rules_vs_gcc.py does
for C: googletest's sources and JUCE's modules, set up as bench/realcode_cxx.sh sets them up
(the same sources, the same include folders in incl_path.txt), and a seeded copy of some of
their sources.

  1019  a parameter the function never uses      -Wunused-parameter
  1022  a local variable the function never uses -Wunused-variable ("unused variable")
  1243  a function of internal linkage nothing calls (a static free function, one in an
        unnamed namespace)                       -Wunused-function ("defined but not used")
  1020, 1029  a path of a non-void function that ends without a value, no return at all
                                                 -Wreturn-type, per function

Each source is parsed (`probe parse`), its findings taken from `probe rules --all-rules`,
and it is compiled with the warnings above (g++ -std=c++17 -c, the code base's folders
given with -I, so that its headers are no system headers to g++). Only the code base's own
files count (a header read from an identical installed copy counts as the code base's); a
finding counts once per file, line, rule and name, whichever sources share it. A finding
matches a warning of the same file, rule and name (the function's, for 1243, 1020 and 1029)
at the nearest line (1020 and 1029: a warning inside the function's lines).

Per rule: precision (findings g++ also reports) and recall (warnings kelvo also reports),
then again like for like, without the differences put down to a stated cause:
  not compiled    the line is in text g++'s preprocessor drops (another #if branch: the
                  checker keeps compiler-identifying macros such as __GNUC__ undefined)
  template        the function is a template, or a member of a class template: g++ checks
                  only what the source instantiates, and there each instantiation's constant
                  conditions; the rules read the written text
  marked unused   an unused attribute, written or through a macro of the code base (g++
                  honours it; the checker reads the macros blank), or a parameter a
                  googletest macro declares with it (ACTION's args, MATCHER's arg, ...)
  initialised     1022 counts an initialiser as a use; g++ still warns on a variable whose
                  initialiser has no side effects
  inline          g++ does not warn on an unused static inline function; 1243 does
The rest is printed as "unexplained" with the file and line.

The seeded copy (--seeded N: the first N sources of each code base, default 6) appends to
each source a block of known cases: an uncalled static free function, an uncalled function
in an unnamed namespace, an uncalled static member (no finding: it has external linkage),
an unused parameter, an unused local, a function that ends without a value; precision and
recall there are against that list.

usage: rules_vs_gxx.py PROBE [--jobs N] [--gxx-cache DIR] [--seeded N] [--only REGEX] [--list]
                       [googletest|juce]...
(--list prints every difference; --only: the sources whose path matches REGEX)
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import sys
import tempfile
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cxx_tables_compare import (GXX, MARKED_UNUSED_BY_MACROS, ProgramFolders, code_base,  # noqa: E402
                                code_base_copy, code_base_files, ctags_entries, in_template, kept_lines,
                                program_folder, run)

WARNINGS = ["-Wunused-parameter", "-Wunused-variable", "-Wunused-function", "-Wreturn-type"]
RULES = [1019, 1022, 1243, 1020]  # 1020 stands for both 1020 and 1029

SEED = """
// Cases of the rules compared, appended by rules_vs_gxx.py.
static int {p}_uncalled(int {p}_n) {{ return {p}_n; }}
namespace {{
int {p}_hidden(int {p}_h) {{ return {p}_h; }}
int {p}_reached(int {p}_r) {{ return {p}_r; }}
}}
struct {p}_Holder {{
  static int {p}_member(int {p}_m) {{ return {p}_m; }}
}};
int {p}_param(int {p}_used, int {p}_unused) {{ return {p}_used + {p}_reached(1); }}
int {p}_local(int {p}_x) {{ int {p}_var; return {p}_x; }}
int {p}_noreturn(int {p}_y) {{ if ({p}_y) return 1; }}
int {p}_switched(int {p}_e) {{ switch ({p}_e) {{ case 0: return 1; }} }}
int {p}_aborts(int {p}_z) {{ if ({p}_z) return 1; std::abort(); }}
int {p}_guarded(int {p}_g) {{ try {{ return {p}_g; }} catch (...) {{ return 0; }} }}
int {p}_loops(const int (&{p}_a)[2]) {{ int {p}_s = 0; for (int {p}_i : {p}_a) {{ {p}_s += {p}_i; }}
  for (int {p}_i : {p}_a) {{ {p}_s += {p}_i; }} return {p}_s; }}
"""


def seeded_expectation(prefix):
    return {1243: {prefix + "_uncalled", prefix + "_hidden"}, 1019: {prefix + "_unused"},
            1022: {prefix + "_var"}, 1020: {prefix + "_noreturn", prefix + "_switched"}}


def bare_name(signature):
    """The function's own name in a g++ signature: "int {anonymous}::ns::f(int)" -> f."""
    head = signature.split("(", 1)[0]
    head = re.sub(r"<[^<>]*>", "", head)
    return re.split(r"::|\s", head.strip())[-1]


def gxx_findings(source, includes, root, cache):
    """(rule, file, line, name) of each warning in the code base's files."""
    args = GXX + ["-c", "-o", "/dev/null"] + WARNINGS + ["-I" + i for i in includes] + [source]
    stored = os.path.join(cache, hashlib.sha1("\0".join(args).encode()).hexdigest() + ".txt") if cache else ""
    if stored and os.path.isfile(stored):
        with open(stored) as f:
            err = f.read()
    else:
        err = run(args, cwd="/").stderr
        if stored:
            with open(stored, "w") as f:
                f.write(err)
    found = []
    function = ""
    for text in err.splitlines():
        m = re.match(r"^(/[^:]+): In (?:member |static member )?function '(.*)':$", text)
        if m:
            function = bare_name(m.group(2))
            continue
        if re.match(r"^(/[^:]+): In ", text):
            function = ""  # a lambda, a constructor, an instantiation: no function to name
            continue
        m = re.match(r"^(/[^:]+):(\d+):\d+: warning: (.*) \[-W([a-z-]+)\]$", text)
        if not m:
            continue
        path = code_base_copy(os.path.realpath(m.group(1)), includes, root)
        if not path:
            continue
        at, message, option = int(m.group(2)), m.group(3), m.group(4)
        quoted = re.search(r"'([^']*)'", message)
        if option == "unused-parameter" and quoted:
            found.append((1019, path, at, quoted.group(1)))
        elif option == "unused-variable" and message.startswith("unused variable") and quoted:
            found.append((1022, path, at, quoted.group(1)))
        elif option == "unused-function" and "defined but not used" in message and quoted:
            found.append((1243, path, at, bare_name(quoted.group(1))))
        elif option == "return-type" and function:
            found.append((1020, path, at, function))
    return found


def kelvo_findings(probe, prog, source, includes, root):
    """(rule, file, line, name, function's last source line) of each engine finding of the
    rules compared in the code base's files; None when the source does not parse."""
    parsed = run([probe, "parse", "--prog", prog, source], cwd="/")
    first = parsed.stdout.split("\n", 1)[0].split("\t")
    if len(first) < 3 or first[1] != "1":
        return None
    aux = first[2]
    ends = function_ends(probe, aux)
    out = run([probe, "rules", "--prog", prog, "--all-rules", source], cwd="/").stdout
    found = []
    for text in out.splitlines():
        # FILE SECTION OWNER LINE SRCFILE SRCLINE RULE SEVERITY FROM TEXT
        p = text.split("\t")
        if len(p) < 10 or p[8] != "engine":
            continue
        rule, section, owner, message = int(p[6]), p[1], int(p[2]), p[9]
        if rule not in (1019, 1022, 1243, 1020, 1029):
            continue
        path = os.path.realpath(p[4]) if p[4].startswith("/") else p[4]
        path = code_base_copy(path, includes, root)
        if not path:
            continue
        line = int(p[5])
        if rule == 1019 and section == "function":
            found.append((1019, path, line, message[len("参数"):], 0))
        elif rule == 1022 and section == "function":
            found.append((1022, path, line, message[len("变量"):], 0))
        elif rule == 1243:
            found.append((1243, path, line, message[len("函数："):], 0))
        elif rule in (1020, 1029) and owner in ends:
            name, end = ends[owner]
            found.append((1020, path, line, name, end))
    return found


def function_ends(probe, aux):
    """Function id -> (name, source line of its last line)."""
    out = run([probe, "load", aux, "fun", "lin"], cwd="/").stdout
    lines = {}
    functions = {}
    for text in out.splitlines():
        p = text.split("\t")
        # lin FILE SOURCE-LINE FIRST-FORMATTED LAST-FORMATTED
        if p[0] == "lin" and len(p) > 4 and all(x.isdigit() for x in p[1:5]):
            for formatted in range(int(p[3]), int(p[4]) + 1):
                lines[formatted] = int(p[2])
        elif p[0] == "fun" and len(p) > 12 and p[1].isdigit():
            functions[int(p[1])] = (p[7], int(p[12]) if p[12].isdigit() else 0)
    return {fid: (name, lines.get(end, 0)) for fid, (name, end) in functions.items()}


def source_lines(path):
    try:
        with open(path, errors="replace") as f:
            return f.read().split("\n")
    except OSError:
        return []


def near(path, line, span):
    lines = source_lines(path)
    return " ".join(lines[max(0, line - 1 - span):line + span])


def cause(side, finding, kept):
    """The stated cause of a difference, or ""."""
    rule, path, line, name = finding[:4]
    if side == "kelvo" and line not in kept.get(path, ()):
        return "not compiled"
    text = near(path, line, 0)
    if re.search(r"\b(unused|maybe_unused|GTEST_ATTRIBUTE_UNUSED_|JUCE_UNUSED|ignoreUnused)\b", near(path, line, 1)):
        return "marked unused"
    if rule == 1019 and MARKED_UNUSED_BY_MACROS.fullmatch(name) and re.search(r"\b[A-Z][A-Z0-9_]*\s*\(", text):
        return "marked unused"
    if side == "kelvo" and in_template(path, line):
        return "template"
    if rule == 1022 and side == "gxx" and re.search(r"\b%s\s*(\[[^]]*\])*\s*[={(]" % re.escape(name), text):
        return "initialised"
    if rule == 1243 and side == "kelvo" and re.search(r"\binline\b", near(path, line, 1)):
        return "inline"
    return ""


def match(kelvo, gxx):
    """Pairs of the same rule, file and name, nearest lines first (1020: a warning inside the
    function); the unmatched of each side."""
    def fits(k, g):
        if k[0] != g[0] or k[1] != g[1] or k[3] != g[3]:
            return False
        if k[0] == 1020:
            return k[2] <= g[2] <= max(k[4], k[2])
        return abs(k[2] - g[2]) <= 3
    candidates = sorted((abs(k[2] - g[2]), i, j) for i, k in enumerate(kelvo) for j, g in enumerate(gxx) if fits(k, g))
    used_k, used_g, pairs = set(), set(), 0
    for _, i, j in candidates:
        if i in used_k or j in used_g:
            continue
        used_k.add(i)
        used_g.add(j)
        pairs += 1
    return pairs, [k for i, k in enumerate(kelvo) if i not in used_k], [g for j, g in enumerate(gxx) if j not in used_g]


def percent(part, whole):
    return f"{100.0 * part / whole:.1f}% ({part}/{whole})" if whole else "- (0/0)"


def measure(source, probe, folders, root, includes, cache):
    prog = folders.mine()
    kelvo = kelvo_findings(probe, prog, source, includes, root)
    if kelvo is None:
        return source, None, [], {}
    gxx = gxx_findings(source, includes, root, cache)
    kept = kept_lines(source, includes, root)
    return source, kelvo, gxx, {path: set(lines) for path, lines in kept.items()}


def compare(name, results, seeds, listing):
    kelvo, gxx, kept = set(), set(), defaultdict(set)
    for source, k, g, lines in results:
        if k is None:
            print(f"  not parsed\t{source}")
            continue
        kelvo |= set(k)
        gxx |= set(g)
        for path, at in lines.items():
            kept[path] |= at
    print(f"== {name}: sources {len(results)}")
    for rule in RULES:
        k = sorted(f for f in kelvo if f[0] == rule)
        g = sorted(f for f in gxx if f[0] == rule)
        both, only_k, only_g = match(k, g)
        tally = defaultdict(int)
        unexplained_k = unexplained_g = 0
        for side, items in (("kelvo", only_k), ("gxx", only_g)):
            for finding in items:
                why = cause(side, finding, kept)
                tally[why or "unexplained"] += 1
                unexplained_k += side == "kelvo" and not why
                unexplained_g += side == "gxx" and not why
                if listing or not why:
                    print(f"  only {side}\t{rule}\t{finding[1]}:{finding[2]}\t{finding[3]}\t{why or 'unexplained'}")
        print(f"rule {rule}: kelvo {len(k)}, g++ {len(g)}, both {both}; precision {percent(both, len(k))}, "
              f"recall {percent(both, len(g))}; like for like precision {percent(both, both + unexplained_k)}, "
              f"recall {percent(both, both + unexplained_g)}; causes {dict(tally)}")
        if seeds:
            expected = {(path, n) for path, prefix in seeds.items() for n in seeded_expectation(prefix)[rule]}
            prefixes = tuple(seeds.values())
            found = {(f[1], f[3]) for f in k if f[3].startswith(prefixes)}
            confirmed = {(f[1], f[3]) for f in g if f[3].startswith(prefixes)}
            print(f"  seeded {rule}: expected {len(expected)}, kelvo {len(found & expected)} of {len(found)}, "
                  f"g++ {len(confirmed & expected)} of {len(confirmed)}; precision "
                  f"{percent(len(found & expected), len(found))}, recall {percent(len(found & expected), len(expected))}")
            for item in sorted(found ^ expected):
                print(f"  seeded difference\t{rule}\t{item[0]}\t{item[1]}\t"
                      f"{'only kelvo' if item in found else 'missed'}")


def seed_copy(root, sources, includes, work, count):
    """A copy of the code base with the cases appended to its first sources that compile;
    (root of the copy, its sources, its include folders, path -> prefix)."""
    copy = os.path.join(work, "seeded", os.path.basename(root.rstrip("/")))
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(root, copy, symlinks=False)

    def moved(path):
        return os.path.join(copy, os.path.relpath(path, root))
    seeds = {}
    for index, source in enumerate(sources[:count]):
        prefix = f"kelvo_seed_{index}"
        with open(moved(source), "a") as f:
            f.write("#include <cstdlib>\n" + SEED.format(p=prefix))
        seeds[os.path.realpath(moved(source))] = prefix
    return copy, [moved(s) for s in sources], [moved(i) for i in includes], seeds


def main(argv):
    sys.stdout.reconfigure(line_buffering=True)
    options = {"jobs": 3, "seeded": 6}
    names = []
    args = iter(argv[1:])
    probe = None
    for a in args:
        if a in ("--jobs", "--seeded"):
            options[a[2:]] = int(next(args))
        elif a in ("--gxx-cache", "--only"):
            options[a[2:]] = next(args)
        elif a == "--list":
            options["list"] = True
        elif probe is None:
            probe = os.path.abspath(a)
        else:
            names.append(a)
    if probe is None:
        print(__doc__)
        return 2
    cache = options.get("gxx-cache", "")
    if cache:
        os.makedirs(cache, exist_ok=True)
    work = tempfile.mkdtemp(prefix="rules_vs_gxx.")
    try:
        for name in names or ["googletest", "juce"]:
            base = code_base(name)
            if base is None:
                print(f"{name}: skipped (sources not installed)")
                continue
            root, sources, includes = base
            if "only" in options:
                sources = [s for s in sources if re.search(options["only"], s)]
            runs = [(name, root, sources, includes, {})]
            if options["seeded"] > 0:
                copy, seeded_sources, seeded_includes, seeds = seed_copy(root, sources, includes, work,
                                                                         options["seeded"])
                runs.append((name + " (seeded)", copy, seeded_sources[:options["seeded"]], seeded_includes, seeds))
            for title, run_root, run_sources, run_includes, seeds in runs:
                prog = program_folder(probe, os.path.join(work, title.replace(" ", "_")), run_includes)
                folders = ProgramFolders(prog)
                with concurrent.futures.ThreadPoolExecutor(options["jobs"]) as pool:
                    results = list(pool.map(lambda s: measure(s, probe, folders, run_root, run_includes,
                                                              cache if not seeds else ""), run_sources))
                compare(title, results, seeds, options.get("list", False))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
