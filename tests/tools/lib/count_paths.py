#!/usr/bin/env python3
"""Counts the paths of each function's flow graph as `probe flow` prints it, written apart
from pathwork's enumeration so that the two can be compared.

A path runs from the function's body start line to an end node (a line without successors)
under the walk rules of the path enumeration:
  - a successor not on the current path is entered;
  - a successor on the path (a back edge) is entered once more as "re-entered", unless the
    node itself was re-entered;
  - a re-entered node with more than one successor never takes its first one;
  - before each successor the paths found so far must number at most the limit, so at
    most limit + 1 paths are counted.
A successor from which no end node can be reached adds no path and is not entered; a
function whose walk takes more than the step budget is printed as uncounted.

usage: count_paths.py [--limit N] [--budget STEPS] < probe-flow-output
prints per function: FUNSEQ<TAB>COUNT (or FUNSEQ<TAB>uncounted)
"""
import argparse
import sys
from collections import defaultdict


def read_graphs(stream):
    """Function id -> (body start line, successor lists by line, in printed order)."""
    graphs = {}
    for raw in stream:
        fields = raw.rstrip("\n").split("\t")
        if fields[0] == "fun" and len(fields) >= 6:
            graphs[int(fields[1])] = (int(fields[4]), defaultdict(list))
        elif fields[0] == "edge" and len(fields) >= 4:
            graphs[int(fields[1])][1][int(fields[2])].append(int(fields[3]))
    return graphs


def lines_reaching_an_end(successors, start):
    """The lines from which some line without successors can be reached."""
    lines = {start}
    for source, targets in successors.items():
        lines.add(source)
        lines.update(targets)
    predecessors = defaultdict(set)
    for source, targets in successors.items():
        for target in targets:
            predecessors[target].add(source)
    reaching = {line for line in lines if not successors.get(line)}
    pending = list(reaching)
    while pending:
        line = pending.pop()
        for before in predecessors[line]:
            if before not in reaching:
                reaching.add(before)
                pending.append(before)
    return reaching


def count_paths(start, successors, limit, budget):
    """The number of paths (at most limit + 1), or None past the step budget."""
    live = lines_reaching_an_end(successors, start)
    if start not in live:
        return 0
    on_path = defaultdict(int)
    found = 0
    steps = 0
    # A frame: line, re-entered, the successors still to try (as a reversed list).
    stack = []

    def enter(line, reentered):
        nonlocal found
        on_path[line] += 1
        targets = successors.get(line, [])
        if not targets:
            found += 1
            on_path[line] -= 1
            return
        if reentered and len(targets) > 1:
            rest = [(target, False) for target in targets[1:]]
        else:
            rest = [(target, None) for target in targets]
        stack.append([line, reentered, rest, 0])

    enter(start, False)
    while stack:
        steps += 1
        if steps > budget:
            return None
        frame = stack[-1]
        line, reentered, rest, index = frame
        entered = False
        while index < len(rest) and not entered:
            if found > limit:
                index = len(rest)
                break
            target, only_fresh = rest[index]
            index += 1
            if target not in live:
                continue
            if on_path[target] == 0:
                frame[3] = index
                enter(target, False)
                entered = True
            elif only_fresh is None and not reentered:
                frame[3] = index
                enter(target, True)
                entered = True
        if not entered:
            stack.pop()
            on_path[line] -= 1
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--limit", type=int, default=3000)
    parser.add_argument("--budget", type=int, default=20000000)
    options = parser.parse_args()
    for function, (start, successors) in sorted(read_graphs(sys.stdin).items()):
        count = count_paths(start, successors, options.limit, options.budget)
        print(f"{function}\t{'uncounted' if count is None else count}")


if __name__ == "__main__":
    main()
