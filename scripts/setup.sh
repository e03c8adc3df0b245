#!/usr/bin/env bash
# Installs what building and testing need, only what is missing (Debian).
set -euo pipefail
# cloc, pmccabe and cccc: the real-code metric checks compare against them; python3 runs
# the fold check of the ultimate-value check.
packages=(cmake g++ ninja-build lld googletest libgtest-dev libgmock-dev libbenchmark-dev pkg-config cloc pmccabe cccc python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
