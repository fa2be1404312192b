#!/usr/bin/env bash
# Makes every release file, for both architectures, into dist/:
#   Hostprobe-<version>-win32.msi, -win64.msi          the installer packages
#   Hostprobe-<version>-win32.zip, -win64.zip          the programs
#   Hostprobe-SDK-<version>-win32-mingw.zip, -win64-   the SDK
#   Hostprobe-<version>-win32-symbols.zip, -win64-     the programs' link maps
#   SHA256SUMS                                         their checksums
#   SHA256SUMS.asc                                     its signature, with a key
# Each architecture is built in a Release tree of its own
# (build/release-<target>/), without tests or benchmarks. With a certificate
# in the environment (see scripts/sign.sh: HOSTPROBE_SIGN_PFX,
# HOSTPROBE_SIGN_PASSWORD, HOSTPROBE_SIGN_TIMESTAMP_URL) the programs are
# signed before they are packed, and the installer packages after; with a
# GnuPG release key (see scripts/checksums.sh: HOSTPROBE_RELEASE_GPG_KEY,
# HOSTPROBE_RELEASE_GPG_HOME, HOSTPROBE_RELEASE_GPG_PASSPHRASE) the checksum
# list is signed. Without them, everything is made unsigned.
#
#   scripts/release.sh
#
# Run scripts/test.sh first: this makes the files, it does not test them.
set -euo pipefail
source "$(dirname "$0")/common.sh"

bash "$ROOT/scripts/setup.sh"
if [ -n "$(git -C "$ROOT" status --porcelain 2>/dev/null)" ]; then
  echo "release: warning: the work tree has uncommitted changes; the files will hold them" >&2
fi

dist="$ROOT/dist"
rm -rf "$dist"
mkdir -p "$dist"
for target in i686-w64-mingw32 x86_64-w64-mingw32; do
  dir="$BUILD_ROOT/release-$target"
  echo "release: building $target in $dir" >&2
  build_tree "$dir" "$target" -DHOSTPROBE_BUILD_TESTS=OFF -DHOSTPROBE_BUILD_BENCHMARKS=OFF

  bash "$ROOT/scripts/sign.sh" "$dir/bin/HostprobeDemo.exe" "$dir/bin/hostprobe.exe"

  rm -rf "$dir/packages"
  (cd "$dir" && cpack -B "$dir/packages" >/dev/null)
  cp "$dir"/packages/*.zip "$dist/"

  rm -f "$dir"/Hostprobe-*.msi
  cmake --build "$dir" --target msi >/dev/null
  cp "$dir"/Hostprobe-*.msi "$dist/"
done
bash "$ROOT/scripts/sign.sh" "$dist"/*.msi

bash "$ROOT/scripts/checksums.sh" "$dist"
echo "release: made in $dist:" >&2
(cd "$dist" && ls -l -- *) >&2
