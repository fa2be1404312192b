#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy, and tests/.clang-tidy
# for the test programs) over its own sources: the libraries, the programs,
# the benchmarks, the tests and the examples. Every finding is an error; the
# exit code is 1 when there is one. Takes the compile commands of clang builds
# for 64-bit Windows: a configured tree with the tests (build/clang-tidy/,
# never built) and the examples of the clang build (build_clang_tree).
set -euo pipefail
source "$(dirname "$0")/common.sh"

bash "$ROOT/scripts/setup.sh"
target=x86_64-w64-mingw32
tidy_tree="$BUILD_ROOT/clang-tidy"
examples_tree="$BUILD_ROOT/clang-$target/examples"

cmake -S "$ROOT" -B "$tidy_tree" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/clang-$target.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DHOSTPROBE_BUILD_TESTS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
      >/dev/null
[ -f "$examples_tree/compile_commands.json" ] || build_clang_tree "$target"

# The sources a compile-commands file lists, ours only (not GoogleTest's).
sources() {
  sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$1/compile_commands.json" |
    grep -E "^$ROOT/(framework|component|capi|demo|console|examples|tests|bench)/" | sort -u
}

# One clang-tidy per file, as many at once as there are cores; a file's
# findings are printed together when it has any.
lint() {
  local tree=$1
  sources "$tree" | xargs -d '\n' -P "$(nproc)" -n 1 sh -c \
    'out=$(clang-tidy-14 --quiet -p "$0" "$1" 2>&1) || { printf "%s\n" "$out"; exit 1; }' "$tree"
}

start=$SECONDS
count=$(( $(sources "$tidy_tree" | wc -l) + $(sources "$examples_tree" | wc -l) ))
status=0
lint "$tidy_tree" || status=1
lint "$examples_tree" || status=1
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above (checks in .clang-tidy)" >&2
  exit 1
fi
echo "clang-tidy: $count files clean in $(( SECONDS - start )) s"
