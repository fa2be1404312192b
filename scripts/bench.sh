#!/usr/bin/env bash
# Builds the Release programs and the benchmarks, runs them under Wine with the
# tests' prefix, fonts and display handling, and prints one table: start-up
# and working set of HostprobeDemo.exe against the same window written by hand
# in plain Win32, THostprobe's construction against the system calls it makes,
# the eight facts through hostprobe.dll against the UTF-16 calls it makes, and
# the shipped program's and the DLL's size and imports.
#
#   scripts/bench.sh [startup_bench options, e.g. --pairs 31]
#
# Timings on a busy machine are noisy: the programs run in alternating turns
# and the table shows medians, with the least and greatest sample.
set -euo pipefail
source "$(dirname "$0")/common.sh"

bash "$ROOT/scripts/setup.sh"
pick_target
build_tree "$BUILD_DIR" "$TARGET" -DHOSTPROBE_BUILD_TESTS=ON

cleanup() { stop_wine; stop_display; }
trap cleanup EXIT
start_display
start_wine
keep_desktop_open

cd "$BUILD_DIR/bin"
# Output goes to files, not pipes, so nothing waits on Wine's background services.
startup_figures="$BUILD_DIR/bench-startup.txt"
construction_figures="$BUILD_DIR/bench-construction.txt"
console_figures="$BUILD_DIR/bench-console.txt"
c_interface_figures="$BUILD_DIR/bench-c-interface.txt"
status=0
"$HOSTPROBE_WINE" startup_bench.exe "$@" </dev/null >"$startup_figures" || status=1
"$HOSTPROBE_WINE" construction_bench.exe </dev/null >"$construction_figures" || status=1
"$HOSTPROBE_WINE" console_bench.exe </dev/null >"$console_figures" || status=1
"$HOSTPROBE_WINE" c_interface_bench.exe </dev/null >"$c_interface_figures" || status=1

program=HostprobeDemo.exe
size=$(stat -c %s "$program")
peer_size=$(stat -c %s HostprobePeer.exe)
limit=$((256 * 1024))
size_verdict=met
[ "$size" -le "$limit" ] || size_verdict=MISSED
# The DLLs a file imports, and whether they are all Windows' own.
imports_of() {
  "$TARGET-objdump" -p "$1" | awk '/DLL Name:/ {print $3}' | sort -f | paste -sd ' '
}
system_only() {
  local dll
  for dll in $1; do
    case "${dll,,}" in
      kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | msvcrt.dll | comctl32.dll | \
        shell32.dll | ole32.dll | oleaut32.dll | version.dll | ntdll.dll) ;;
      *) echo MISSED; return ;;
    esac
  done
  echo met
}
imports=$(imports_of "$program")
imports_verdict=$(system_only "$imports")
dll=hostprobe.dll
dll_size=$(stat -c %s "$dll")
dll_imports=$(imports_of "$dll")
dll_imports_verdict=$(system_only "$dll_imports")

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo
echo "Hostprobe benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $TARGET Release build"
echo "Machine: ${cpu:-unknown processor}, $(nproc) cores, $("$HOSTPROBE_WINE" --version 2>/dev/null), Linux $(uname -r)"
echo
echo "| measure | ours: median (min-max) | peer: median (min-max) | ratio | target |"
echo "| --- | --- | --- | --- | --- |"
grep -h '^|' "$startup_figures" "$construction_figures" "$console_figures" "$c_interface_figures" |
  tr -d '\r' || true
printf '| %s: file size (bytes) | %d | %d | - | <= %d %s |\n' \
  "$program" "$size" "$peer_size" "$limit" "$size_verdict"
printf '| %s: imports | %s | | | system DLLs only %s |\n' "$program" "$imports" "$imports_verdict"
printf '| %s: file size (bytes) | %d | | - | - |\n' "$dll" "$dll_size"
printf '| %s: imports | %s | | | system DLLs only %s |\n' "$dll" "$dll_imports" "$dll_imports_verdict"
echo
grep -h '^#' "$startup_figures" "$construction_figures" "$console_figures" "$c_interface_figures" |
  tr -d '\r' || true
echo "# The peer is bench/HostprobePeer.cpp; for the file size it is HostprobePeer.exe."
exit "$status"
