# Shared by the real-code checks that run over the C++ corpus: source it, then call
# cxx_corpus_parse. The corpus is googletest's sources (Debian googletest, /usr/src/googletest)
# and JUCE's module sources (Debian juce-modules-source, /usr/share/juce/modules); whatever
# of it is installed is used.

# cxx_corpus_parse PROBE PROG OUT: parses every corpus file with `probe parse` into the
# program folder PROG and appends the probe's result lines (SOURCE<TAB>RESULT<TAB>AUXBASE) to
# OUT. googletest's files see its include folders, a JUCE module's file its module folder
# and the modules folder; both then the C and C++ compiler's own folders. JUCE's module
# files are its modules' top-level sources; with KELVO_CXX_ALL=1 every source below them,
# each parsed on its own.
cxx_corpus_parse() {
  local probe="$1" prog="$2" out="$3" system_folders juce=/usr/share/juce/modules
  system_folders="$(cxx_system_folders)"
  gtest_corpus_parse "$probe" "$prog" "$out"
  if [ -d "$juce" ]; then
    local module
    for module in $(LC_ALL=C ls "$juce"); do
      local files=()
      local depth=(-maxdepth 1)
      [ "${KELVO_CXX_ALL:-0}" = 1 ] && depth=()
      mapfile -t files < <(find "$juce/$module" "${depth[@]}" -name '*.cpp' | LC_ALL=C sort)
      [ "${#files[@]}" -gt 0 ] || continue
      include="$juce/$module:$juce:$system_folders" "$probe" parse --prog "$prog" "${files[@]}" >> "$out" 2> /dev/null || true
    done
  fi
}

# gtest_corpus_parse PROBE PROG OUT [LIBRARY]: the googletest part of cxx_corpus_parse alone;
# with LIBRARY=library only the library's own sources (src/, without the gtest-all.cc and
# gmock-all.cc that include all of them again), not its tests and samples.
gtest_corpus_parse() {
  local probe="$1" prog="$2" out="$3" gtest=/usr/src/googletest
  [ -d "$gtest" ] || return 0
  local files=()
  if [ "${4:-}" = library ]; then
    mapfile -t files < <(find "$gtest"/*/src -name '*.cc' ! -name '*-all.cc' | LC_ALL=C sort)
  else
    mapfile -t files < <(find "$gtest" -name '*.cc' | LC_ALL=C sort)
  fi
  include="$gtest/googletest/include:$gtest/googletest:$gtest/googlemock/include:$gtest/googlemock:$(cxx_system_folders)" \
    "$probe" parse --prog "$prog" "${files[@]}" >> "$out" 2> /dev/null || true
}

# The C and C++ compiler's own include folders, colon-separated; empty without g++.
cxx_system_folders() {
  command -v g++ > /dev/null || return 0
  echo | g++ -x c++ -E -Wp,-v - 2>&1 > /dev/null | sed -n 's/^ \(\/.*\)/\1/p' | paste -sd: -
}
