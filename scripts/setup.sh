#!/usr/bin/env bash
# Installs what building and testing need, and only what is missing.
# Works as root or through sudo, with no display and no standard input.
set -euo pipefail

packages=(
  cmake make
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  clang-14 lld-14 llvm-14 clang-tidy-14
  wine wine32:i386 wine64 fonts-wine
  xvfb xauth x11-utils x11-apps imagemagick
  googletest nlohmann-json3-dev
  wixl msitools osslsigncode openssl gnupg
  python3
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q '^install ok installed$'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -q </dev/null
as_root apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
