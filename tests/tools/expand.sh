#!/usr/bin/env bash
# probe expand: macros defined on the command line, a text expanded with them; bad usage.
set -euo pipefail
probe="$1"
fail=0
check() {
  local expected="$1"; shift
  local got
  got="$("$probe" expand "$@")"
  if [ "$got" != "$expected" ]; then
    echo "expand $*: expected [$expected], got [$got]"
    fail=1
  fi
}
check '((a + 1)*(a + 1))+ 5' --define 'SQ(x)=((x)*(x))' --define X=5 'SQ(a+1) + X'
check 'f(1,2,3)' --define 'V(a,...)=f(a,__VA_ARGS__)' 'V(1,2,3)'
check 'V(1)' --define 'V(a,...)=f(a,__VA_ARGS__)' 'V(1)'
check '"abc"' --define 'S(x)=#x' 'S(abc)'
check 'xy' --define 'C(a,b)=a##b' 'C(x,y)'
check 'int a = ;' --define E 'int a = E;'
check 'A' --define 'A=A' 'A'
check '#if defined(X) && 2' --define X=1 --define Y=2 '#if defined(X) && Y'
check '1' '__LINE__'
# Nested uses expand as C does; a use met again while its own replacement is rescanned stays.
check '((((2)*(2)))*(((2)*(2))))' --define 'SQ(x)=((x)*(x))' 'SQ(SQ(2))'
check '42' --define 'ID(x)=x' 'ID(ID(42))'
check '1+2+3' --define 'F(a,b)=a+b' 'F(F(1,2),3)'
check '1+f(1)' --define 'f(x)=x+f(x)' 'f(1)'
set +e
"$probe" expand > /dev/null 2>&1; usage=$?
"$probe" expand --define > /dev/null 2>&1; usage2=$?
set -e
[ "$usage" -eq 2 ] && [ "$usage2" -eq 2 ] || { echo "expand: usage errors gave $usage and $usage2"; fail=1; }
[ "$fail" -eq 0 ] && echo "expand: ok"
exit "$fail"
