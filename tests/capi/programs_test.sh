#!/usr/bin/env bash
# hostprobe.dll as programs of other compilers meet it, for each architecture
# whose build tree is at hand (this tree's and, when given, the other one's):
#   - the DLL exports exactly the functions <hostprobe/facts.h> declares, by
#     their plain names, and imports only system DLLs;
#   - a C89 program (-std=c89 -pedantic -Werror) and the C example (as C11)
#     build with MinGW-w64 GCC against the header and libhostprobe.dll.a;
#   - a program of the Visual Studio ABI builds with clang for
#     *-pc-windows-msvc against the header alone (-ffreestanding
#     -nostdlibinc, its own entry point, no C run time) and links with
#     lld-link against hostprobe.lib and a kernel32.lib that llvm-dlltool
#     makes;
#   - each program imports only system DLLs and hostprobe.dll.
# The programs of the architecture Wine runs here then run, with
# registration values holding quotes, a backslash, control characters and
# names in several scripts: the Visual Studio program's output equals
# hostprobe.exe --json byte for byte, and the others print what
# hostprobe.exe --get prints for each fact.
#
# Run by ctest with these set in the environment: SOURCE_DIR, WORK (a folder
# of its own), THIS_TRIPLE and THIS_TREE (the tree whose programs run),
# OTHER_TRIPLE and OTHER_TREE (the other architecture's tree; it may be
# missing), CONSOLE (this tree's hostprobe.exe), VERSION (the project's),
# WINE, CLANG, LLD_LINK and LLVM_DLLTOOL, and the test script's WINEPREFIX,
# with the Wine server running.
set -euo pipefail

rm -rf "$WORK"
mkdir -p "$WORK"
header="$SOURCE_DIR/capi/include/hostprobe/facts.h"
sources="$SOURCE_DIR/tests/capi"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The functions the header declares: its code without comments, each name
# before an opening parenthesis.
declared=$(perl -0777 -pe 's{/\*.*?\*/}{}gs' "$header" | grep -oE '\bhostprobe_[a-z0-9_]+ *\(' |
  tr -d ' (' | sort -u)
[ -n "$declared" ] || fail "no function found in $header"

# The DLLs a program or DLL imports, one a line, in lower case.
imports() {
  "$1" -p "$2" | awk '/DLL Name:/ {print tolower($3)}' | sort -u
}
system_dlls=" kernel32.dll advapi32.dll msvcrt.dll user32.dll ntdll.dll "
check_imports() { # objdump file allowed-extra
  local dll
  for dll in $(imports "$1" "$2"); do
    case "$system_dlls $3 " in
      *" $dll "*) ;;
      *) fail "$(basename "$2") imports $dll" ;;
    esac
  done
}

# kernel32.lib in Visual Studio's format, with the functions msvc_json.c
# declares: for 32-bit x86 their __stdcall names with @N, asked for plain (-k).
make_kernel32() { # arch folder
  local machine=i386:x86-64 kill=() suffix4="" suffix20=""
  if [ "$1" = i686 ]; then
    machine=i386 kill=(-k) suffix4=@4 suffix20=@20
  fi
  printf 'LIBRARY kernel32.dll\nEXPORTS\n  GetStdHandle%s\n  WriteFile%s\n  ExitProcess%s\n' \
    "$suffix4" "$suffix20" "$suffix4" >"$2/kernel32.def"
  "$LLVM_DLLTOOL" -m "$machine" "${kill[@]}" -d "$2/kernel32.def" -l "$2/kernel32.lib"
}

# Builds the programs for one architecture; prints the folder they are in.
build_for() { # triple tree
  local triple=$1 tree=$2 arch=${1%%-*}
  local out="$WORK/$arch" objdump="$triple-objdump" gcc="$triple-gcc-posix"
  local dll="$tree/bin/hostprobe.dll"
  mkdir -p "$out"
  if [ ! -f "$dll" ]; then
    fail "$dll is missing"
    return
  fi

  # The exports: exactly the header's functions, by plain name.
  local exported
  exported=$("$objdump" -p "$dll" | awk '/\[Ordinal\/Name Pointer\] Table/ {table = 1; next}
      table && /^\t\[ *[0-9]+\]/ {print $NF; next} table && !/^\t/ {table = 0}' | sort -u)
  [ "$exported" = "$declared" ] ||
    fail "$arch hostprobe.dll exports \"$(echo $exported)\", the header declares \"$(echo $declared)\""
  check_imports "$objdump" "$dll" ""

  # C89 and C11 with MinGW-w64 GCC, against the import library.
  local flags=(-pedantic -Wall -Wextra -Werror -I"$SOURCE_DIR/capi/include" -static)
  "$gcc" -std=c89 "${flags[@]}" "$sources/c89_program.c" "$tree/capi/libhostprobe.dll.a" \
    -o "$out/c89_program.exe" || fail "$arch: the C89 program does not build"
  "$gcc" -std=c11 "${flags[@]}" "$SOURCE_DIR/examples/c_facts/main.c" \
    "$tree/capi/libhostprobe.dll.a" -o "$out/c_facts.exe" || fail "$arch: the C example does not build"

  # The Visual Studio ABI with clang and lld-link, against hostprobe.lib.
  make_kernel32 "$arch" "$out"
  "$CLANG" --target="$arch-pc-windows-msvc" -ffreestanding -nostdlibinc -O2 -Wall -Wextra -Werror \
    -I"$SOURCE_DIR/capi/include" -c "$sources/msvc_json.c" -o "$out/msvc_json.obj" &&
    "$LLD_LINK" /nologo /entry:mainCRTStartup /subsystem:console /nodefaultlib \
      "$out/msvc_json.obj" "$tree/capi/hostprobe.lib" "$out/kernel32.lib" \
      "/out:$out/msvc_json.exe" || fail "$arch: the Visual Studio ABI program does not build"

  # Each program imports system DLLs and hostprobe.dll, and from it only
  # names it exports (no "@N": the 32-bit ones load only so, and cannot be
  # run here).
  local program imported
  for program in c89_program c_facts msvc_json; do
    if [ -f "$out/$program.exe" ]; then
      check_imports "$objdump" "$out/$program.exe" hostprobe.dll
      imported=$("$objdump" -p "$out/$program.exe" | awk 'tolower($0) ~ /dll name: hostprobe\.dll/ {dll = 1; next}
          dll && /DLL Name:/ {dll = 0} dll && NF == 3 && $1 ~ /^[0-9a-f]+$/ {print $3}' | sort -u)
      [ -n "$imported" ] && [ -z "$(comm -23 <(echo "$imported") <(echo "$exported"))" ] ||
        fail "$arch $program.exe imports \"$(echo $imported)\" from hostprobe.dll"
    fi
  done
  cp "$dll" "$out/"
}

build_for "$THIS_TRIPLE" "$THIS_TREE"
if [ -n "${OTHER_TREE:-}" ] && [ -d "$OTHER_TREE" ]; then
  build_for "$OTHER_TRIPLE" "$OTHER_TREE"
else
  echo "note: no $OTHER_TRIPLE tree (${OTHER_TREE:-not given}): that architecture is left out"
fi

# --- The programs Wine runs here -------------------------------------------
out="$WORK/${THIS_TRIPLE%%-*}"
key='HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion'
winpath() { echo "Z:${1//\//\\}"; }
# The registration as it was comes back whatever happens.
"$WINE" reg export "$key" "$(winpath "$WORK/saved.reg")" /reg:64 /y </dev/null >/dev/null 2>&1
# Imported into the 64-bit view, which the programs read, whatever Wine's
# loader: a 32-bit regedit would write the 32-bit view.
restore() { "$WINE" reg import "$(winpath "$WORK/saved.reg")" /reg:64 </dev/null >/dev/null 2>&1 || true; }
trap restore EXIT
# A Unicode registry file: quotes, a backslash, a tab, ESC, U+0001, and
# names in several scripts.
{
  printf '\xff\xfe'
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"RegisteredOwner"="Ada \\"Countess\\" Lovelace \\\\ \t\033\001 J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0 \xf0\xa0\xae\xb7"\r\n"RegisteredOrganization"="\xce\xa9mega & \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"\r\n' |
    iconv -f UTF-8 -t UTF-16LE
} >"$WORK/values.reg"
"$WINE" reg import "$(winpath "$WORK/values.reg")" /reg:64 </dev/null >/dev/null 2>&1

run() { # name program arguments...
  local name=$1 status=0
  shift
  "$WINE" "$@" </dev/null >"$WORK/$name.out" 2>"$WORK/$name.err" || status=$?
  echo "$status" >"$WORK/$name.status"
}

run console "$CONSOLE" --json
run msvc_json "$out/msvc_json.exe"
[ "$(cat "$WORK/msvc_json.status")" = 0 ] || fail "msvc_json ended with $(cat "$WORK/msvc_json.status")"
cmp -s "$WORK/console.out" "$WORK/msvc_json.out" ||
  fail "the Visual Studio ABI program's JSON is not hostprobe.exe --json's: $(cmp "$WORK/console.out" "$WORK/msvc_json.out" || true)"
grep -q 'Countess' "$WORK/console.out" || fail "the registration values were not set: $(cat "$WORK/console.out")"

# What the others print, from hostprobe.exe --get for each fact.
: >"$WORK/c89.expected"
: >"$WORK/c_facts.expected"
printf 'version=%s\r\n' "$VERSION" >>"$WORK/c89.expected"
for name in ComputerName UserName WinDir SysDir RegOwner RegCompany OSVersion OSPlatform; do
  run get "$CONSOLE" --get "$name"
  value=$(head -c -2 "$WORK/get.out"; echo x) # without its CR LF, trailing blanks kept
  value=${value%x}
  printf '%s=%s\r\n' "$name" "$value" >>"$WORK/c89.expected"
  printf '%s: %s\r\n' "$name" "$value" >>"$WORK/c_facts.expected"
done
for program in c89 c_facts; do
  file=$program
  [ "$program" = c89 ] && file=c89_program
  run "$program" "$out/$file.exe"
  [ "$(cat "$WORK/$program.status")" = 0 ] || fail "$file ended with $(cat "$WORK/$program.status"): $(cat "$WORK/$program.err")"
  cmp -s "$WORK/$program.expected" "$WORK/$program.out" ||
    fail "$file printed otherwise than hostprobe.exe: $(diff "$WORK/$program.expected" "$WORK/$program.out" | head -5)"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "hostprobe.dll serves C89, C11 and Visual Studio ABI programs alike."
