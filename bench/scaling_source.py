#!/usr/bin/env python3
"""Writes one generated source of a given size for bench/scaling.sh.

usage: scaling_source.py SHAPE N PATH

SHAPE is one of
  plain   N functions `int fI(int a)` of 8 lines, each an if and two returns (C)
  calls   N functions that call the one before and read and write shared globals (C)
  class   a class of N methods, declared in the class and defined after it (C++)
  stmts   one function of N statements (C)
  switch  one function of a switch with N cases (C)
  ifs     one function of N sequential ifs (C)
  files   N one-function files in the folder PATH (a project)
"""
import os
import sys

GLOBALS = 64


def plain(n):
    for i in range(n):
        yield f"int f{i}(int a)\n{{\n    if (a > {i})\n    {{\n        return a - 1;\n    }}\n    return a + 1;\n}}\n"


def calls(n):
    for g in range(GLOBALS):
        yield f"int g{g} = {g};\n"
    yield "int f0(int a)\n{\n    return a + g0;\n}\n"
    for i in range(1, n):
        g = i % GLOBALS
        yield (f"int f{i}(int a)\n{{\n    g{g} = g{g} + a;\n    if (a > {i})\n    {{\n"
               f"        return f{i - 1}(a - 1);\n    }}\n    return a + g{(i * 7) % GLOBALS};\n}}\n")


def klass(n):
    yield "class Many\n{\npublic:\n    Many() : value(0) {}\n"
    for i in range(n):
        yield f"    int m{i}(int a);\n"
    yield "private:\n    int value;\n};\n"
    for i in range(n):
        yield (f"int Many::m{i}(int a)\n{{\n    if (a > {i})\n    {{\n        return value - a;\n    }}\n"
               f"    return value + a;\n}}\n")


def one_function(body_lines):
    yield "int big(int a)\n{\n    int b = 0;\n"
    yield from body_lines
    yield "    return b;\n}\n"


def stmts(n):
    return one_function(f"    b = b + a * {i % 97};\n" for i in range(n))


def switch(n):
    def body():
        yield "    switch (a)\n    {\n"
        for i in range(n):
            yield f"    case {i}:\n        b = {i};\n        break;\n"
        yield "    default:\n        b = -1;\n        break;\n    }\n"
    return one_function(body())


def ifs(n):
    return one_function(f"    if (a > {i})\n    {{\n        b = b + {i % 97};\n    }}\n" for i in range(n))


def files(n, folder):
    os.makedirs(folder, exist_ok=True)
    for i in range(n):
        with open(os.path.join(folder, f"u{i}.c"), "w") as out:
            out.write(f"int f{i}(int a)\n{{\n    if (a > {i})\n    {{\n        return a - 1;\n    }}\n    return a + 1;\n}}\n")


SHAPES = {"plain": plain, "calls": calls, "class": klass, "stmts": stmts, "switch": switch, "ifs": ifs}


def main():
    if len(sys.argv) != 4 or (sys.argv[1] not in SHAPES and sys.argv[1] != "files"):
        sys.exit(__doc__)
    shape, count, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    if shape == "files":
        files(count, path)
        return
    with open(path, "w") as out:
        out.writelines(SHAPES[shape](count))


if __name__ == "__main__":
    main()
