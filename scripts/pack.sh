#!/usr/bin/env bash
# Makes the release files of one built tree into a folder: the programs, SDK
# and symbols archives (cpack) and the installer package (the tree's msi
# target). With a certificate in the environment (HOSTPROBE_SIGN_PFX and the
# rest, see scripts/sign.sh) the programs and hostprobe.dll are signed where
# cpack and the package stage them, and the package once it is made; the
# tree's programs and DLL stay unsigned. scripts/release.sh runs it for each
# architecture.
#
#   scripts/pack.sh BUILD_DIR DIST_DIR
set -euo pipefail

[ $# -eq 2 ] && [ -d "$1" ] || { echo "usage: scripts/pack.sh BUILD_DIR DIST_DIR" >&2; exit 2; }
tree=$(cd "$1" && pwd)
mkdir -p "$2"
dist=$(cd "$2" && pwd)

staging="$dist/.cpack"
rm -rf "$staging"
(cd "$tree" && cpack -B "$staging" >/dev/null)
cp "$staging"/*.zip "$dist/"
rm -rf "$staging"

rm -f "$tree"/Hostprobe-*.msi
cmake --build "$tree" --target msi >/dev/null
cp "$tree"/Hostprobe-*.msi "$dist/"
