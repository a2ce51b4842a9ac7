#!/usr/bin/env bash
# Installs the Debian 12 packages Quorvel builds and tests with, when missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libtag1-dev zlib1g-dev
          libgtest-dev lame)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
