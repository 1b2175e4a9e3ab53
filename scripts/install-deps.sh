#!/bin/sh
# Installs the Debian packages the program needs to build, run and test.
# Only packages that are missing are installed, so a second run costs nothing.
# clang + libclang-rt-dev: the sanitizer build and libFuzzer (fuzz/); llvm:
# llvm-symbolizer, so sanitizer reports name the functions and lines.
set -eu
PACKAGES="build-essential cmake ninja-build pkg-config
qt6-base-dev libqt6sql6-sqlite qt6-translations-l10n libgl-dev
libsqlite3-dev sqlite3 libsodium-dev libgtest-dev googletest libbenchmark-dev
fonts-liberation xvfb xauth poppler-utils
clang libclang-rt-dev llvm"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing:$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
