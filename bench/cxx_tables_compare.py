#!/usr/bin/env python3
"""The C++ tables and rules against other tools, on googletest and JUCE set up as
bench/realcode_cxx.sh sets them up (the same sources, the same include folders in
incl_path.txt). Each source is parsed with `probe parse`, its tables read with `probe load`.

- Function recall: every function ctags (`ctags --c++-kinds=f`) finds defined on a line that
  `g++ -E` keeps, in the source or in a file of the code base it includes, is in the
  source's .fun table by name (names all in capitals, macro calls, excepted; and the
  lambdas ctags names __anon..., which are no functions of their own). Printed twice, as
  class recall is (below).
- Class recall: the same for the classes and structs ctags finds (kinds c and s; unnamed
  ones excepted) against the class table. Printed twice: over all of them, and without
  the stated cause "dropped by the first stage": a missed class none of whose lines the
  checker's text holds. g++ defines __GNUC__ and __EXCEPTIONS, the first stage keeps
  compiler-identifying macros undefined, so the code under `#if GTEST_HAS_EXCEPTIONS`
  (gtest-port.h sets it only for a known compiler) is in g++'s text and not in ours.
- DIT and NOC (--cccc): the class figures of `probe metrics` against cccc's, run on the
  source and the files of the code base it includes, for the classes both name once.
- Rules (--rules): the findings of `probe rules` for 1019 against `g++ -Wunused-parameter`
  (same line, same parameter) and for 1020 and 1029 against `g++ -Wreturn-type` (a warning
  inside the function the finding names), on the same sources: the precision of each, over
  the findings in the code base's files (a header read from an identical installed copy
  counts as the code base's). g++ is given the code base's include folders with -I, so its
  headers are no system headers to g++ and their warnings are shown; -Wunused-parameter
  is asked for by name (it needs no -Wextra then).
  1019 is compared like with like:
  - Each finding counts once per file, line and parameter name: a header included by a
    hundred sources is one finding, confirmed when g++ warns there in any of them.
  - Stated causes, apart from the precision (g++ cannot see them):
    "not compiled": the line is in text g++'s preprocessor drops (another #if branch: the
    checker keeps __GNUC__ undefined);
    "template": the parameter is in a template (ctags's template field, of the function or
    a class around it), its name occurs once only in the function's text (the parameter
    itself, comments left out) and g++ warns nowhere there: g++ checks only the templates
    a source instantiates.
    "macro": a macro writes the parameter and marks it unused (the finding's line calls a
    macro named in capitals and does not hold the name, and the name is one that
    googletest's ACTION and MATCHER macros declare with GTEST_ATTRIBUTE_UNUSED_: args,
    arg (MATCHER's argument), arg0 to arg9, result_listener): g++ reports a parameter a macro writes at the macro's
    definition, not where it is called, and honours the attribute, which the checker reads
    blank (it keeps __GNUC__ undefined), so neither line nor verdict can be compared. Other
    names a macro writes (gmock_p0, ...) count as the checker's.
  - --gxx-cache DIR keeps g++'s warnings per source (they do not change with the checker).
  For 1020 and 1029 the findings g++ does not confirm carry a stated cause where the two
  read different code: "template result" (the result type is
  a template parameter of the function, void in some instantiations: gmock's ACTION
  bodies) and "template" (a function template, or a member of a class template that
  branches by "if constexpr": g++ checks the paths of the instantiations the source
  makes, where conditions on the template's arguments are constant); the
  precision is printed again like for like, without them.
- Pass-overs: the sources whose walk passed constructs over, with the count.

Prints the figures per code base and, with --misses, every item missed, one a line
(MISS-FUN, MISS-FUN-DROPPED, MISS-CLASS, MISS-CLASS-DROPPED, FALSE-1019, FALSE-1020/1029, DIFF-DIT, DIFF-NOC; and
the stated 1019 causes, STATED-1019 with the cause), for the causes.

usage: cxx_tables_compare.py PROBE [--jobs N] [--only REGEX] [--gxx-cache DIR] [--rules] [--cccc] [--misses]
                              [googletest|juce]...
(--only: the sources whose path matches REGEX)
"""
import concurrent.futures
import filecmp
import hashlib
import itertools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import xml.etree.ElementTree as ET
from collections import Counter, defaultdict

DATA_FILES = ["specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat", "c_cpp_rules.xml", "crule.rul"]
GXX = ["g++", "-std=c++17"]
# The 1019 causes, the strongest first: a finding several sources share takes the first
# cause any of them gives it.
CAUSES_1019 = ("confirmed", "false", "template", "macro", "not compiled")
# The parameters googletest's ACTION and MATCHER macros declare with an unused attribute.
MARKED_UNUSED_BY_MACROS = re.compile(r"args|arg|arg[0-9]|result_listener")


def run(args, **kw):
    # The C locale: the compiler's messages quote names with plain quotes.
    env = dict(os.environ, LC_ALL="C")
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace", env=env,
                          **kw)


def code_base(name):
    """(root, sources, include folders) as bench/realcode_cxx.sh lists them."""
    if name == "googletest":
        root = "/usr/src/googletest"
        if not os.path.isdir(root + "/googletest/src"):
            return None
        sources = []
        for folder, _, files in os.walk(root):
            sources += [os.path.join(folder, f) for f in files
                        if f.endswith(".cc") and not re.match(r"g.*-all\.cc$", f)]
        includes = [root + "/googletest/include", root + "/googletest", root + "/googlemock/include",
                    root + "/googlemock"]
        return root, sorted(sources), includes
    if name == "juce":
        root = "/usr/share/juce/modules"
        if not os.path.isdir(root + "/juce_core"):
            return None
        sources = sorted(os.path.join(root, d, f) for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))
                         for f in os.listdir(os.path.join(root, d)) if f.endswith(".cpp"))
        return root, sources, [root]
    raise SystemExit("unknown code base: " + name)


def program_folder(probe, work, includes):
    prog = os.path.join(work, "prog")
    os.makedirs(prog, exist_ok=True)
    for name in DATA_FILES:
        path = os.path.join(os.path.dirname(probe), name)
        if os.path.isfile(path):
            shutil.copy(path, prog)
    with open(os.path.join(prog, "kelvo.ini"), "w") as f:
        f.write("_max_file_len=100000\n")
    with open(os.path.join(prog, "incl_path.txt"), "w") as f:
        f.write("".join(i + "\n" for i in includes))
    return prog


class ProgramFolders:
    """A copy of the program folder for each worker thread, made at its first source: the
    metrics hand node counts through scratch files below the program folder (fun_node.dat,
    temp_data.txt), which two probes at once in one folder overwrite for each other."""

    def __init__(self, prog):
        self.prog = prog
        self.local = threading.local()
        self.numbers = itertools.count(1)

    def mine(self):
        if not hasattr(self.local, "prog"):
            self.local.prog = "%s.job%d" % (self.prog, next(self.numbers))
            shutil.copytree(self.prog, self.local.prog)
        return self.local.prog


# ---- the other tools ------------------------------------------------------------------

_code_base_files = {}


def code_base_files(root):
    """The files of the code base, as real paths (a folder of it may be a link elsewhere)."""
    if root not in _code_base_files:
        _code_base_files[root] = {os.path.realpath(os.path.join(folder, f))
                                  for folder, _, files in os.walk(root, followlinks=True) for f in files}
    return _code_base_files[root]


def kept_lines(source, includes, root):
    """{file: set of lines} of the code base's files whose text g++ -E keeps (a line it
    writes out and does not leave blank). Files by their real paths, on both sides."""
    out = run(GXX + ["-E"] + ["-I" + i for i in includes] + [source], cwd="/").stdout
    kept = defaultdict(set)
    current, line = None, 0
    for text in out.split("\n"):
        m = re.match(r'^# (\d+) "(.*)"', text)
        if m:
            line, name = int(m.group(1)), m.group(2)
            path = os.path.realpath(name) if name.startswith("/") else None
            current = path if path in code_base_files(root) else None
            continue
        if current and text.strip():
            kept[current].add(line)
        line += 1
    return kept


_ctags_cache = {}


def ctags_entries(path):
    """ctags's functions, classes and structs of one file: (kind, name, line, end, whether
    a template)."""
    if path not in _ctags_cache:
        out = run(["ctags", "-f", "-", "--fields=+nKe", "--fields-c++=+{template}", "--language-force=C++",
                   "--c++-kinds=fcs", path]).stdout
        entries = []
        for text in out.splitlines():
            parts = text.split("\t")
            fields = dict(p.split(":", 1) for p in parts[3:] if ":" in p)
            kind = next((p for p in parts[3:] if ":" not in p), "")
            if "line" in fields:
                entries.append((kind, parts[0], int(fields["line"]), int(fields.get("end", fields["line"])),
                                "template" in fields))
        _ctags_cache[path] = entries
    return _ctags_cache[path]


def gxx_warnings(source, includes, cache=""):
    """The -Wunused-parameter and -Wreturn-type warnings: [(file, line, kind, name)]. The
    source is compiled, not only checked: g++ finds a function's end reachable without a
    return in a pass that -fsyntax-only does not run."""
    args = GXX + ["-c", "-o", "/dev/null", "-Wunused-parameter", "-Wreturn-type"] + ["-I" + i for i in includes]
    args.append(source)
    stored = os.path.join(cache, hashlib.sha1("\0".join(args).encode()).hexdigest() + ".json") if cache else ""
    if stored and os.path.isfile(stored):
        with open(stored) as f:
            return [tuple(w) for w in json.load(f)]
    err = run(args, cwd="/").stderr
    found = []
    for text in err.splitlines():
        m = re.match(r"^(/[^:]+):(\d+):\d+: warning: (.*) \[-W(unused-parameter|return-type)\]$", text)
        if m:
            name = re.search(r"unused parameter '([^']*)'", m.group(3))
            found.append((os.path.realpath(m.group(1)), int(m.group(2)), m.group(4), name.group(1) if name else ""))
    if stored:
        with open(stored, "w") as f:
            json.dump(found, f)
    return found


def cccc_figures(files, work):
    """cccc's DIT and NOC per class name, for the classes it defines once."""
    out = tempfile.mkdtemp(dir=work)
    run(["cccc", "--outdir=" + out, "--lang=c++"] + files)
    figures = {}
    try:
        design = ET.parse(os.path.join(out, "cccc.xml")).getroot().find("oo_design")
    except (ET.ParseError, OSError):
        return figures
    for module in design if design is not None else []:
        name = module.find("name").text
        dit, noc = module.find("depth_of_inheritance_tree"), module.find("number_of_children")
        if dit is not None and noc is not None:
            figures[name] = (int(dit.get("value")), int(noc.get("value")))
    shutil.rmtree(out, ignore_errors=True)
    return figures


# ---- the probe ------------------------------------------------------------------------

def load_tables(probe, aux):
    """Functions (name, class id, start, end formatted lines, id, result type), classes (id -> name), the
    formatted line map (line -> (source line, file number)) and the files by number."""
    out = run([probe, "load", aux, "fun", "qk.055", "lin.formatted", "inc"], cwd="/").stdout
    functions, classes, lines, files = [], {}, {}, {}
    for text in out.splitlines():
        p = text.split("\t")
        if p[0] == "fun":
            functions.append((p[7], int(p[27]), int(p[9]), int(p[12]), int(p[1]), p[8]))
        elif p[0] == "qk.055":
            classes[int(p[1])] = p[5]
        elif p[0] == "lin.formatted":
            lines[int(p[1])] = (int(p[2]), int(p[4]))
        elif p[0] == "inc":
            files[int(p[1])] = os.path.realpath(p[4]) if p[4].startswith("/") else p[4]
    return functions, classes, lines, files


def first_stage_lines(lines, files, text, includes, root):
    """{file: set of source lines} the checker's text holds: the source lines of the
    formatted lines that are not blank (a line the first stage drops stays as a blank
    one), the files as the code base's own (see code_base_copy)."""
    held = defaultdict(set)
    paths = {number: code_base_copy(path, includes, root) for number, path in files.items()}
    for line, (source_line, number) in lines.items():
        if paths.get(number) and line < len(text) and text[line].strip():
            held[paths[number]].add(source_line)
    return held


def source_place(line, lines, files):
    """(file, source line) of a formatted line: the line itself or the nearest before it."""
    for at in range(line, max(line - 50, 0), -1):
        if at in lines:
            source_line, number = lines[at]
            return files.get(number, ""), source_line
    return "", 0


def normalised(name):
    """A function's name as both sides write it: without blanks, and an operator by what
    follows the word (ctags names a literal operator 'operator ""_px', the tables '_px';
    a conversion to a qualified type 'operator String::CharPointerType', the tables by the
    type's last word)."""
    if name.startswith("operator"):
        name = re.sub(r"^operator\s*", "", name)
        name = re.sub(r'^""\s*', "", name)
        name = re.sub(r"^(::)?(\w+::)+(?=\w+$)", "", name.strip())
    return re.sub(r"\s+", "", name)


def is_macro_call(name):
    return re.fullmatch(r"[A-Z0-9_]+", name) is not None


class SourceResult:
    def __init__(self, source):
        self.source = source
        self.result = ""
        self.pass_overs = 0
        self.pass_over_places = []  # (file, line)
        self.expected_functions = []  # (file, line, name, found, dropped by the first stage)
        self.expected_classes = []  # (file, line, name, found, dropped by the first stage)
        self.rules = []  # (rule, file, line, name, confirmed)
        self.figures = []  # (class, ours (dit, noc), cccc's)


def measure(source, probe, prog, root, includes, options, work):
    r = SourceResult(source)
    parsed = run([probe, "parse", "--pass-overs", "--prog", prog, source], cwd="/")
    first = parsed.stdout.split("\n", 1)[0].split("\t")
    r.result = first[1] if len(first) > 2 else "crash"
    m = re.search(r"passed over (\d+)", parsed.stderr)
    r.pass_overs = int(m.group(1)) if m else 0
    r.pass_over_places = re.findall(r"^passed over at (.*):(\d+)$", parsed.stderr, re.M)
    if r.result != "1":
        return r
    aux = first[2]
    functions, classes, lines, files = load_tables(probe, aux)
    function_names = {normalised(f[0]) for f in functions}
    class_names = set(classes.values())
    kept = kept_lines(source, includes, root)
    held = first_stage_lines(lines, files, formatted_text(aux), includes, root)
    for path in sorted(kept):
        for kind, name, line, end, _ in ctags_entries(path):
            if line not in kept[path]:
                continue
            # ctags lists a lambda as a function named __anon...; the model files a
            # lambda's body under the function around it.
            # A missed item none of whose lines the checker's text holds: the first stage
            # dropped it.
            def dropped(found):
                return not found and not any(at in held[path] for at in range(line, end + 1))

            if kind == "function" and not is_macro_call(name) and not name.startswith("__anon"):
                found = normalised(name) in function_names
                r.expected_functions.append((path, line, name, found, dropped(found)))
            elif kind in ("class", "struct") and not name.startswith("__anon"):
                found = name in class_names
                r.expected_classes.append((path, line, name, found, dropped(found)))
    if "rules" in options:
        r.rules = rule_findings(probe, prog, source, includes, functions, lines, files, root, aux, kept, options)
    if "cccc" in options:
        r.figures = class_figures(probe, prog, source, sorted(kept), work)
    return r


def code_base_copy(path, includes, root):
    """The code base's own file for a header the checker found in an installed copy
    (/usr/include/gtest/x.h for .../googletest/include/gtest/x.h, the same text): g++ finds
    the code base's through -I and warns there; "" when there is no such file."""
    if path in code_base_files(root):
        return path
    if not path.startswith("/usr/include/"):
        return ""
    for folder in includes:
        copy = os.path.realpath(os.path.join(folder, path[len("/usr/include/"):]))
        if copy in code_base_files(root) and filecmp.cmp(path, copy, shallow=False):
            return copy
    return ""


def formatted_text(aux):
    """The checker's formatted text, one string a line (line 1 at index 1)."""
    try:
        with open(aux + ".ref", errors="replace") as f:
            return [""] + f.read().split("\n")
    except OSError:
        return [""]


def return_cause(function, text, path="", line=0):
    """The stated cause of a 1020 or 1029 finding g++ does not confirm, or "". g++ checks the
    paths of a template's instantiations only: a result type that is a template parameter
    may be void there (gmock's ACTION bodies), and conditions on template arguments are
    constant in each (std::is_same<T, char>::value), while the rules read the written text.
    A macro's expansion stands on few formatted lines and the records' lines are not exact
    there: the head is looked for in a window around the function."""
    if function is None:
        return ""
    start, end = function[2], function[3]
    window = " ".join(text[max(start - 40, 1):min(end + 40, len(text))])
    result = re.sub(r"\b(static|inline|constexpr|extern|virtual)\b", "", function[5]).strip()
    name = re.escape(function[0])
    if re.fullmatch(r"\w+", result) and re.search(
            r"template\s*<[^{;]*\b(typename|class)\s+%s\b[^{;]*>\s*%s\b[^{;]*\b%s\s*\(" % (
                result, result, name), window):
        return "template result"
    head = " ".join(text[max(start - 3, 1):start + 1])
    if re.search(r"(^|[\s;}])template\s*<", head):
        return "template"
    # A member of a class template that picks its branch by "if constexpr" on the
    # template's arguments: each instantiation keeps one branch.
    body = " ".join(text[start:min(end + 1, len(text))])
    if path and re.search(r"\bif\s+constexpr\b", body) and in_template(path, line):
        return "template"
    return ""


def function_text(path, line):
    """The text of the innermost function ctags finds around a line, comments left out."""
    around = [(end - start, start, end) for kind, _, start, end, _ in ctags_entries(path)
              if kind == "function" and start <= line <= end]
    if not around:
        return None
    _, start, end = min(around)
    try:
        with open(path, errors="replace") as f:
            text = "".join(t for number, t in enumerate(f, 1) if start <= number <= end)
    except OSError:
        return None
    return re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)


def in_template(path, line):
    return any(template and start <= line <= end for _, _, start, end, template in ctags_entries(path))


def cause_1019(path, line, name, unused, kept):
    """One of CAUSES_1019 for a finding of 1019 in one source."""
    if (path, line, name) in unused:
        return "confirmed"
    if line not in kept.get(path, ()):
        return "not compiled"
    text = source_text(path, line, 0)
    if MARKED_UNUSED_BY_MACROS.fullmatch(name) and re.search(r"\b[A-Z][A-Z0-9_]*\s*\(", text) and not re.search(
            r"\b%s\b" % name, text):
        return "macro"
    if re.fullmatch(r"[A-Za-z_]\w*", name) and in_template(path, line):
        text = function_text(path, line)
        if text is not None and len(re.findall(r"\b%s\b" % name, text)) == 1:
            return "template"
    return "false"


def rule_findings(probe, prog, source, includes, functions, lines, files, root, aux, kept, options):
    """The findings of 1019, 1020 and 1029 in the code base's files (g++ warns in no
    system header), each with whether g++ warns there too and its cause: for 1019 one of
    CAUSES_1019, for 1020 and 1029 the stated cause of a difference (return_cause)."""
    cache = options.get("gxx-cache", "")
    warnings = gxx_warnings(source, includes, cache=cache)
    unused = {(f, line, name) for f, line, kind, name in warnings if kind == "unused-parameter"}
    returns = [(f, line) for f, line, kind, name in warnings if kind == "return-type"]
    out = run([probe, "rules", "--prog", prog, "--all-rules", source], cwd="/").stdout
    findings = []
    formatted = None
    for text in out.splitlines():
        # FILE SECTION OWNER LINE SRCFILE SRCLINE RULE SEVERITY FROM TEXT
        p = text.split("\t")
        if len(p) < 10 or p[1] != "function" or p[6] not in ("1019", "1020", "1029"):
            continue
        rule, owner_id, message = p[6], int(p[2]), p[9]
        path, source_line = (os.path.realpath(p[4]) if p[4].startswith("/") else p[4]), int(p[5])
        path = code_base_copy(path, includes, root)
        if not path:
            continue
        if rule == "1019":
            name = message[len("参数"):] if message.startswith("参数") else message
            cause = cause_1019(path, source_line, name, unused, kept)
            findings.append((rule, path, source_line, name, cause == "confirmed", cause))
            continue
        owner = next((f for f in functions if f[4] == owner_id), None)
        end_path, end_line = source_place(owner[3], lines, files) if owner else ("", 0)
        end_path = code_base_copy(end_path, includes, root) if end_path else ""
        name = owner[0] if owner else message
        confirmed = any(f == path and source_line <= at <= (end_line if end_path == path else at)
                        for f, at in returns)
        if formatted is None:
            formatted = formatted_text(aux)
        cause = "" if confirmed else return_cause(owner, formatted, path, source_line)
        findings.append((rule, path, source_line, name, confirmed, cause))
    return findings


def class_figures(probe, prog, source, files, work):
    theirs = cccc_figures(files, work)
    out = run([probe, "metrics", "--prog", prog, "--paths", "1", source], cwd="/").stdout
    ours = defaultdict(list)
    for text in out.splitlines():
        p = text.split("\t")
        if p[0] == "class" and len(p) >= 10:
            ours[p[2]].append((int(p[7]), int(p[6])))  # deepest level (DIT), children (NOC)
    return [(name, values[0], theirs[name]) for name, values in sorted(ours.items())
            if len(values) == 1 and name in theirs]


# ---- the report -----------------------------------------------------------------------

def source_text(path, line, cut=100):
    try:
        with open(path, errors="replace") as f:
            for number, text in enumerate(f, 1):
                if number == line:
                    return text.strip()[:cut] if cut else text
    except OSError:
        pass
    return ""


def percent(part, whole):
    return "%.1f%% (%d of %d)" % (100.0 * part / whole, part, whole) if whole else "- (0 of 0)"


def findings_1019(results):
    """{(file, line, name): cause} of 1019, a finding several sources share counted once."""
    causes = {}
    for r in results:
        for rule, path, line, item, _, cause in r.rules:
            if rule == "1019":
                key = (path, line, item)
                causes[key] = min(causes.get(key, cause), cause, key=CAUSES_1019.index)
    return causes


def report(name, results, options):
    functions = [e for r in results for e in r.expected_functions]
    classes = [e for r in results for e in r.expected_classes]
    print("%s: %d sources, %d parse end to end, %d with constructs passed over (%d in all)" % (
        name, len(results), sum(r.result == "1" for r in results), sum(r.pass_overs > 0 for r in results),
        sum(r.pass_overs for r in results)))
    print("%s: function recall %s" % (name, percent(sum(e[3] for e in functions), len(functions))))
    compared = [e for e in functions if not e[4]]
    print("%s: function recall without the functions the first stage drops (%d; compiler-identifying macros) %s" % (
        name, len(functions) - len(compared), percent(sum(e[3] for e in compared), len(compared))))
    print("%s: class recall %s" % (name, percent(sum(e[3] for e in classes), len(classes))))
    compared = [e for e in classes if not e[4]]
    print("%s: class recall without the classes the first stage drops (%d; compiler-identifying macros) %s" % (
        name, len(classes) - len(compared), percent(sum(e[3] for e in compared), len(compared))))
    if "rules" in options:
        rules = [f for r in results for f in r.rules]
        chosen = [f for f in rules if f[0] in ("1020", "1029")]
        print("%s: 1020/1029 precision against g++ %s" % (name, percent(sum(f[4] for f in chosen), len(chosen))))
        causes = Counter(f[5] for f in chosen if f[5])
        if causes:
            alike = [f for f in chosen if not f[5]]
            print("%s: 1020/1029 precision against g++, like for like (left out: %s) %s" % (
                name, ", ".join("%s %d" % c for c in sorted(causes.items())),
                percent(sum(f[4] for f in alike), len(alike))))
        unused = findings_1019(results)
        causes = Counter(unused.values())
        print("%s: 1019 findings %d (one a file, line and parameter; %d counted per source)" % (
            name, len(unused), sum(f[0] == "1019" for f in rules)))
        print("%s: 1019 %s" % (name, ", ".join("%s %d" % (c, causes[c]) for c in CAUSES_1019)))
        print("%s: 1019 precision against g++ %s" % (name, percent(causes["confirmed"], len(unused))))
        comparable = len(unused) - sum(causes[c] for c in ("template", "macro", "not compiled"))
        print("%s: 1019 precision like for like (the stated causes apart) %s" % (
            name, percent(causes["confirmed"], comparable)))
    if "cccc" in options:
        figures = [f for r in results for f in r.figures]
        print("%s: DIT agrees with cccc %s" % (name, percent(sum(f[1][0] == f[2][0] for f in figures), len(figures))))
        print("%s: NOC agrees with cccc %s" % (name, percent(sum(f[1][1] == f[2][1] for f in figures), len(figures))))
    for r in results:
        if r.result != "1" or r.pass_overs:
            print("PASSED-OVER\t%s\t%s\t%d" % (r.source, r.result, r.pass_overs))
    if "misses" not in options:
        return
    for (path, line, item), cause in sorted(findings_1019(results).items()):
        if cause == "false":
            print("FALSE-1019\t%s:%d\t%s\t%s" % (path, line, item, source_text(path, line)))
        elif cause != "confirmed":
            print("STATED-1019\t%s\t%s:%d\t%s" % (cause, path, line, item))
    for r in results:
        for path, line in r.pass_over_places:
            print("PASS-OVER\t%s\t%s:%s\t%s" % (r.source, path, line, source_text(path, int(line))))
        for path, line, item, found, dropped in r.expected_functions:
            if not found:
                print("%s\t%s\t%s:%d\t%s" % ("MISS-FUN-DROPPED" if dropped else "MISS-FUN", r.source, path, line, item))
        for path, line, item, found, dropped in r.expected_classes:
            if not found:
                print("%s\t%s\t%s:%d\t%s" % ("MISS-CLASS-DROPPED" if dropped else "MISS-CLASS", r.source, path, line,
                                              item))
        for rule, path, line, item, confirmed, cause in r.rules:
            if not confirmed and rule != "1019":
                print("FALSE-%s\t%s\t%s:%d\t%s\t%s" % (rule, r.source, path, line, item, cause))
        for item, ours, theirs in r.figures:
            if ours[0] != theirs[0]:
                print("DIFF-DIT\t%s\t%s\t%d\t%d" % (r.source, item, ours[0], theirs[0]))
            if ours[1] != theirs[1]:
                print("DIFF-NOC\t%s\t%s\t%d\t%d" % (r.source, item, ours[1], theirs[1]))


def parse_arguments(argv, cache_option):
    """PROBE [--jobs N] [--only REGEX] [--CACHE_OPTION DIR] [--FLAG...] [CODE_BASE...]: the
    probe, the options (each flag True, the cache folder made), the code bases (both by
    default), the parallel jobs and the filter of the sources' paths."""
    probe = os.path.realpath(argv[1])
    options, sets, jobs, only = {}, [], 3, ""
    args = argv[2:]
    while args:
        a = args.pop(0)
        if a == "--jobs" and args:
            jobs = int(args.pop(0))
        elif a == "--only" and args:
            only = args.pop(0)
        elif a == "--" + cache_option and args:
            options[cache_option] = os.path.realpath(args.pop(0))
            os.makedirs(options[cache_option], exist_ok=True)
        elif a.startswith("--"):
            options[a[2:]] = True
        else:
            sets.append(a)
    return probe, options, sets or ["googletest", "juce"], jobs, only


def installed_code_bases(names, only):
    """(name, root, sources matching only, include folders) of each code base installed."""
    for name in names:
        base = code_base(name)
        if base is None:
            print("%s: skipped (sources not installed)" % name)
            continue
        root, sources, includes = base
        yield name, root, [s for s in sources if re.search(only, s)], includes


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    probe, options, names, jobs, only = parse_arguments(argv, "gxx-cache")
    for name, root, sources, includes in installed_code_bases(names, only):
        work = tempfile.mkdtemp()
        try:
            prog = program_folder(probe, work, includes)
            folders = ProgramFolders(prog)
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                results = list(pool.map(lambda s: measure(s, probe, folders.mine(), root, includes, options, work),
                                        sources))
            report(name, results, options)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
