#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy, and tests/.clang-tidy
# for the test programs) over its own sources: the libraries, the programs,
# the benchmarks, the tests and the examples. Every finding is an error; the
# exit code is 1 when there is one. Takes the compile commands of clang builds
# for 64-bit Windows: configured trees with the tests (never built) and the
# examples of the clang build (build_clang_tree).
#
# Two passes, so that the checks run once per target rather than once per
# file where that gives the same findings:
#   1. Every check but the static analyzer, over one translation unit per
#      target: CMake's unity build, the target's sources included one after
#      the other (build/clang-tidy-unity/). clang-tidy's matchers walk the
#      whole translation unit, <windows.h>, the standard library and
#      GoogleTest included, and that walk, repeated for every file, was most
#      of the linter's time. Findings still name the source file and line.
#   2. The static analyzer (clang-analyzer-*), over each source file alone
#      (build/clang-tidy/), wherever the file's .clang-tidy enables it: its
#      paths stay those of the file alone, as a compile of it sees them.
set -euo pipefail
source "$(dirname "$0")/common.sh"

bash "$ROOT/scripts/setup.sh"
target=x86_64-w64-mingw32
file_tree="$BUILD_ROOT/clang-tidy"
unity_tree="$BUILD_ROOT/clang-tidy-unity"
examples_tree="$BUILD_ROOT/clang-$target/examples"

configure_lint_tree() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/clang-$target.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DHOSTPROBE_BUILD_TESTS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON "$@" >/dev/null
}
configure_lint_tree "$file_tree" -DHOSTPROBE_UNITY_TESTS=OFF
configure_lint_tree "$unity_tree" -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0
[ -f "$examples_tree/compile_commands.json" ] || build_clang_tree "$target"

ours="^$ROOT/(framework|component|capi|demo|console|examples|tests|bench)/"

# The files a compile-commands file lists.
listed() {
  sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$1/compile_commands.json" | sort -u
}
# Ours only (not GoogleTest's).
sources() {
  listed "$1" | grep -E "$ours" || true
}
# The translation units of the unity tree that hold sources of ours: a unity
# file includes its target's sources, a source CMake kept out of unity stands
# alone.
units() {
  local unit
  while read -r unit; do
    if [[ $unit =~ $ours ]] || grep -qE "^#include \"$ROOT/(framework|component|capi|demo|console|examples|tests|bench)/" "$unit"; then
      printf '%s\n' "$unit"
    fi
  done < <(listed "$1")
}

# One clang-tidy per translation unit, as many at once as there are cores; a
# unit's findings are printed together when it has any. A second argument is
# one more option for clang-tidy.
lint() {
  local tree=$1 option=${2:-}
  xargs -d '\n' -P "$(nproc)" -n 1 sh -c \
    'out=$(clang-tidy-14 --quiet -p "$0" ${1:+"$1"} "$2" 2>&1) || { printf "%s\n" "$out"; exit 1; }' \
    "$tree" "$option"
}
# The analyzer alone, over each file whose configuration enables it (the
# .clang-tidy files nearest above it, so once a folder).
analyze() {
  local tree=$1 file folder
  local -A checks_in
  while read -r file; do
    folder=${file%/*}
    [ -n "${checks_in[$folder]+set}" ] ||
      checks_in[$folder]=$(clang-tidy-14 --list-checks -p "$tree" "$file" |
                           { grep -o 'clang-analyzer-[^ ]*' || true; } | paste -sd, -)
    [ -z "${checks_in[$folder]}" ] || printf -- '--checks=-*,%s\n%s\n' "${checks_in[$folder]}" "$file"
  done | xargs -d '\n' -P "$(nproc)" -n 2 sh -c \
    'out=$(clang-tidy-14 --quiet -p "$0" "$1" "$2" 2>&1) || { printf "%s\n" "$out"; exit 1; }' \
    "$tree"
}

start=$SECONDS
count=$(( $(sources "$file_tree" | wc -l) + $(sources "$examples_tree" | wc -l) ))
status=0
units "$unity_tree" | lint "$unity_tree" "--checks=-clang-analyzer-*" || status=1
sources "$file_tree" | analyze "$file_tree" || status=1
sources "$examples_tree" | lint "$examples_tree" || status=1
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above (checks in .clang-tidy)" >&2
  exit 1
fi
echo "clang-tidy: $count files clean in $(( SECONDS - start )) s"
