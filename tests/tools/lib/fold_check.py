"""Checks the lines of `probe ulti AUXBASE --conditions` read from standard input.

With an empty ultimate value table nothing is substituted, so:
  - the result holds no name that the condition does not hold;
  - a condition of constants only (numbers and character literals, no name, no string,
    no cast) folds to the value that an evaluation of the fold table gives here, written
    with "%f"; each binary operator's result is rounded to six decimals, as the walk
    writes it before the next operator reads it.
Prints the counts; exits 1 on the first failures (up to 10 listed)."""
import math
import re
import sys

NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
NUMBER = re.compile(r"(0[xX][0-9A-Fa-f]+|[0-9]+\.?[0-9]*(?:[eE][+-]?[0-9]+)?|\.[0-9]+(?:[eE][+-]?[0-9]+)?)[uUlLfF]*")
CHAR = re.compile(r"'(\\.|[^'\\])+'")
STRING = re.compile(r'"(\\.|[^"\\])*"')


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def names(text):
    text = STRING.sub(" ", CHAR.sub(" ", text))
    text = NUMBER.sub(" ", text)
    return set(NAME.findall(text))


def int32(value):
    if math.isnan(value) or value >= 2147483648.0 or value <= -2147483649.0:
        return -2147483648
    return int(value)


def wrap32(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def rounded(value):
    return float("%f" % value)


def literal(token):
    if token.startswith("'"):
        body = token[1:-1]
        escapes = {"n": 10, "t": 9, "r": 13, "0": 0, "\\": 92, "'": 39, '"': 34, "a": 7, "b": 8, "f": 12, "v": 11}
        if body.startswith("\\"):
            if body[1] in "xX":
                value = int(body[2:], 16)
            elif body[1].isdigit():
                value = int(body[1:], 8)
            else:
                value = escapes[body[1]]
        elif len(body) == 1:
            value = ord(body)
        else:
            raise ValueError("multi-character literal")
        return float(value - 256 if value >= 128 else value)
    core = token.rstrip("uUlLfF")
    if core.lower().startswith("0x"):
        return float(int(core, 16))
    if re.fullmatch(r"0[0-7]+", core):
        return float(int(core, 8))
    return float(core)


def tokenize(text):
    tokens, i = [], 0
    ops = ["<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "+", "-", "*", "/", "%", "<", ">", "&", "^", "|",
           "!", "~", "(", ")", "?", ":"]
    while i < len(text):
        if text[i].isspace():
            i += 1
            continue
        m = CHAR.match(text, i) or NUMBER.match(text, i)
        if m:
            tokens.append(("num", literal(m.group(0))))
            i = m.end()
            continue
        for op in ops:
            if text.startswith(op, i):
                tokens.append(("op", op))
                i += len(op)
                break
        else:
            raise ValueError("unsupported character %r" % text[i])
    return tokens


BINARY = [["||"], ["&&"], ["|"], ["^"], ["&"], ["==", "!="], ["<", ">", "<=", ">="], ["<<", ">>"], ["+", "-"],
          ["*", "/", "%"]]


class Unfolded(Exception):
    pass


def fold(op, l, r):
    if op == "/":
        if r == 0:
            raise Unfolded()
        return l / r
    if op == "*":
        return l * r
    if op == "+":
        return l + r
    if op == "-":
        return l - r
    if op in ("<", ">", "<=", ">=", "==", "!="):
        return float({"<": l < r, ">": l > r, "<=": l <= r, ">=": l >= r, "==": l == r, "!=": l != r}[op])
    if op == "&&":
        return float(l != 0 and r != 0)
    if op == "||":
        return float(l != 0 or r != 0)
    li, ri = int32(l), int32(r)
    if op == "%":
        if ri == 0:
            raise Unfolded()
        if ri == -1:
            return 0.0
        return float(int(math.fmod(li, ri)))
    shift = ri % 32
    if op == "<<":
        return float(wrap32(li << shift))
    if op == ">>":
        return float(li >> shift)
    return float({"&": li & ri, "^": li ^ ri, "|": li | ri}[op])


class Evaluator:
    def __init__(self, tokens):
        self.tokens, self.at = tokens, 0

    def peek(self):
        return self.tokens[self.at] if self.at < len(self.tokens) else (None, None)

    def take(self):
        token = self.peek()
        self.at += 1
        return token

    def conditional(self):
        condition = self.binary(0)
        if self.peek() == ("op", "?"):
            self.take()
            first = self.conditional()
            if self.take() != ("op", ":"):
                raise ValueError("conditional")
            second = self.conditional()
            return first if condition != 0 else second
        return condition

    def binary(self, level):
        if level == len(BINARY):
            return self.unary()
        left = self.binary(level + 1)
        while self.peek()[0] == "op" and self.peek()[1] in BINARY[level]:
            op = self.take()[1]
            right = self.binary(level + 1)
            left = rounded(fold(op, left, right))
        return left

    def unary(self):
        kind, value = self.take()
        if kind == "num":
            return value
        if value == "(":
            inner = self.conditional()
            if self.take() != ("op", ")"):
                raise ValueError("parenthesis")
            return inner
        if value in ("-", "+", "!"):
            operand = self.unary()
            return {"-": -operand, "+": operand, "!": float(operand == 0)}[value]
        raise ValueError("unsupported operator %r" % value)


def expected_text(condition):
    evaluator = Evaluator(tokenize(condition))
    value = evaluator.conditional()
    if evaluator.at != len(evaluator.tokens):
        raise ValueError("trailing tokens")
    return "%f" % value


def main():
    counts = {"conditions": 0, "constant": 0, "checked": 0}
    failures = []
    for line in sys.stdin:
        fields = line.rstrip("\n").split("\t")
        if len(fields) != 6 or fields[0] != "cond":
            continue
        condition, result, computed = unescape(fields[3]), unescape(fields[4]), fields[5]
        counts["conditions"] += 1
        extra = names(result) - names(condition)
        if extra:
            failures.append("%s line %s: %r gives %r with the new names %s" % (fields[1], fields[2], condition, result,
                                                                             sorted(extra)))
        if names(condition) or STRING.search(condition) or not condition.strip():
            continue
        counts["constant"] += 1
        try:
            want = expected_text(condition)
        except Unfolded:
            if computed != "0":
                failures.append("%r: a zero divisor folded to %r" % (condition, result))
            counts["checked"] += 1
            continue
        except (ValueError, KeyError, OverflowError, ZeroDivisionError):
            continue
        counts["checked"] += 1
        if computed != "1" or result != want:
            failures.append("%r: %r computed %s, the fold table gives %r" % (condition, result, computed, want))
    print("conditions %(conditions)d constant %(constant)d checked %(checked)d" % counts)
    for failure in failures[:10]:
        print("  " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
