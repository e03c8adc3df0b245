"""What one object file defines and refers to, as `nm -S` and `objdump -r` print it: the
reader the project-check comparisons (C and C++) share."""
import re

from binutils_projects import run

# "ADDRESS [SIZE] KIND NAME", or "KIND NAME" for an undefined symbol; a demangled NAME may
# hold spaces ("f(int, char)").
NM_LINE = re.compile(r"^\s*(?:[0-9a-f]{8,16}\s+)?(?:([0-9a-f]{8,16})\s+)?([A-Za-z?-])\s+(.+)$")
RELOCATION = re.compile(r"^[0-9a-f]+\s+\S+\s+([^\s+-]+)")
SECTION = re.compile(r"^RELOCATION RECORDS FOR \[(.*)\]:")


def nm_symbols(obj, demangled=False):
    """(kind, name, size) for each symbol of the object in nm's order; size is None where
    nm prints none (undefined symbols)."""
    out = []
    for line in run(["nm", "-S", *(["-C"] if demangled else []), obj]).stdout.splitlines():
        m = NM_LINE.match(line)
        if m:
            out.append((m.group(2), m.group(3), int(m.group(1), 16) if m.group(1) else None))
    return out


def relocations(obj):
    """(section, symbol) for each relocation of the object."""
    out, section = [], ""
    for line in run(["objdump", "-r", obj]).stdout.splitlines():
        header = SECTION.match(line)
        if header:
            section = header.group(1)
            continue
        m = RELOCATION.match(line)
        if m:
            out.append((section, m.group(1)))
    return out


STATIC_INITIALISERS = ("_Z41__static_initialization_and_destruction", "_GLOBAL__sub_I_")
FUNCTION_START = re.compile(r"^[0-9a-f]+ <(.*)>:$")
CODE_RELOCATION = re.compile(r"^\s+[0-9a-f]+: R_\S+\s+([^\s+-]+)")


def relocation_sites(obj):
    """Each symbol an object's code refers to, with the functions whose code holds the
    relocation, as `objdump -dr` places each."""
    functions, current = {}, ""
    for line in run(["objdump", "-dr", obj]).stdout.splitlines():
        start = FUNCTION_START.match(line)
        if start:
            current = start.group(1)
            continue
        m = CODE_RELOCATION.match(line)
        if m:
            functions.setdefault(m.group(1), set()).add(current)
    return functions


def initialiser_only_references(obj):
    """The symbols a C++ object refers to from its static initialisation code alone (the
    initialisers of namespace-scope variables), as `objdump -dr` places each relocation."""
    functions = relocation_sites(obj)
    return {symbol for symbol, where in functions.items() if all(f.startswith(STATIC_INITIALISERS) for f in where)}


INSTRUCTION = re.compile(r"^\s+[0-9a-f]+:\t(?:[0-9a-f]{2} )+\s*\t(\S+)\s+(.*?)(?:\s+#.*)?$")


def initialiser_stores(obj):
    """The variables a C++ object refers to only to store their own initial value: every
    reference stands in its static initialisation code and is the destination of a move
    ("mov %al,0x0(%rip)" after a call that computed the value). That is the variable's
    dynamic initialisation, no use of it."""
    where, stores, current, last = {}, {}, "", ("", "")
    for line in run(["objdump", "-dr", obj]).stdout.splitlines():
        start = FUNCTION_START.match(line)
        if start:
            current = start.group(1)
            continue
        instruction = INSTRUCTION.match(line)
        if instruction:
            last = (instruction.group(1), instruction.group(2))
            continue
        m = CODE_RELOCATION.match(line)
        if m:
            symbol = m.group(1)
            where.setdefault(symbol, set()).add(current)
            mnemonic, operands = last
            store = mnemonic.startswith("mov") and operands.rsplit(",", 1)[-1].endswith("(%rip)")
            stores[symbol] = stores.get(symbol, True) and store
    return {symbol for symbol, functions in where.items()
            if stores[symbol] and all(f.startswith(STATIC_INITIALISERS) for f in functions)}


def weak_only_references(obj):
    """The symbols a C++ object refers to only from code it defines weakly (inline functions
    and template instances, nm's W): uses g++ made by instantiating a header's template."""
    weak = {name for kind, name, _ in nm_symbols(obj) if kind in "Ww"}
    functions = relocation_sites(obj)
    return {symbol for symbol, where in functions.items() if where and where <= weak}
