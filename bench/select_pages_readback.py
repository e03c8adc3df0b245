#!/usr/bin/env python3
"""Reads the code and metric pages of every function click back against the probe.

bench/select_pages_realcode.sh hands it what the program printed for its clicks (the pages
of every file item and every analysable item below it, through the program's own selection)
and per file the tree's path:
  - the code page of a function must hold, under a header naming the file, the lines of the
    source file from the function's declaration line to its end line as the line map gives
    them (`probe metrics`' fun line, `probe load`'s lin.formatted and qk.295), each as the
    file itself has it, and the head among them (to the line the body starts on) must name
    the function;
  - every value the metric page's function text shows must equal `probe metrics`' value of
    that code for the function (the labels and codes of model/records/metric_table.inc).
Prints each difference and one summary line; exits 1 when something differs. With --counts
the summary is one tab-separated line instead, for a script to add up:
  counts FUNCTIONS CODE_DIFFER LINES_COMPARED VALUES_COMPARED VALUES_DIFFER METRIC_DIFFER HEADS_CHECKED
ROOT is the folder project's root, or "" for a single-file project.
  select_pages_readback.py [--counts] PROBE PROG ROOT GUI_OUT PATHS
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
lines_compared = 0  # the numbered lines of every code page compared
heads_checked = 0  # the code pages whose head was looked for the function's name


def metric_labels():
    """label -> (code, is_float) of the metrics the function text shows."""
    labels = {}
    pattern = re.compile(r'^KELVO_METRIC\((\d+),\s*\d+,\s*\w+,\s*(\w+),\s*"([^"]*)"\)')
    with open(os.path.join(HERE, '..', 'model', 'records', 'metric_table.inc'), encoding='utf-8') as table:
        for line in table:
            match = pattern.match(line)
            if match and match.group(3):
                labels[match.group(3)] = (int(match.group(1)), match.group(2) == 'float')
    return labels


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == '\\' and i + 1 < len(text):
            out.append({'\\': '\\', 't': '\t', 'n': '\n', 'r': '\r'}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return ''.join(out)


def clicks_of(gui_out):
    """(file id, id) -> {page: [lines]} from the program's output."""
    pages, key, page = {}, None, None
    with open(gui_out, encoding='utf-8', errors='surrogateescape') as out:
        for raw in out:
            fields = raw.rstrip('\n').split('\t')
            if fields[0] == 'select':
                key, page = (int(fields[1]), int(fields[2])), None
                pages[key] = {}
            elif fields[0] == 'page':
                page = fields[1]
                pages[key][page] = []
            elif fields[0] == 'text' and page is not None:
                pages[key][page].append(unescape(raw.rstrip('\n')[5:]))
    return pages


def probe_lines(command):
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    return [line.split('\t') for line in run.stdout.decode('utf-8', 'surrogateescape').splitlines()]


def source_lines(path, cache={}):
    if path not in cache:
        try:
            with open(path, 'rb') as source:
                data = source.read().decode('utf-8', 'surrogateescape')
        except OSError:
            cache[path] = None
            return None
        lines = data.split('\n')
        if lines and lines[-1] == '':
            lines.pop()
        cache[path] = [line[:-1] if line.endswith('\r') else line for line in lines]
    return cache[path]


class FileFacts:
    """What the probe says about one file: each function's lines and metric values."""

    def __init__(self, probe, prog, root, path):
        self.root = root
        self.functions, self.heads, self.values, aux = {}, {}, {}, None
        # No root for a single-file project: its data set lies in the program folder itself.
        rooted = ['--root', root] if root else []
        for fields in probe_lines([probe, 'metrics', '--prog', prog] + rooted + [path]):
            if fields[0] == 'aux':
                aux = fields[1]
            elif fields[0] == 'fun':
                self.functions[int(fields[1])] = (int(fields[3]), int(fields[5]))
                self.heads[int(fields[1])] = (fields[2], int(fields[4]))
            elif fields[0] == 'met':
                self.values[(int(fields[1]), int(fields[2]))] = fields[3]
        self.formatted, self.paths = {}, {}
        if aux:
            for fields in probe_lines([probe, 'load', aux, 'lin.formatted', 'qk.295']):
                if fields[0] == 'lin.formatted':  # analysed line: source line, analysed line, file
                    self.formatted[int(fields[1])] = (int(fields[4]), int(fields[2]))
                elif fields[0] == 'qk.295':
                    self.paths[int(fields[1])] = unescape(fields[2])
        self.path = path
        self.aux = aux

    def source_of(self, line):
        """(path, source line) of an analysed line; the file itself for a line the map lacks."""
        mapped = self.formatted.get(line)
        if mapped is None:
            return self.path, line
        name = self.paths.get(mapped[0], self.path)
        if not name.startswith('/') and not name.startswith('.') and ':' not in name and name:
            name = os.path.join(self.root, name)
        return name, mapped[1]


def check_code(facts, function, lines):
    """The differences of one function's code page."""
    if function not in facts.functions:
        return ['no fun line'] if lines else []
    decl, end = facts.functions[function]
    path, first = facts.source_of(decl)
    _, last = facts.source_of(end)
    if len(lines) < 2 or ('《' + path + '》') not in lines[0]:
        return ['header %r, expected the file %s' % (lines[0] if lines else '', path)]
    numbered = lines[2:]
    expected = source_lines(path)
    if expected is None:
        return ['cannot read %s' % path]
    want = ['%d %s' % (n, expected[n - 1]) for n in range(first, min(last, len(expected)) + 1)]
    global lines_compared
    lines_compared += len(want)
    if numbered != want:
        for at, (got, line) in enumerate(zip(numbered, want)):
            if got != line:
                return ['line %d: %r, the file has %r' % (at + 1, got, line)]
        return ['%d numbered lines, the file gives %d (%d..%d)' % (len(numbered), len(want), first, last)]
    return check_head(facts, function)


def head_word(name):
    """The word a function's head must show: the last word of its name, template arguments
    left out ("~Impl" Impl, "ns::Matcher<T>" Matcher); None for a name without one ("()")."""
    words = [word for word in re.findall(r'[A-Za-z_]\w*', re.sub(r'<[^<>]*>', '', name)) if word != 'operator']
    return words[-1] if words else None


def check_head(facts, function):
    """The function's head in the analysed text (its declaration line to the line its body
    starts on, macros expanded) must name it: a page that agrees with the line map shows
    another function's lines when the function records are out of step with that text."""
    global heads_checked
    name, start = facts.heads[function]
    decl, _ = facts.functions[function]
    word = head_word(name)
    analysed = source_lines(facts.aux + '.ref') if facts.aux else None
    if word is None or analysed is None or not 1 <= decl <= start <= len(analysed):
        return []
    heads_checked += 1
    if re.search(r'(?<![\w])' + re.escape(word) + r'(?![\w])', ' '.join(analysed[decl - 1:start])):
        return []
    return ['the head (analysed lines %d..%d) does not name %s' % (decl, start, name)]


def check_metrics(facts, function, lines, labels, shown, unshown):
    """(values compared, differences) of one function's metric page."""
    text = '\n'.join(lines)
    compared, differences = 0, []
    if not text.strip():
        written = any(key[0] == function for key in facts.values)
        return 0, ['an empty page, probe metrics has values'] if written else []
    for label, (code, _) in labels.items():
        match = re.search(r'(?:^|(?<=\s))' + re.escape(label) + r'(-?\d+(?:\.\d+)?)', text)
        if not match:
            unshown.add(label)
            continue
        shown.add(label)
        compared += 1
        written = facts.values.get((function, code))
        if written is None or abs(float(written) - float(match.group(1))) > 1e-6:
            differences.append('%s shows %s, probe metrics %s' % (label, match.group(1), written))
    return compared, differences


def main():
    arguments = sys.argv[1:]
    counts = arguments[:1] == ['--counts']
    if counts:
        arguments = arguments[1:]
    if len(arguments) != 5:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    probe, prog, root, gui_out, paths_file = arguments
    labels = metric_labels()
    paths = {}
    with open(paths_file, encoding='utf-8') as listing:
        for line in listing:
            file_id, path = line.rstrip('\n').split('\t', 1)
            paths[int(file_id)] = path
    clicks = clicks_of(gui_out)
    functions = code_differ = values = value_differ = metric_differ = 0
    facts_of = {}
    shown, unshown = set(), set()
    for (file_id, node), pages in sorted(clicks.items()):
        if not 1 <= node <= 9999 or file_id not in paths:
            continue
        if file_id not in facts_of:
            facts_of[file_id] = FileFacts(probe, prog, root, paths[file_id])
        facts = facts_of[file_id]
        functions += 1
        code = check_code(facts, node, pages.get('code', []))
        if code:
            code_differ += 1
            print('DIFFER code %s %d: %s' % (paths[file_id], node, code[0]))
        compared, differences = check_metrics(facts, node, pages.get('metric', []), labels, shown, unshown)
        values += compared
        value_differ += len(differences)
        if differences:
            metric_differ += 1
            print('DIFFER metric %s %d: %s' % (paths[file_id], node, '; '.join(differences[:3])))
    if counts:
        print('counts\t%d\t%d\t%d\t%d\t%d\t%d\t%d' % (functions, code_differ, lines_compared, values, value_differ,
                                                      metric_differ, heads_checked))
    else:
        print('read back: %d functions; code pages %d differ (%d lines compared, %d heads named); metric values %d'
              ' compared, %d differ (%d functions)' % (functions, code_differ, lines_compared, heads_checked, values,
                                                       value_differ, metric_differ))
    # A label the metric table has and the function text never shows (the text shows some
    # codes only); one it shows for some functions only is a difference.
    if unshown:
        print('labels not on the page: %s' % ' '.join(sorted(unshown - shown)))
    partly = unshown & shown
    if partly:
        print('DIFFER labels on some pages only: %s' % ' '.join(sorted(partly)))
    return 1 if code_differ or value_differ or partly else 0


if __name__ == '__main__':
    sys.exit(main())
