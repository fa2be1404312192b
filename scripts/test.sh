#!/usr/bin/env bash
# Builds everything and runs every test under Wine, in a disposable prefix
# inside the build tree, on a virtual display when none is attached.
set -euo pipefail
source "$(dirname "$0")/common.sh"

bash "$ROOT/scripts/setup.sh"
pick_target

build_tree "$BUILD_DIR" "$TARGET" -DHOSTPROBE_BUILD_TESTS=ON
if [ "$TARGET" != i686-w64-mingw32 ]; then
  # The shipping 32-bit build must still compile cleanly.
  build_tree "${HOSTPROBE_BUILD_ROOT:-$ROOT/build}/i686-w64-mingw32" i686-w64-mingw32 -DHOSTPROBE_BUILD_TESTS=OFF
fi

cleanup() { stop_wine; stop_display; }
trap cleanup EXIT
start_display
start_wine
keep_desktop_open

cd "$BUILD_DIR"
ctest --output-on-failure --timeout 300 "$@" </dev/null
