#!/usr/bin/env bash
# Installs what building and testing need, only what is missing (Debian).
set -euo pipefail
# cloc, pmccabe and cccc: the real-code metric checks compare against them; python3 runs
# the fold check of the ultimate-value check. qt6-base-dev: the desktop program's widgets;
# qt6-translations-l10n: the texts of Qt's own dialogs in the user's language or Chinese;
# xvfb and xauth: the virtual X server of the screenshot harness (xvfb-run);
# fonts-wqy-microhei: the program's CJK fonts; locales: the German locale that the desktop
# program's tests start under.
packages=(cmake g++ ninja-build lld googletest libgtest-dev libgmock-dev libbenchmark-dev pkg-config cloc pmccabe cccc python3
          qt6-base-dev qt6-translations-l10n xvfb xauth fonts-wqy-microhei locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep 'install ok installed' >/dev/null || missing+=("$p")
done
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
# The desktop program's tests run under LC_ALL=de_DE.UTF-8 (a comma as decimal separator).
if ! locale -a | grep -i '^de_DE\.utf-\?8$' >/dev/null; then
  $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep '^de_DE\.UTF-8 UTF-8' /etc/locale.gen >/dev/null || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
