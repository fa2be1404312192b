#!/usr/bin/env bash
# Builds everything and runs every test under Wine, in a disposable prefix
# inside the build tree, on a virtual display when none is attached. A full
# run (no arguments) also builds both targets with clang, whose programs a
# test runs, and runs clang-tidy (scripts/tidy.sh) before the tests; its
# findings fail the run once the tests have run too. Arguments pick tests for
# ctest and leave the clang builds and the linter out.
set -euo pipefail
source "$(dirname "$0")/common.sh"

bash "$ROOT/scripts/setup.sh"
pick_target

if [ "$TARGET" = i686-w64-mingw32 ]; then OTHER_TARGET=x86_64-w64-mingw32; else OTHER_TARGET=i686-w64-mingw32; fi
build_tree "$BUILD_DIR" "$TARGET" -DHOSTPROBE_BUILD_TESTS=ON -DHOSTPROBE_CLANG_DIR="$BUILD_ROOT/clang-$TARGET" \
           -DHOSTPROBE_OTHER_TARGET_DIR="$BUILD_ROOT/$OTHER_TARGET"
if [ "$TARGET" != i686-w64-mingw32 ]; then
  # The shipping 32-bit build must still compile cleanly.
  build_tree "$BUILD_ROOT/i686-w64-mingw32" i686-w64-mingw32 -DHOSTPROBE_BUILD_TESTS=OFF
fi

lint_status=0
if [ $# -eq 0 ]; then
  # The second compiler and the linter.
  build_clang_tree i686-w64-mingw32
  build_clang_tree x86_64-w64-mingw32
  bash "$ROOT/scripts/tidy.sh" || lint_status=$?
fi

cleanup() { stop_wine; stop_display; }
trap cleanup EXIT
start_display
start_wine
keep_desktop_open

cd "$BUILD_DIR"
status=0
ctest --output-on-failure --timeout 300 "$@" </dev/null || status=$?
if [ "$lint_status" -ne 0 ]; then
  echo "clang-tidy found faults: see its report before the tests'" >&2
  status=1
fi
exit "$status"
