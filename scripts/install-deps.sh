#!/usr/bin/env bash
# Installs the Debian 12 packages Quorvel builds with, when missing: as root
# directly, otherwise through sudo. Without sudo it says what to run as root
# instead.
#   scripts/install-deps.sh           what the program and quorvel-cli need
#   scripts/install-deps.sh --tests   and what the tests need too
set -euo pipefail
# The program: compiler, CMake, Qt 6 (Widgets, and Test, which the same
# package holds), TagLib.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libtag1-dev zlib1g-dev)
if [ "${1:-}" = "--tests" ]; then
  # GoogleTest; fonts-dejavu-core: the font text is laid out and drawn with
  # on the offscreen platform the window tests run on; lame: MP3 files from
  # a real encoder for the MPEG tests.
  packages+=(libgtest-dev fonts-dejavu-core lame)
elif [ $# -gt 0 ]; then
  echo "usage: scripts/install-deps.sh [--tests]" >&2
  exit 2
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    cat >&2 <<TEXT
Quorvel needs these Debian packages, which are not installed:
  ${missing[*]}
Installing them needs root, and sudo is not available. Run this once as root
(for example after "su -"), then run this command again as yourself:
  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}
TEXT
    exit 1
  fi
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
