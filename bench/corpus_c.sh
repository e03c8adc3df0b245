#!/usr/bin/env bash
# Fetches a large body of real C text for the token benchmarks: the C sources and
# headers of binutils, from Debian's binutils-source package, into bench/corpus/.
set -euo pipefail
cd "$(dirname "$0")"
target=corpus/binutils
if [ -d "$target" ] && [ -n "$(find "$target" -name '*.c' -print -quit)" ]; then
  exit 0
fi
if ! ls /usr/src/binutils/binutils-*.tar.* > /dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq binutils-source
fi
mkdir -p "$target"
tarball="$(ls /usr/src/binutils/binutils-*.tar.* | head -n 1)"
tar -xf "$tarball" -C "$target" --strip-components=1 --wildcards '*.c' '*.h'
echo "corpus: $(find "$target" -name '*.[ch]' | wc -l) files in bench/$target"
