#!/usr/bin/env bash
# Builds everything and runs every test under Wine, in a disposable prefix
# inside the build tree, on a virtual display when none is attached.
#
# A full run (no arguments) also builds both targets with clang and runs
# clang-tidy (scripts/tidy.sh). They need neither GCC's builds nor Wine, so
# they run from the start, at the lowest priority, taking the processor
# whenever the GCC builds and the tests leave it (the tests mostly wait for
# Wine); the one test of the clang builds' programs runs once they are done,
# and their failures fail the run once the tests have run too.
# Arguments pick tests for ctest and leave clang and the linter out.
# docs/building.md says where the time goes; each step's time is printed.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# Runs a step and says how long it took, on standard error ("time: <step>
# <seconds> s"); returns the step's exit code.
timed() {
  local step=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "time: $step $(( SECONDS - start )) s" >&2
  return "$status"
}

bash "$ROOT/scripts/setup.sh"
pick_target

checks_pid=
checks_log="$BUILD_ROOT/checks.log"
cleanup() {
  if [ -n "$checks_pid" ]; then
    kill -- "-$checks_pid" 2>/dev/null || true
    wait "$checks_pid" 2>/dev/null || true
  fi
  stop_wine
  stop_display
}
trap cleanup EXIT

if [ $# -eq 0 ]; then
  mkdir -p "$BUILD_ROOT"
  # The checks in a process group of their own (set -m), so the clean-up can
  # end all of it.
  set -m
  (
    exec </dev/null >"$checks_log" 2>&1
    renice -n 19 -p "$BASHPID" >/dev/null
    timed "clang build of i686-w64-mingw32" build_clang_tree i686-w64-mingw32
    timed "clang build of x86_64-w64-mingw32" build_clang_tree x86_64-w64-mingw32
    timed "clang-tidy" bash "$ROOT/scripts/tidy.sh"
  ) &
  checks_pid=$!
  set +m
fi

if [ "$TARGET" = i686-w64-mingw32 ]; then OTHER_TARGET=x86_64-w64-mingw32; else OTHER_TARGET=i686-w64-mingw32; fi
timed "build of $TARGET with the tests" \
  build_tree "$BUILD_DIR" "$TARGET" -DHOSTPROBE_BUILD_TESTS=ON -DHOSTPROBE_CLANG_DIR="$BUILD_ROOT/clang-$TARGET" \
             -DHOSTPROBE_OTHER_TARGET_DIR="$BUILD_ROOT/$OTHER_TARGET"
if [ "$TARGET" != i686-w64-mingw32 ]; then
  # The shipping 32-bit build must still compile cleanly; the C interface's
  # test checks its DLL too.
  timed "build of i686-w64-mingw32" \
    build_tree "$BUILD_ROOT/i686-w64-mingw32" i686-w64-mingw32 -DHOSTPROBE_BUILD_TESTS=OFF
fi

start_display
timed "Wine's start" start_wine
keep_desktop_open

cd "$BUILD_DIR"
status=0
if [ $# -eq 0 ]; then
  timed "tests" ctest --output-on-failure --timeout 300 -E '^clang_programs$' </dev/null ||
    status=$?
  checks_status=0
  timed "the clang builds and clang-tidy, after the tests" wait "$checks_pid" || checks_status=$?
  checks_pid=
  if [ "$checks_status" -ne 0 ]; then
    tail -n 300 "$checks_log" >&2
    echo "A clang build or clang-tidy failed (above)" >&2
    status=1
  else
    grep -E '^(clang-tidy|time):' "$checks_log" >&2 || true
    ctest --output-on-failure --timeout 300 -R '^clang_programs$' </dev/null || status=$?
  fi
else
  ctest --output-on-failure --timeout 300 "$@" </dev/null || status=$?
fi
echo "time: all $SECONDS s" >&2
exit "$status"
