#!/usr/bin/env bash
# The callers of hostprobe.dll that docs/c-interface.md and examples/c_facts
# show, run here against a stand-in for the DLL built for this machine
# (fact_standin.c, with the DLL's buffer rules and its texts from
# capi/src/TextExports.cpp): the guide's Python snippet as it stands, but for
# ctypes.CDLL loading the stand-in where ctypes.WinDLL loads the DLL, and the
# C example with the stand-in linked in. Each row reads the facts with an
# empty value among them, a registration value that changed while it was read
# (asked again, a bounded number of times, then the DLL's sentence), one that
# grew between its length and its text, and one that is not text.
#
# Run by ctest with SOURCE_DIR, WORK (a folder of its own), CC (a C and C++
# compiler for this machine), PYTHON and the project's version in MAJOR,
# MINOR and PATCH set.
set -euo pipefail

rm -rf "$WORK"
mkdir -p "$WORK"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The stand-in, as a shared library for Python and as objects for the example.
include=-I"$SOURCE_DIR/capi/include"
"$CC" -std=c++17 -fPIC -Wall -Wextra -Werror "$include" -I"$SOURCE_DIR/facts/include" -DHOSTPROBE_VERSION="\"$MAJOR.$MINOR.$PATCH\"" \
  -DHOSTPROBE_VERSION_MAJOR="$MAJOR" -DHOSTPROBE_VERSION_MINOR="$MINOR" -DHOSTPROBE_VERSION_PATCH="$PATCH" \
  -c "$SOURCE_DIR/capi/src/TextExports.cpp" -o "$WORK/texts.o"
"$CC" -std=c11 -fPIC -Wall -Wextra -Werror "$include" -c "$SOURCE_DIR/tests/capi/fact_standin.c" \
  -o "$WORK/standin.o"
"$CC" -shared "$WORK/texts.o" "$WORK/standin.o" -o "$WORK/libhostprobe.so"
"$CC" -std=c11 -pedantic -Wall -Wextra -Werror "$include" "$SOURCE_DIR/examples/c_facts/main.c" \
  "$WORK/texts.o" "$WORK/standin.o" -o "$WORK/c_facts"

# The guide's Python snippet, loading the stand-in.
guide="$SOURCE_DIR/docs/c-interface.md"
awk '/^```python$/ {inside = 1; next} inside && /^```$/ {exit} inside {print}' "$guide" \
  >"$WORK/guide.py"
windll='hostprobe = ctypes.WinDLL(r"C:\Tools\Hostprobe\hostprobe.dll")'
grep -qxF "$windll" "$WORK/guide.py" || fail "the Python snippet in $guide does not load the DLL with: $windll"
snippet=$(cat "$WORK/guide.py")
printf '%s\n' "${snippet/"$windll"/"hostprobe = ctypes.CDLL(\"$WORK/libhostprobe.so\")"}" >"$WORK/snippet.py"

# What each prints for the facts up to `last`, but `skipped`: "name<separator>value" lines.
facts=("ComputerName=PROBE-PC" "UserName=Ada" "WinDir=C:\\windows" "SysDir=C:\\windows\\system32"
       "RegOwner=Jürgen 山田" "RegCompany=" "OSVersion=6.1 (7601.Service Pack 1)" "OSPlatform=Windows NT")
lines() { # separator last skipped [owner]
  local i
  for ((i = 0; i <= $2; ++i)); do
    [ "$i" = "$3" ] && continue
    local name=${facts[$i]%%=*} value=${facts[$i]#*=}
    [ "$name" = RegOwner ] && [ -n "${4:-}" ] && value=$4
    printf '%s%s%s\n' "$name" "$1" "$value"
  done
}

# Runs one caller with the stand-in set by `setting`; compares its output,
# its exit code and the last line of its standard error with what is expected.
check() { # row caller setting expected-output expected-status expected-error command...
  local row=$1 caller=$2 setting=$3 output=$4 status=$5 error=$6 actual=0
  shift 6
  env $setting PYTHONIOENCODING=utf-8 timeout 20 "$@" >"$WORK/out" 2>"$WORK/err" || actual=$?
  [ "$actual" = "$status" ] || fail "$row, $caller: exit code $actual, not $status: $(cat "$WORK/err")"
  [ "$(cat "$WORK/out")" = "$output" ] || fail "$row, $caller printed: $(cat "$WORK/out")"
  [ "$(tail -n 1 "$WORK/err")" = "$error" ] || fail "$row, $caller's last error line: $(tail -n 1 "$WORK/err")"
}

grown="Jürgen 山田, Countess of Lovelace"
changed="The registry value changed while it was read."
not_text="The registry value is not text."
# row | the stand-in's setting | the last fact the snippet prints (it stops
# at an error) | the fact it cannot read, or -1 | RegOwner's value | the error
rows=(
  "an empty value|HOSTPROBE_STANDIN_CHANGED=0|7|-1||"
  "changed twice, then read|HOSTPROBE_STANDIN_CHANGED=2|7|-1||"
  "changed at every read|HOSTPROBE_STANDIN_CHANGED=1000|3|4||$changed"
  "grown between its length and its text|HOSTPROBE_STANDIN_GROWING=1|7|-1|$grown|"
  "not text|HOSTPROBE_STANDIN_NOT_TEXT=1|4|5||$not_text"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name setting last failing owner error <<<"$row"
  status=0
  [ -n "$error" ] && status=1
  python_error=
  [ -n "$error" ] && python_error="OSError: $error"
  c_error=
  [ -n "$error" ] && c_error="c_facts: ${facts[$failing]%%=*}: $error"
  check "$name" "the guide's Python" "$setting" "$(lines ' ' "$last" -1 "$owner")" "$status" \
    "$python_error" "$PYTHON" "$WORK/snippet.py"
  check "$name" "examples/c_facts" "$setting" "$(lines ': ' 7 "$failing" "$owner")" "$status" \
    "$c_error" "$WORK/c_facts"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "The guide's Python snippet and the C example read empty, rewritten, grown and non-text values as the guide says."
