#!/usr/bin/env bash
# Makes every release file, for both architectures, into dist/:
#   Hostprobe-<version>-win32.msi, -win64.msi          the installer packages
#   Hostprobe-<version>-win32.zip, -win64.zip          the programs
#   Hostprobe-SDK-<version>-win32-mingw.zip, -win64-   the SDK
#   Hostprobe-<version>-win32-symbols.zip, -win64-     the link maps of the
#                                                      programs and the DLL
#   SHA256SUMS                                         their checksums
#   SHA256SUMS.asc                                     its signature, with a key
# Each architecture is built in a Release tree of its own
# (build/release-<target>/), without tests or benchmarks, and packed by
# scripts/pack.sh. With a certificate in the environment (see scripts/sign.sh:
# HOSTPROBE_SIGN_PFX, HOSTPROBE_SIGN_PASSWORD, HOSTPROBE_SIGN_TIMESTAMP_URL)
# the programs and hostprobe.dll are signed before they are packed, and the
# installer packages after; with a GnuPG release key (see
# scripts/checksums.sh: HOSTPROBE_RELEASE_GPG_KEY, HOSTPROBE_RELEASE_GPG_HOME,
# HOSTPROBE_RELEASE_GPG_PASSPHRASE) the checksum list is signed. Without
# them, everything is made unsigned, and the command says so.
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

if [ -z "${HOSTPROBE_SIGN_PFX:-}" ]; then
  echo "release: no certificate given (HOSTPROBE_SIGN_PFX is not set): the programs, hostprobe.dll and" \
       "the installer packages are left unsigned" >&2
fi
dist="$ROOT/dist"
rm -rf "$dist"
mkdir -p "$dist"
for target in i686-w64-mingw32 x86_64-w64-mingw32; do
  dir="$BUILD_ROOT/release-$target"
  echo "release: building $target in $dir" >&2
  build_tree "$dir" "$target" -DHOSTPROBE_BUILD_TESTS=OFF -DHOSTPROBE_BUILD_BENCHMARKS=OFF
  bash "$ROOT/scripts/pack.sh" "$dir" "$dist"
done

bash "$ROOT/scripts/checksums.sh" "$dist"
echo "release: made in $dist:" >&2
(cd "$dist" && ls -l -- *) >&2
