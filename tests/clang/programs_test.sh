#!/usr/bin/env bash
# The programs clang built behave as the ones GCC built: the console program
# writes the same output and error text and ends with the same exit code for
# each command line; an error the library raises reaches the program's
# handler (exceptions cross clang's code and GCC's run-time library); the
# demonstration program shows its window and fills it in when "Go" is pressed.
#
# Run by ctest with these set in the environment: CLANG_DIR (the clang tree),
# CONSOLE (this tree's hostprobe.exe), DEMO_DRIVER (this tree's
# demo_driver.exe), WINE, VIEW (the programs' registry view: 32 or 64) and
# the test script's WINEPREFIX, with the Wine server running. Exit code 77 (skipped) when the clang tree is not built.
set -euo pipefail

clang_bin="$CLANG_DIR/bin"
if [ ! -f "$clang_bin/hostprobe.exe" ]; then
  echo "No clang build in $CLANG_DIR: scripts/test.sh without arguments makes it."
  exit 77
fi
work="$(dirname "$CONSOLE")/../tests/clang/programs_test"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Runs a program; its standard output, standard error and exit code go to
# files named after `name` in the work folder.
run() {
  local name=$1
  shift
  local status=0
  "$WINE" "$@" </dev/null >"$work/$name.out" 2>"$work/$name.err" || status=$?
  echo "$status" >"$work/$name.status"
}

# The console program: the same bytes for the same command line.
command_lines=(
  ""
  "--json"
  "--get OSVersion"
  "--get=username"
  "--get NoSuchFact"
  "--get"
  "--nosuch"
  "--version"
  "--help"
)
for line in "${command_lines[@]}"; do
  read -r -a arguments <<<"$line"
  run gcc "$CONSOLE" "${arguments[@]}"
  run clang "$clang_bin/hostprobe.exe" "${arguments[@]}"
  for part in out err status; do
    cmp -s "$work/gcc.$part" "$work/clang.$part" ||
      fail "hostprobe ${line:-(no arguments)}: the $part differs: $(diff "$work/gcc.$part" "$work/clang.$part" | head -5)"
  done
done

# An error raised in the library: registry_value on a value of the system's
# that is not text ends with 1 and the error's class and message; on a text
# value it prints what the system reports, in the program's own registry
# view (VIEW: 32 or 64).
key='HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion'
values=$("$WINE" reg query "$key" "/reg:$VIEW" </dev/null 2>/dev/null | tr -d '\r')
registry_value="$CLANG_DIR/examples/registry_value/registry_value.exe"
number=$(awk '$2 == "REG_DWORD" { print $1; exit }' <<<"$values")
# The first text value that is not empty: its name, then its data.
read -r text expected < <(awk '$2 == "REG_SZ" && NF >= 3 { name = $1; sub(/^ *[^ ]+ +REG_SZ +/, ""); print name, $0; exit }' \
  <<<"$values") || true
if [ -z "$number" ] || [ -z "$text" ]; then
  fail "the system lists no number and no text under $key"
else
  run number "$registry_value" "$number"
  [ "$(cat "$work/number.status")" = 1 ] && [ ! -s "$work/number.out" ] &&
    grep -q "^ERegistryException: .*'$number'" "$work/number.err" ||
    fail "registry_value $number: exit $(cat "$work/number.status"), $(cat "$work/number.err" "$work/number.out")"
  run text "$registry_value" "$text"
  [ "$(cat "$work/text.status")" = 0 ] && [ "$(tr -d '\r' <"$work/text.out")" = "$text: $expected" ] ||
    fail "registry_value $text: exit $(cat "$work/text.status"), \"$(cat "$work/text.out")\", expected \"$text: $expected\""
fi

# The window: shown, and filled in by "Go"; closed, it ends with 0.
demo="Z:${clang_bin//\//\\}\\HostprobeDemo.exe" # as Wine maps the root
run start "$DEMO_DRIVER" start-and-go "$demo"
[ "$(cat "$work/start.status")" = 0 ] || fail "HostprobeDemo.exe: $(cat "$work/start.err")"
run close "$DEMO_DRIVER" close
[ "$(cat "$work/close.status")" = 0 ] || fail "HostprobeDemo.exe closed with $(cat "$work/close.status"): $(cat "$work/close.err")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "The clang build's programs behave as this build's."
