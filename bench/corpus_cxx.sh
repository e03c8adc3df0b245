#!/usr/bin/env bash
# Fetches a body of real C++ text for the reformatter runs: the C++ sources of binutils
# (gold, gprofng) from Debian's binutils-source package, into bench/corpus/binutils-cxx/.
# The headers they include come along, so that preprocessing finds them.
set -euo pipefail
cd "$(dirname "$0")"
target=corpus/binutils-cxx
if [ -d "$target" ] && [ -n "$(find "$target" -name '*.cc' -print -quit)" ]; then
  exit 0
fi
if ! ls /usr/src/binutils/binutils-*.tar.* > /dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq binutils-source
fi
mkdir -p "$target"
tarball="$(ls /usr/src/binutils/binutils-*.tar.* | head -n 1)"
tar -xf "$tarball" -C "$target" --strip-components=1 --wildcards '*.cc' '*.h'
echo "corpus: $(find "$target" -name '*.cc' | wc -l) C++ files in bench/$target"
