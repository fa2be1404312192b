#!/usr/bin/env bash
# Upgrades from every earlier release, as an administrator meets them: each
# sequence of installs below in a new 64-bit Wine prefix of its own. After
# each install, every product that should be there is, whole: one Apps &
# features entry per architecture (none left of a replaced release), exactly
# its files in its folder, its registry value, its shortcut, and today's
# hostprobe.exe runs (--json); a refused install changes nothing. Then each
# architecture is removed by its UpgradeCode with the deployment guide's
# script, and the other stays whole; at the end nothing is left.
#
# The earlier releases are fixtures: the package sources of 2.0.0 and 3.0.0
# as they were (tests/package/fixtures/), built with wixl around today's
# programs. They have those releases' tables (UpgradeCodes, component GUIDs,
# folders, file names, registry values) and build in a second, where
# rebuilding 2.0.0 from the history takes about two minutes.
#
# The prefixes are copies of $WINEPREFIX.pristine (scripts/common.sh keeps it
# when it creates the tests' prefix; this test makes it when it is missing
# or was made by another Wine), run side by side, each with its own Wine
# server, stopped at the end.
#
# Each package holds the programs of its architecture: this tree's, and the
# other architecture's from OTHER_TREE when scripts/test.sh built it (on a
# machine that runs 32-bit programs it builds only the 32-bit tree; the
# 64-bit packages then hold the 32-bit programs, which changes nothing for
# the installer). Installed 32-bit programs run only where this machine
# runs 32-bit programs; elsewhere their files are checked, not run.
#
# Run by ctest with BUILD_DIR, CONFIG, SOURCE_DIR, WIXL, VERSION, ARCH,
# MANUFACTURER, WINE and OTHER_TREE (may be empty) set in the environment,
# and the test script's WINEPREFIX.
set -euo pipefail
# (For copy_wine_prefix.)
source "$SOURCE_DIR/scripts/common.sh"

work="$BUILD_DIR/tests/package/migration_test"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver64}
# The prefixes need no display: the programs run here print.
unset DISPLAY

# --- The packages -----------------------------------------------------------
# The programs install tree of each architecture.
other_arch=x64
[ "$ARCH" = x86 ] || other_arch=x86
config=()
[ -z "$CONFIG" ] || config=(--config "$CONFIG")
install_programs() { # tree stage
  cmake --install "$1" --component programs --prefix "$2" "${config[@]}" >/dev/null
}
install_programs "$BUILD_DIR" "stage-$ARCH"
if [ -n "${OTHER_TREE:-}" ] && [ -f "$OTHER_TREE/bin/hostprobe.exe" ]; then
  install_programs "$OTHER_TREE" "stage-$other_arch"
else
  echo "note: no $other_arch tree (${OTHER_TREE:-not given}): its packages hold the $ARCH programs"
  cp -r "stage-$ARCH" "stage-$other_arch"
fi
# The earlier releases installed these files; every other file is today's.
for arch in x86 x64; do
  cp -r "stage-$arch" "stage-earlier-$arch"
  rm "stage-earlier-$arch/docs/deploying.md"
done

make_today() { # arch
  cmake -DBUILD_DIR="$BUILD_DIR" -DVERSION="$VERSION" -DARCH="$1" -DSTAGE="$work/stage-$1" \
        -DWORK_DIR="$work/msi-$1" -DOUTPUT="$work/today-$1.msi" -DWIXL="$WIXL" \
        -DMANUFACTURER="$MANUFACTURER" -P "$SOURCE_DIR/packaging/msi.cmake" >"$work/msi-$1.log" 2>&1 ||
    { cat "$work/msi-$1.log" >&2; exit 1; }
}
make_earlier() { # version arch
  local folder="$work/fixture-$1-$2"
  mkdir "$folder"
  cp -r "stage-earlier-$2" "$folder/stage"
  cp "$SOURCE_DIR/demo/HostprobeDemo.ico" "$folder/"
  (cd "$folder" && "$WIXL" -a "$2" -D "Version=$1" -D "Arch=$2" -D "Manufacturer=$MANUFACTURER" -D Stage=stage \
                   -D Icon=HostprobeDemo.ico -o "$work/$1-$2.msi" \
                   "$SOURCE_DIR/tests/package/fixtures/Hostprobe-$1.wxs") >"$folder.log" 2>&1 ||
    { cat "$folder.log" >&2; exit 1; }
}
make_today x86
make_today x64
make_earlier 2.0.0 x86
make_earlier 2.0.0 x64
make_earlier 3.0.0 x86
make_earlier 3.0.0 x64

# The deployment guide's script that removes every build of one
# architecture, by its UpgradeCode, as the guide shows it.
awk '/^```vbscript$/ { inside = 1; next } inside && /^```$/ { exit } inside' \
  "$SOURCE_DIR/docs/deploying.md" >remove-by-upgrade-code.vbs
grep -q RelatedProducts remove-by-upgrade-code.vbs || { echo "docs/deploying.md shows no removal script" >&2; exit 1; }
upgrade_code() { msiinfo export "$work/today-$1.msi" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p'; }
declare -A upgrade_codes=([x86]="$(upgrade_code x86)" [x64]="$(upgrade_code x64)")

# --- A product's facts --------------------------------------------------------
# A product is "<release>-<arch>", the release 2.0.0, 3.0.0 or today. Its
# Apps & features entry "name|version", its registry view, folder and
# install tree, and whether it records its folder in the registry.
product_entry() {
  local release=${1%-*} arch=${1##*-} name=Hostprobe
  [ "$release" = 2.0.0 ] || [ "$arch" = x64 ] || name="Hostprobe (32-bit)"
  [ "$release" != today ] || release=$VERSION
  echo "$name|$release"
}
product_view() { if [ "${1##*-}" = x64 ]; then echo 64; else echo 32; fi; }
arch_folder() { if [ "$1" = x64 ]; then echo "Program Files"; else echo "Program Files (x86)"; fi; }
product_folder() { arch_folder "${1##*-}"; }
product_stage() { if [ "${1%-*}" = today ]; then echo "$work/stage-${1##*-}"; else echo "$work/stage-earlier-${1##*-}"; fi; }
product_registration() { # "InstallDir|Version", empty for 2.0.0, which wrote none
  local entry
  [ "${1%-*}" != 2.0.0 ] || return 0
  entry=$(product_entry "$1")
  printf 'C:\\%s\\Hostprobe\\|%s\n' "$(product_folder "$1")" "${entry#*|}"
}

# --- One sequence, in a prefix of its own ---------------------------------------
can_run_32bit=
if wine --version >/dev/null 2>&1; then can_run_32bit=1; fi

# Everything below runs in the sequence's prefix, WINEPREFIX.
wine_run() { "$WINE" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
# msiexec's whole exit code (see msi_test.sh).
msiexec_code() { { wine_run cmd /c "msiexec $* & echo %ERRORLEVEL%" || true; } | tail -n 1; }
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }
# "view|name|version" for each Hostprobe entry in Apps & features, sorted.
entries() {
  local view key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  for view in 64 32; do
    { wine_run reg query "$key" /s "/reg:$view" || true; } | awk -v view="$view" '
      function flush() { if (name ~ /^Hostprobe/) print view "|" name "|" version }
      /^HKEY_/ { flush(); name = version = "" }
      /^ +DisplayName +REG_SZ/ { sub(/^ +DisplayName +REG_SZ +/, ""); name = $0 }
      /^ +DisplayVersion +REG_SZ/ { sub(/^ +DisplayVersion +REG_SZ +/, ""); version = $0 }
      END { flush() }'
  done | sort
}
registration() { # view: "InstallDir|Version", empty without the key
  { wine_run reg query 'HKLM\SOFTWARE\Hostprobe' "/reg:$1" || true; } |
    awk '/^ +InstallDir +REG_SZ/ { sub(/^ +InstallDir +REG_SZ +/, ""); folder = $0 }
         /^ +Version +REG_SZ/ { sub(/^ +Version +REG_SZ +/, ""); version = $0 }
         END { if (folder version != "") print folder "|" version }'
}
tree_listing() { (cd "$1" && find . -type f -print0 | xargs -0 md5sum | sed 's| \./bin/| ./|' | sort -k 2); }
shortcuts() {
  find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
       "$WINEPREFIX/drive_c/users"/*/AppData/Roaming/Microsoft/Windows/"Start Menu/Programs" \
       -maxdepth 1 -name 'Hostprobe*.lnk' -printf '%f\n' 2>/dev/null | sort
}

# Checks that exactly the given products are installed, each whole.
check_installed() { # label product...
  local label=$1 product view arch folder expected_entries expected_shortcuts want registered
  shift
  expected_entries=$(for product in "$@"; do echo "$(product_view "$product")|$(product_entry "$product")"; done | sort)
  [ "$(entries)" = "$expected_entries" ] ||
    fail "$label: the Apps & features entries are"$'\n'"$(entries)"$'\n'"not"$'\n'"$expected_entries"
  for view in 64 32; do
    want=
    for product in "$@"; do
      registered=$(product_registration "$product")
      [ "$(product_view "$product")" != "$view" ] || [ -z "$registered" ] || want=$registered
    done
    [ "$(registration "$view")" = "$want" ] ||
      fail "$label: HKLM\\SOFTWARE\\Hostprobe (/reg:$view) holds \"$(registration "$view")\", not \"$want\""
  done
  for arch in x64 x86; do
    folder="$WINEPREFIX/drive_c/$(arch_folder "$arch")/Hostprobe"
    want=
    for product in "$@"; do
      [ "${product##*-}" != "$arch" ] || want=$product
    done
    if [ -z "$want" ]; then
      [ ! -e "$folder" ] || fail "$label: $folder is left: $(find "$folder")"
    elif [ "$(tree_listing "$folder" 2>&1)" != "$(tree_listing "$(product_stage "$want")")" ]; then
      fail "$label: $folder does not hold the files of $want:"$'\n'"$(diff <(tree_listing "$folder" 2>&1) <(tree_listing "$(product_stage "$want")"))"
    elif [ "${want%-*}" = today ] && { [ "$arch" = x64 ] || [ -n "$can_run_32bit" ]; }; then
      json=$(wine_run "$(windows_path "$folder")\\hostprobe.exe" --json) ||
        fail "$label: the installed $arch hostprobe.exe --json ended with $?"
      [[ "$json" == *'"ComputerName": '* ]] || fail "$label: the installed $arch hostprobe.exe --json printed: $json"
    fi
  done
  expected_shortcuts=$(for product in "$@"; do echo "$(product_entry "$product" | cut -d '|' -f 1).lnk"; done | sort -u)
  [ "$(shortcuts)" = "$expected_shortcuts" ] ||
    fail "$label: the Start-menu shortcuts are \"$(shortcuts)\", not \"$expected_shortcuts\""
  if [ $# -eq 0 ]; then
    local left
    left=$({ wine_run reg query 'HKLM\Software\Classes\Installer' /s || true; } | grep -i -B2 hostprobe || true)
    [ -z "$left" ] || fail "$label: the installer's registration of a product is left:"$'\n'"$left"
  fi
}

# Runs one sequence's steps, "action|exit code|installed afterwards": an
# action installs a package ("today-x64") or removes an architecture's
# builds with the guide's script ("remove x86"). A refused install stops at
# its launch conditions, the refusals' place.
run_sequence() { # name steps
  local name=$1 action code installed actual label log script step=0
  export WINEPREFIX="$work/prefix-$name"
  copy_wine_prefix "$pristine" "$WINEPREFIX"
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  "$WINE" wineboot </dev/null >/dev/null 2>&1 || true
  while IFS='|' read -r action code installed; do
    [ -n "$action" ] || continue
    step=$((step + 1))
    label="$name, step $step: after $action"
    log="$work/$name-$step.log"
    case "$action" in
      remove*) script=$(windows_path "$work/remove-by-upgrade-code.vbs")
               { wine_run cmd /c "cscript //nologo $script ${upgrade_codes[${action#remove }]} & echo %ERRORLEVEL%" ||
                   true; } >"$log"
               actual=$(tail -n 1 "$log") ;;
      *) actual=$(msiexec_code /i "$(windows_path "$work/$action.msi")" /qn /l*v "$(windows_path "$log")") ;;
    esac
    [ "$actual" = "$code" ] || fail "$label: exit code $actual, not $code"
    if [ "$code" = 1603 ] && [ "$(grep -a 'Action start' "$log" | tail -n 1 | sed 's/.*: //')" != LaunchConditions. ]; then
      fail "$label: the install did not stop at its launch conditions:"$'\n'"$(grep -a 'Action start' "$log")"
    fi
    # shellcheck disable=SC2086 # the products, one word each
    check_installed "$label" $installed
  done <<<"$2"
  "$WINESERVER" -k
  "$WINESERVER" -w
  rm -rf "$WINEPREFIX"
  [ "$failures" -eq 0 ]
}

# --- The sequences ------------------------------------------------------------
pristine="$WINEPREFIX.pristine"
if [ "$(cat "$pristine/wine-version" 2>/dev/null)" != "$("$WINE" --version)" ]; then
  echo "Creating $pristine ..."
  rm -rf "$pristine"
  WINEPREFIX="$pristine" "$WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
  WINEPREFIX="$pristine" "$WINESERVER" -w
  "$WINE" --version >"$pristine/wine-version"
fi

declare -A sequences
# The 32-bit package replaces a 2.0.0 32-bit install (the first two steps are
# the first sequence the issue names, the three the second), then each
# architecture is removed alone.
sequences[shared_32bit_then_32_then_64]='
2.0.0-x86|0|2.0.0-x86
today-x86|0|today-x86
today-x64|0|today-x64 today-x86
remove x86|0|today-x64
remove x64|0|'
# The 64-bit package replaces a 2.0.0 install of either architecture.
sequences[shared_32bit_then_64_then_32]='
2.0.0-x86|0|2.0.0-x86
today-x64|0|today-x64
today-x86|0|today-x64 today-x86
remove x64|0|today-x86
remove x86|0|'
# The 32-bit package leaves a 2.0.0 64-bit install alone.
sequences[shared_64bit_then_32_then_64]='
2.0.0-x64|0|2.0.0-x64
today-x86|0|2.0.0-x64 today-x86
today-x64|0|today-x64 today-x86
remove x86|0|today-x64
remove x64|0|'
# 3.0.0's 32-bit package installed beside a 2.0.0 32-bit install, in its
# folder: the 64-bit package is refused (it would remove 2.0.0 and the files
# with it), the 32-bit one replaces both.
sequences[shared_32bit_and_3_0_0_32bit]='
2.0.0-x86|0|2.0.0-x86
3.0.0-x86|0|2.0.0-x86 3.0.0-x86
today-x64|1603|2.0.0-x86 3.0.0-x86
today-x86|0|today-x86
today-x64|0|today-x64 today-x86
remove x64|0|today-x86
remove x86|0|'

# 3.0.0 of both architectures, side by side: each of today's packages
# replaces its own architecture's and leaves the other whole.
sequences[side_by_side_3_0_0_then_64_then_32]='
3.0.0-x64|0|3.0.0-x64
3.0.0-x86|0|3.0.0-x64 3.0.0-x86
today-x64|0|today-x64 3.0.0-x86
today-x86|0|today-x64 today-x86
remove x86|0|today-x64
remove x64|0|'

pids=()
names=()
stop_all() {
  local prefix
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  for prefix in "$work"/prefix-*; do
    [ -d "$prefix" ] || continue
    WINEPREFIX="$prefix" "$WINESERVER" -k 2>/dev/null || true
    WINEPREFIX="$prefix" "$WINESERVER" -w 2>/dev/null || true
  done
}
trap stop_all EXIT
for name in "${!sequences[@]}"; do
  run_sequence "$name" "${sequences[$name]}" >"$work/$name.log" 2>&1 &
  pids+=("$!")
  names+=("$name")
done
for index in "${!pids[@]}"; do
  if ! wait "${pids[$index]}"; then
    cat "$work/${names[$index]}.log" >&2
    failures=$((failures + 1))
  fi
done
pids=()

if [ "$failures" -ne 0 ]; then
  echo "$failures sequence(s) failed" >&2
  exit 1
fi
echo "Installed ${#names[@]} sequences of earlier and today's packages, each in a new prefix;" \
     "each left every product whole and removed only its own."
