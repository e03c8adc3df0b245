#!/usr/bin/env bash
# probe expr: tree, printed text and value of one expression, as a user runs it.
# Usage: expr.sh PROBE_EXE FIXTURES_DIR
set -u
probe="$1"
failures=0

check() {  # check EXPECTED ARGS...
    local expected="$1"
    shift
    local actual
    actual="$("$probe" expr "$@" 2>&1)"
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: probe expr $*"
        echo "  expected: $(printf '%s' "$expected" | tr '\n' '|')"
        echo "  actual:   $(printf '%s' "$actual" | tr '\n' '|')"
        failures=$((failures + 1))
    fi
}

check $'tree: (35 = (100 a) (18 + (100 b) (16 * (100 c) (100 d))))\ntext: a=b+c*d\nvalue: 0' 'a = b + c * d'
check $'tree: (16 * (2 () _ (18 + (100 a) (100 b))) (100 c))\ntext: (a+b)*c\nvalue: 0' '(a + b) * c'
check $'tree: (0 fun (100 f) (2 () _ (46 , (100 a) (100 b))))\ntext: f(a,b)\nvalue: 654321' 'f(a, b)'
check $'tree: (33 ? (100 c) (34 "" (100 a) (100 b)))\ntext: c?a:b\nvalue: 0' 'c ? a : b'
check $'tree: (20 << (100 1) (100 33))\ntext: 1<<33\nvalue: 2' --c '1 << 33'
check $'tree: (100 \'\\n\')\ntext: \'\\n\'\nvalue: 10' "'\\n'"
check $'tree: (100 0x10)\ntext: 0x10\nvalue: 16' '0x10'
check $'tree: (104 << (104 << (100 cout) (100 a)) (100 b))\ntext: \nvalue: 0' --cpp 'cout << a << b'
check $'tree: (104 << (100 cout) (20 << (100 a) (100 b)))\ntext: \nvalue: 0' --c 'cout << a << b'
check $'tree: none\ntext: \nvalue: none' 'c ? x'
check $'tree: none\ntext: \nvalue: none' '{a;b}'
check $'tree: none\ntext: \nvalue: none' 'f(a'

deep="$(printf '(%.0s' $(seq 1 50000))x$(printf ')%.0s' $(seq 1 50000))"
check $'tree: none\ntext: \nvalue: none' "$deep"

"$probe" expr >/dev/null 2>&1
[ $? -eq 2 ] || { echo "FAIL: no text must be a usage error"; failures=$((failures + 1)); }
"$probe" expr --java x >/dev/null 2>&1
[ $? -eq 2 ] || { echo "FAIL: an unknown option must be a usage error"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ]
