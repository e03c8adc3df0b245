#!/usr/bin/env python3
"""Rules of the rule engine against gcc's warnings, over folders of binutils' C sources as
projects (binutils_projects.py) and over a seeded copy of them:

  1019  a parameter the function never uses      -Wunused-parameter (main left out)
  1022  a local variable the function never uses -Wunused-variable (locals)
  1243  a static function nothing calls          -Wunused-function ("defined but not used")
  1020, 1029  a path of a non-void function that ends without a value, no return at all
                                                 -Wreturn-type, per function

Each folder is loaded with `probe project load`, the rule-check step runs over its files
(`probe rules --all-rules`) and each source is compiled with the warnings above; only the
warnings in the source itself count (not those in its headers). A finding matches a warning
of the same file and name (the function's, for 1243, 1020 and 1029) at the nearest line.

The seeded copy appends to the first sources of each folder a block of known cases: an
uncalled static function, an unused parameter, an unused local, a function that can end
without a value, and the constructs that must draw nothing (a parameter read only as a
variadic argument, in a call through brackets, a static function used only through a
pointer or a brace list); precision and recall there are against that list.

Per rule the script prints precision (findings gcc also reports) and recall (warnings kelvo
also reports), and each difference with its cause where one shows; the causes that come
from what the rules define (not from a fault) are:
  marked unused   gcc keeps quiet on what __attribute__ ((unused)) marks, written as such or
                  through a macro of the project or its include folders (ATTRIBUTE_UNUSED,
                  libctf's _libctf_unused_), also in the body of a macro whose use
                  defines the function, and on a static function itself (1243), on its
                  definition or on a prototype before it; kelvo
                  predefines no compiler macros, so the headers define the mark away
  initialised     1022 counts the initialiser as a use of the variable; gcc still warns
  inline          gcc does not warn on an unused static inline function; 1243 does (the
                  function may stand in the project or in a header of its include folders)
  calls itself    1243 counts a function's call of itself as a call; gcc does not
  implicit int    a function written without a return type (old C): gcc takes it for int
                  and warns on the end without a value; 1020 and 1029 read the written type
  ends in abort   the function's last statement calls abort (), exit () or the like (alone
                  or as the last branch of a switch): gcc knows they do not return, so the
                  end is never reached; 1020 counts the path that ends there without a value
                  (a main that ends in exit () is one of them)
  not both        the other side does not read that code (other conditional code: kelvo
                  predefines no compiler macros and reads its built-in standard headers)
The rest stands as unexplained; "like for like" leaves the findings with a cause out.

usage: rules_vs_gcc.py [--no-seeded] PROBE CORPUS WORK [FOLDER...]
       --no-seeded leaves the seeded copies out (each is a second load of its folder)
"""
import os
import re
import shutil
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from binutils_projects import FOLDERS, Project, percent, run  # noqa: E402

WARNINGS = ["-Wunused-parameter", "-Wunused-variable", "-Wunused-function", "-Wreturn-type"]
RULES = [1019, 1022, 1243, 1020]  # 1020 stands for both 1020 and 1029
SEEDED_FILES = 8

SEED = """
/* Cases of the rules compared, appended by rules_vs_gcc.py. */
static int {p}_uncalled (int {p}_n) {{ return {p}_n; }}
int {p}_param (int {p}_used, int {p}_unused) {{ return {p}_used; }}
int {p}_local (int {p}_x) {{ int {p}_var; return {p}_x; }}
int {p}_noreturn (int {p}_y) {{ if ({p}_y) return 1; }}
static int {p}_pointed (int {p}_a) {{ return {p}_a; }}
int (*{p}_hook) (int) = {p}_pointed;
static int {p}_listed (int {p}_b) {{ return {p}_b; }}
static int (*const {p}_table[]) (int) = {{ {p}_listed }};
static int {p}_bracketed (int {p}_c) {{ return {p}_c + {p}_table[0] ({p}_c); }}
int {p}_caller (int {p}_d) {{ return ({p}_bracketed) ({p}_d); }}
static void {p}_vlog (const char *{p}_fmt, ...) {{ (void) {p}_fmt; }}
int {p}_varargs (const char *{p}_msg) {{ {p}_vlog ("%s", {p}_msg); return 0; }}
"""


def seeded_expectation(prefix):
    return {1243: {prefix + "_uncalled"}, 1019: {prefix + "_unused"}, 1022: {prefix + "_var"},
            1020: {prefix + "_noreturn"}}


def gcc_findings(diagnostics, source_name, own_headers):
    """(rule, name, line, function, file of the line) of each warning in the source itself
    or in a header of the project (whose functions kelvo's tables of the file hold as well)."""
    found = []
    function = ""
    ours = {source_name} | own_headers
    for line in diagnostics.splitlines():
        m = re.match(r"^(.*?): In function '([^']*)':", line)
        if m:
            function = m.group(2) if os.path.basename(m.group(1)) in ours else ""
            continue
        m = re.match(r"^(.*?):(\d+):\d+: warning: (.*) \[-W([a-z-]+)\]$", line)
        if not m or os.path.basename(m.group(1)) not in ours:
            continue
        at, text, option = int(m.group(2)), m.group(3), m.group(4)
        where = os.path.basename(m.group(1))
        if option == "unused-parameter" and function != "main":
            found.append((1019, re.search(r"'([^']*)'", text).group(1), at, function, where))
        elif option == "unused-variable" and text.startswith("unused variable"):
            found.append((1022, re.search(r"'([^']*)'", text).group(1), at, function, where))
        elif option == "unused-function" and "defined but not used" in text:
            found.append((1243, re.search(r"'([^']*)'", text).group(1), at, "", where))
        elif option == "return-type":
            found.append((1020, function, at, function, where))
    return found


def kelvo_findings(rules_output, function_names):
    """(rule, name, line, function, file of the line) of each engine finding of the rules
    compared; the line may lie in a header the file includes."""
    found = []
    for line in rules_output.splitlines():
        fields = line.split("\t")
        if len(fields) < 10 or fields[8] != "engine":
            continue
        file, owner, source_line, rule, text = fields[0], int(fields[2]), int(fields[5]), int(fields[6]), fields[9]
        function = function_names.get((file, owner), "") if fields[1] == "function" else ""
        where = fields[4] or file
        if rule in (1019, 1022):
            found.append((file, (rule, text[2:], source_line, function, where)))
        elif rule == 1243:
            found.append((file, (rule, text[len("函数："):], source_line, "", where)))
        elif rule in (1020, 1029):
            found.append((file, (1020, function, source_line, function, where)))
    return found


def function_names_of(abs_path, root):
    """(file relative to the root, function id) -> name."""
    with open(abs_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    names = {}
    for m in re.finditer(r'<File Index="\d+" RelPath="[^"]*" WholePath="([^"]*)"', text):
        body = text[m.end():text.find("</File>", m.end())]
        for fid, name in re.findall(r'<Fun Id="(\d+)" Name="([^"]*)"', body):
            names[(os.path.relpath(m.group(1), root), int(fid))] = name
    return names


def match(kelvo, gcc):
    """Pairs of the same rule and name, nearest lines first; the unmatched of each side."""
    pairs, left_k, left_g = [], list(kelvo), list(gcc)
    candidates = sorted(((abs(k[1][2] - g[1][2]), i, j) for i, k in enumerate(kelvo) for j, g in enumerate(gcc)
                         if k[0] == g[0] and k[1][0] == g[1][0] and k[1][1] == g[1][1]), key=lambda c: c[0])
    used_k, used_g = set(), set()
    for distance, i, j in candidates:
        if i in used_k or j in used_g or distance > 40:
            continue
        used_k.add(i)
        used_g.add(j)
        pairs.append((kelvo[i], gcc[j]))
    left_k = [k for i, k in enumerate(kelvo) if i not in used_k]
    left_g = [g for j, g in enumerate(gcc) if j not in used_g]
    return pairs, left_k, left_g


class Causes:
    def __init__(self, project):
        self.project = project
        self.lines, self.texts = {}, {}

    def source_lines(self, file):
        """The lines of a source or header of the project, else of a header of its include
        folders; none for a file found in neither."""
        if file not in self.lines:
            self.lines[file] = []
            for folder in ([""] if os.path.isabs(file) else []) + [self.project.root] + self.project.includes:
                path = os.path.join(folder, file)
                if os.path.isfile(path):
                    with open(path, encoding="utf-8", errors="replace") as f:
                        # Lines as the compiler counts them: splitlines() would also break at form feeds.
                        self.lines[file] = f.read().split("\n")
                    break
        return self.lines[file]

    def project_text(self):
        """The sources and headers of the project and the headers of its include folders,
        as one text."""
        if "project" not in self.texts:
            parts = []
            for folder in [self.project.root] + [i for i in self.project.includes if i != self.project.source]:
                for entry in sorted(os.listdir(folder)):
                    if entry.endswith(".h") or (folder == self.project.root and entry.endswith(".c")):
                        with open(os.path.join(folder, entry), encoding="utf-8", errors="replace") as f:
                            parts.append(f.read())
            self.texts["project"] = "\n".join(parts)
        return self.texts["project"]

    def unused_marks(self):
        """A pattern of the words that mark a name unused: __attribute__ and every macro of
        the project text whose body is one such mark (followed through macros of macros)."""
        if "marks" not in self.texts:
            definitions = set(re.findall(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)[ \t]+([^\n]*?)[ \t]*$",
                                          self.project_text(), re.M))
            marks = {"__attribute__"}
            unused = re.compile(r"^__attribute__\s*\(\(\s*(__)?unused(__)?\s*\)\)$")
            while True:
                more = {name for name, body in definitions
                        if name not in marks and (unused.match(body) or body in marks - {"__attribute__"})}
                if not more:
                    break
                marks |= more
            self.texts["marks"] = "|".join(sorted(re.escape(m) for m in marks))
        return self.texts["marks"]

    def read_text(self, side, file):
        """The whole text one side read for a file: kelvo's _full.pre, gcc's -E output."""
        key = (side, file)
        if key not in self.texts:
            if side == "kelvo":
                path = os.path.join(self.project.prog, self.project.name, "auxfiles", file[:-2] + "_full.pre")
                text = open(path, encoding="utf-8", errors="replace").read() if os.path.exists(path) else ""
            else:
                text = run(["gcc", "-E", "-P", *("-I" + i for i in self.project.includes),
                            os.path.join(self.project.source, file)]).stdout
            self.texts[key] = re.sub(r"\s+", " ", text)
        return self.texts[key]

    def defines(self, side, file, function):
        """Whether the text that side read holds a definition of the function."""
        return re.search(r"\b" + re.escape(function) + r"\s*\([^;{}]*\)\s*\{", self.read_text(side, file)) is not None

    def marked(self, name, where, line):
        """Whether the name is marked unused near the line, or in the body of a macro used
        on the line (a function a macro defines reports its parameters at the use)."""
        pattern = r"\b" + re.escape(name) + r"\b[^,;)]*\b(" + self.unused_marks() + r")\b"
        if re.search(pattern, self.near(where, line, 12)):
            return True
        lines = self.source_lines(where)
        use = re.match(r"^\s*([A-Za-z_]\w*)\s*\(", lines[line - 1]) if 0 < line <= len(lines) else None
        if not use:
            return False
        text = "\n".join(lines)
        body = re.search(r"^[ \t]*#[ \t]*define[ \t]+" + re.escape(use.group(1)) + r"\b((?:[^\n]*\\\n)*[^\n]*)",
                         text, re.M)
        return body is not None and re.search(pattern, body.group(1)) is not None

    def prototype_marked(self, file, name):
        """Whether a prototype of the function in the file carries the unused mark after its
        parameters ("static void print_address (...) ATTRIBUTE_UNUSED;", as cgen writes
        them above the definition); gcc takes the mark for the function."""
        text = "\n".join(self.source_lines(file))
        return re.search(r"\b" + re.escape(name) + r"\s*\([^;{}]*\)\s*(" + self.unused_marks() + r")\b[^;{}]*;",
                         text) is not None

    def near(self, file, line, span=2):
        lines = self.source_lines(file)
        return " ".join(lines[max(0, line - 1 - span):line + span])

    def of(self, side, finding):
        file, (rule, name, line, function, where) = finding
        # Whether the other side read the function at all.
        other = "gcc" if side == "kelvo" else "kelvo"
        owner = function if rule != 1243 else name
        if owner and not self.defines(other, file, owner):
            return "not both"
        if rule in (1019, 1022) and self.marked(name, where, line):
            return "marked unused"
        if rule == 1243 and re.search(r"\b(" + self.unused_marks() + r")\b[^;{}]*\b" + re.escape(name) + r"\s*\(",
                                      self.near(where, line, 3)):
            return "marked unused"
        if rule == 1243 and self.prototype_marked(where, name):
            return "marked unused"
        if rule == 1022 and side == "gcc" and re.search(r"\b" + re.escape(name) + r"\s*(\[[^]]*\])*\s*=",
                                                         self.near(where, line)):
            return "initialised"
        if rule == 1243 and (self.is_inline(name) or re.search(r"\b(__)?inline(__)?\b", self.near(where, line, 2))):
            return "inline"
        if rule == 1243 and side == "gcc" and self.calls_itself(file, name):
            return "calls itself"
        if rule == 1020 and side == "gcc" and function in self.implicit_int(file):
            return "implicit int"
        if rule == 1020 and side == "kelvo" and self.ends_in_no_return(where, line):
            return "ends in abort"
        return ""

    def is_inline(self, name):
        """Whether the project text defines the function inline (once per name: a header's
        functions are reported per including file)."""
        key = ("inline", name)
        if key not in self.texts:
            self.texts[key] = re.search(r"\b(__)?inline(__)?\b[^;{}()]*\b" + re.escape(name) + r"\s*\(",
                                        self.project_text()) is not None
        return self.texts[key]

    def implicit_int(self, file):
        """The functions of the file gcc gave a return type of int that is not written."""
        found = set()
        lines = self.source_lines(file)
        for m in re.finditer(r"^(.*?):(\d+):\d+: warning: return type defaults to 'int'",
                             self.project.diagnostics.get(file, ""), re.M):
            at = int(m.group(2))
            if os.path.basename(m.group(1)) == file and at <= len(lines):
                name = re.match(r"^\s*([A-Za-z_]\w*)\s*\(", lines[at - 1])
                if name:
                    found.add(name.group(1))
        return found

    def ends_in_no_return(self, file, line):
        """Whether the last statement of the function whose head is at the line calls a
        function that does not return (abort (), exit (0), alone or in a switch's last
        branch): its end is never reached, as gcc knows from their declarations."""
        lines = self.source_lines(file)
        end = next((i for i in range(line, len(lines)) if lines[i].startswith("}")), None)
        if end is None:
            return False
        for text in reversed(lines[line:end]):
            text = text.strip()
            if text and text != "}" and not text.startswith("#"):
                return re.search(r"\b(abort|exit|_exit|_Exit|xexit)\s*\([^;]*\)\s*;", text) is not None
        return False

    def calls_itself(self, file, name):
        return len(re.findall(r"\b" + re.escape(name) + r"\s*\(", "\n".join(self.source_lines(file)))) >= 2


def compare(project, seeds):
    parsed = project.load()
    names = function_names_of(project.prj[:-4] + ".abs", project.root)
    kelvo = kelvo_findings(project.probe_out("rules", "--prog", project.prog, "--all-rules", project.prj), names)
    headers = {f for f in os.listdir(project.root) if f.endswith(".h")}
    gcc = [(file, f) for file, text in project.diagnostics.items() for f in gcc_findings(text, file, headers)]
    # Only the files both sides read.
    files = set(project.objects) & {os.path.relpath(p, project.root) for p in parsed}
    kelvo = [(file, f) for file, f in kelvo if file in files]
    gcc = [(file, f) for file, f in gcc if file in files]
    causes = Causes(project)
    totals = {}
    print(f"== {project.name}{' (seeded)' if seeds else ''}: files {len(files)}")
    for rule in RULES:
        k = [f for f in kelvo if f[1][0] == rule]
        g = [f for f in gcc if f[1][0] == rule]
        pairs, only_k, only_g = match([(fk[0], fk[1]) for fk in k], [(fg[0], fg[1]) for fg in g])
        tally = defaultdict(int)
        unexplained_k = unexplained_g = 0
        for side, items in (("kelvo", only_k), ("gcc", only_g)):
            for file, finding in items:
                cause = causes.of(side, (file, finding))
                tally[cause or "unexplained"] += 1
                if not cause:
                    unexplained_k += side == "kelvo"
                    unexplained_g += side == "gcc"
                header = os.path.basename(finding[4])
                place = f"{file}:{finding[2]}" if header == file else f"{file} ({header}):{finding[2]}"
                print(f"  only {side}\t{rule}\t{place}\t{finding[1]}\t{cause or 'unexplained'}")
        both = len(pairs)
        print(f"rule {rule}: kelvo {len(k)}, gcc {len(g)}, both {both}; precision {percent(both, len(k))}, "
              f"recall {percent(both, len(g))}; like for like precision {percent(both, both + unexplained_k)}, "
              f"recall {percent(both, both + unexplained_g)}; causes {dict(tally)}")
        totals[rule] = (both, len(k), len(g), unexplained_k, unexplained_g)
        if seeds:
            expected = {(file, name) for file, prefix in seeds.items() for name in seeded_expectation(prefix)[rule]}
            prefixes = tuple(seeds.values())
            found = {(file, f[1]) for file, f in k if f[1].startswith(prefixes)}
            print(f"  seeded {rule}: expected {len(expected)}, found {len(found & expected)}, "
                  f"precision {percent(len(found & expected), len(found))}, "
                  f"recall {percent(len(found & expected), len(expected))}")
            for item in sorted(found ^ expected):
                print(f"  seeded difference\t{rule}\t{item[0]}\t{item[1]}\t{'only kelvo' if item in found else 'missed'}")
    return totals


def seed_copy(corpus, work, name):
    """A copy of the corpus folder with the cases appended to its first sources; the
    corpus copy's root and the prefix of each seeded file."""
    seeded_corpus = os.path.join(work, "seeded_corpus")
    shutil.rmtree(os.path.join(seeded_corpus, name), ignore_errors=True)
    os.makedirs(seeded_corpus, exist_ok=True)
    for other in FOLDERS[name] + [name]:
        target = os.path.join(seeded_corpus, other)
        if not os.path.exists(target):
            shutil.copytree(os.path.join(corpus, other), target)
    if not os.path.exists(os.path.join(seeded_corpus, "bfd")):
        os.makedirs(os.path.join(seeded_corpus, "bfd"))
        shutil.copy(os.path.join(corpus, "bfd", "bfd-in2.h"), os.path.join(seeded_corpus, "bfd"))
    seeds = {}
    for index, source in enumerate(sorted(f for f in os.listdir(os.path.join(seeded_corpus, name))
                                          if f.endswith(".c"))[:SEEDED_FILES]):
        prefix = f"kelvo_seed_{index}"
        with open(os.path.join(seeded_corpus, name, source), "a") as f:
            f.write(SEED.format(p=prefix))
        seeds[source] = prefix
    return seeded_corpus, seeds


def main():
    sys.stdout.reconfigure(line_buffering=True)
    args = sys.argv[1:]
    with_seeds = "--no-seeded" not in args
    args = [a for a in args if a != "--no-seeded"]
    if len(args) < 3:
        print(__doc__)
        sys.exit(2)
    probe, corpus, work = (os.path.abspath(a) for a in args[:3])
    folders = args[3:] or list(FOLDERS)
    overall = defaultdict(lambda: [0, 0, 0, 0, 0])
    for name in folders:
        for seeded in (False, True) if with_seeds else (False,):
            if seeded:
                seeded_corpus, seeds = seed_copy(corpus, work, name)
                project = Project(probe, seeded_corpus, name, os.path.join(work, "seeded"), WARNINGS)
                seeds = {file: prefix for file, prefix in seeds.items() if file in project.objects}
            else:
                project, seeds = Project(probe, corpus, name, work, WARNINGS), {}
            for rule, values in compare(project, seeds).items():
                if not seeded:
                    for i, value in enumerate(values):
                        overall[rule][i] += value
    print("== all folders (unseeded)")
    for rule in RULES:
        both, k, g, uk, ug = overall[rule]
        print(f"rule {rule}: precision {percent(both, k)}, recall {percent(both, g)}; like for like precision "
              f"{percent(both, both + uk)}, recall {percent(both, both + ug)}")


if __name__ == "__main__":
    main()
