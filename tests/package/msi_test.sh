#!/usr/bin/env bash
# The Windows Installer package as an IT department meets it, under Wine in
# the tests' prefix: checks the packages of both architectures, then installs
# this build's package silently, runs the installed hostprobe.exe (its facts
# against what the system reports) and the installed demonstration program
# (directly and through its Start-menu shortcut), checks the Apps & features
# entry, upgrades to a newer package (one entry, the new version, the new
# files), is refused a downgrade, uninstalls and checks that nothing is left;
# last, installs and removes the other architecture's package (into the
# 32-bit Program Files folder for the 32-bit one).
#
# Run by ctest with these set in the environment: BUILD_DIR, CONFIG, SOURCE_DIR,
# WIXL, VERSION, NEWER_VERSION (the version of a test-only newer package),
# MANUFACTURER, ARCH (x86 or x64, this build's), WINE (the loader), and the
# test script's WINEPREFIX, with the Wine server running.
set -euo pipefail

work="$BUILD_DIR/tests/package/msi_test"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

wine_run() { "$WINE" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
msiexec() { "$WINE" msiexec "$@" </dev/null >/dev/null 2>&1; }
# Paths between Linux and Windows, as Wine maps them (Z: is the root, C: the
# prefix's drive_c), without starting a Wine program for each.
windows_path() {
  local path=$1 drive=Z:
  case "$path" in "$WINEPREFIX/drive_c/"*) path=${path#"$WINEPREFIX/drive_c"} drive=C: ;; esac
  path=${path//\//\\}
  echo "$drive$path"
}
linux_path() { local path=${1:3}; echo "$WINEPREFIX/drive_c/${path//\\//}"; }

# The Apps & features entries whose DisplayName is Hostprobe, in the 64- and
# the 32-bit view of the registry (Wine keeps a 32-bit package's entry in
# the latter): a line each, "product code|DisplayVersion|Publisher".
installed_products() {
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  # A view without the key (a fresh prefix has no 32-bit one) lists nothing.
  { wine_run reg query "$key" /s /reg:64 || true; wine_run reg query "$key" /s /reg:32 || true; } | awk '
    function flush() { if (name == "Hostprobe") print code "|" version "|" publisher }
    /^HKEY_/ { flush(); code = $0; sub(/.*\\/, "", code); name = version = publisher = "" }
    /^ +DisplayName +REG_SZ/ { name = $0; sub(/^ +DisplayName +REG_SZ +/, "", name) }
    /^ +DisplayVersion +REG_SZ/ { version = $0; sub(/^ +DisplayVersion +REG_SZ +/, "", version) }
    /^ +Publisher +REG_SZ/ { publisher = $0; sub(/^ +Publisher +REG_SZ +/, "", publisher) }
    END { flush() }'
}

# Leaves the prefix as it found it, whatever happened: the demonstration
# program closed and every Hostprobe product removed.
cleanup() {
  "$WINE" "$BUILD_DIR/bin/demo_driver.exe" close </dev/null >/dev/null 2>&1 || true
  for product in $(installed_products | cut -d '|' -f 1); do msiexec /x "$product" /qn || true; done
}
trap cleanup EXIT
cleanup

# Where Windows puts the programs of an architecture (in a 64-bit prefix).
program_files() { if [ "$1" = x64 ]; then echo 'Program Files'; else echo 'Program Files (x86)'; fi; }
other_arch=x64
[ "$ARCH" = x86 ] || other_arch=x86
install_dir="$WINEPREFIX/drive_c/$(program_files "$ARCH")/Hostprobe"
installed_demo="C:\\$(program_files "$ARCH")\\Hostprobe\\HostprobeDemo.exe"

# --- The packages -----------------------------------------------------------
config=()
[ -z "$CONFIG" ] || config=(--config "$CONFIG")
cmake --build "$BUILD_DIR" --target msi "${config[@]}" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; exit 1; }
older="$(ls "$BUILD_DIR"/Hostprobe-"$VERSION"-win*.msi)"
stage="$BUILD_DIR/msi/stage"

# A newer version of the same programs, whose changelog differs, and the
# package of the other architecture, both from the same install tree.
make_msi() { # version arch stage output
  cmake -DBUILD_DIR="$BUILD_DIR" -DVERSION="$1" -DARCH="$2" -DSTAGE="$3" \
        -DWORK_DIR="$work/msi-$1-$2" -DOUTPUT="$4" -DWIXL="$WIXL" \
        -DMANUFACTURER="$MANUFACTURER" -P "$SOURCE_DIR/packaging/msi.cmake" >"$work/make.log" 2>&1 ||
    { cat "$work/make.log" >&2; exit 1; }
}
newer_stage="$work/stage-newer"
cp -r "$stage" "$newer_stage"
printf '\nThe test-only version %s.\n' "$NEWER_VERSION" >>"$newer_stage/CHANGELOG.md"
newer="$work/Hostprobe-$NEWER_VERSION.msi"
make_msi "$NEWER_VERSION" "$ARCH" "$newer_stage" "$newer"
other="$work/Hostprobe-$VERSION-$other_arch.msi"
make_msi "$VERSION" "$other_arch" "$stage" "$other"

property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
table_row() { msiinfo export "$1" "$2" | tr -d '\r' | grep -E "$3" || true; }
summary() { msiinfo suminfo "$1" 2>/dev/null | sed -n "s/^$2: //p"; }

# The Program Files folder, the platform and the component attributes of a
# package for one architecture.
arch_facts() {
  if [ "$1" = x64 ]; then echo 'ProgramFiles64Folder|x64;1033|256'; else echo 'ProgramFilesFolder|Intel;1033|0'; fi
}
upgrade_code=$(property "$older" UpgradeCode)
while IFS='|' read -r package version folder template attributes; do
  name="${package##*/}"
  [ "$(property "$package" ProductVersion)" = "$version" ] || fail "$name: ProductVersion is not $version"
  [ "$(property "$package" ProductName)" = Hostprobe ] || fail "$name: ProductName is not Hostprobe"
  [ "$(property "$package" Manufacturer)" = "$MANUFACTURER" ] || fail "$name: Manufacturer is not $MANUFACTURER"
  [ "$(property "$package" ALLUSERS)" = 1 ] || fail "$name: not a per-machine package"
  [ "$(property "$package" UpgradeCode)" = "$upgrade_code" ] || fail "$name: another UpgradeCode"
  icon=$(property "$package" ARPPRODUCTICON)
  [ -n "$icon" ] && [ -n "$(table_row "$package" Icon "^$icon\s")" ] ||
    fail "$name: the Apps & features icon ($icon) is not in the package"
  [ -n "$(table_row "$package" Directory "^INSTALLDIR\s$folder\sHostprobe$")" ] ||
    fail "$name: does not install into $folder\\Hostprobe"
  [ "$(summary "$package" Template)" = "$template" ] || fail "$name: its platform is not $template"
  odd=$(msiinfo export "$package" Component | tr -d '\r' | tail -n +4 | awk -F'\t' -v a="$attributes" '$4 != a')
  [ -z "$odd" ] || fail "$name: components of the wrong architecture:"$'\n'"$odd"
  [ -n "$(table_row "$package" LaunchCondition '^NOT WIX_DOWNGRADE_DETECTED\s')" ] ||
    fail "$name: no refusal to downgrade"
done <<CASES
$older|$VERSION|$(arch_facts "$ARCH")
$newer|$NEWER_VERSION|$(arch_facts "$ARCH")
$other|$VERSION|$(arch_facts "$other_arch")
CASES
[ "$(property "$older" ProductCode)" != "$(property "$newer" ProductCode)" ] ||
  fail "the newer package has the older one's ProductCode"

# --- Installed --------------------------------------------------------------
# The files of a folder, each with its checksum. The package puts the
# programs, in bin/ in the install tree, at the top of their folder.
tree_listing() { (cd "$1" && find . -type f -print0 | xargs -0 md5sum | sed 's| \./bin/| ./|' | sort -k 2); }
shortcuts() {
  find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
       "$WINEPREFIX/drive_c/users"/*/AppData/Roaming/Microsoft/Windows/"Start Menu/Programs" \
       -maxdepth 1 -name 'Hostprobe.lnk' 2>/dev/null || true
}
# Checks what an installed version leaves on the machine; sets product to
# its product code.
product=
check_installed() { # version stage
  local entries version publisher
  entries=$(installed_products)
  [ "$(echo "$entries" | grep -c .)" = 1 ] || fail "$1: not one Apps & features entry: $entries"
  IFS='|' read -r product version publisher <<<"$entries"
  [ "$version" = "$1" ] || fail "$1: the entry's DisplayVersion is $version"
  [ "$publisher" = "$MANUFACTURER" ] || fail "$1: the entry's Publisher is $publisher"
  # The icon Apps & features shows: the demonstration program's.
  icon=$({ wine_run reg query 'HKLM\Software\Classes\Installer\Products' /s || true; } |
         awk '/^HKEY_/ { name = "" } /ProductName +REG_SZ +Hostprobe$/ { name = 1 }
              /ProductIcon +REG_SZ/ { sub(/.*REG_SZ +/, ""); icon = $0 } END { print icon }')
  [ -n "$icon" ] && cmp -s "$(linux_path "$icon")" "$SOURCE_DIR/demo/HostprobeDemo.ico" ||
    fail "$1: the Apps & features icon ($icon) is not the demonstration program's"
  # Exactly the files of the install tree the package was made from.
  if [ "$(tree_listing "$install_dir" 2>&1)" != "$(tree_listing "$2")" ]; then
    fail "$1: $install_dir does not hold the files of $2:"$'\n'"$(diff <(tree_listing "$install_dir" 2>&1) <(tree_listing "$2"))"
  fi
  [ -n "$(shortcuts)" ] || fail "$1: no Start-menu shortcut"
}

msiexec /i "$(windows_path "$older")" /qn || fail "installing $older failed (exit code $?)"
check_installed "$VERSION" "$stage"
first_product=$product

# The installed console program, against what the system reports.
json=$(wine_run "${installed_demo%\\*}\\hostprobe.exe" --json)
fact() { echo "$json" | sed -n "s/^  \"$1\": \"\(.*\)\",\{0,1\}$/\1/p" | sed 's/\\\\/\\/g'; }
system=$(wine_run cmd /c 'echo %COMPUTERNAME%& echo %USERNAME%& echo %SystemRoot%& echo %ComSpec%& echo %OS%')
view=64
[ "$ARCH" = x64 ] || view=32
current_version=$(wine_run reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' "/reg:$view")
registration() { echo "$current_version" | sed -n "s/^ *$1 *REG_SZ *//p"; }
version=$(wine_run cmd /c ver | sed -n 's/.*Windows \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1.\2 (\3./p')
comspec=$(echo "$system" | sed -n 4p)
lower() { tr '[:upper:]' '[:lower:]'; }
while IFS='|' read -r key expected compare; do
  actual=$(fact "$key")
  case "$compare" in
    case-blind) [ "$(echo "$actual" | lower)" = "$(echo "$expected" | lower)" ] ;;
    prefix) [[ "$actual" == "$expected"* ]] ;;
    *) [ "$actual" = "$expected" ] ;;
  esac || fail "installed hostprobe.exe --json: $key is \"$actual\", the system says \"$expected\""
done <<CASES
ComputerName|$(echo "$system" | sed -n 1p)|exact
UserName|$(echo "$system" | sed -n 2p)|exact
WinDir|$(echo "$system" | sed -n 3p)|case-blind
SysDir|${comspec%\\*}|case-blind
RegOwner|$(registration RegisteredOwner)|exact
RegCompany|$(registration RegisteredOrganization)|exact
OSVersion|$version|prefix
OSPlatform|$(echo "$system" | sed -n 5p | tr _ ' ')|exact
CASES

# The installed demonstration program: started directly, then through its
# shortcut, it shows its window (and "Go" fills it in), and closes cleanly.
if ! "$WINE" "$BUILD_DIR/bin/demo_driver.exe" start-and-go "$installed_demo" </dev/null >"$work/geometry.txt"; then
  fail "the installed HostprobeDemo.exe showed no window"
elif ! "$WINE" "$BUILD_DIR/bin/demo_driver.exe" close </dev/null; then
  fail "the installed HostprobeDemo.exe did not close cleanly"
fi
shortcut=$(shortcuts | head -n 1)
if [ -n "$shortcut" ]; then
  "$WINE" start "$(windows_path "$shortcut")" </dev/null >/dev/null 2>&1 || fail "starting $shortcut failed"
  closed=
  for _ in $(seq 75); do
    if "$WINE" "$BUILD_DIR/bin/demo_driver.exe" close </dev/null >/dev/null 2>&1; then closed=1; break; fi
    sleep 0.2
  done
  [ -n "$closed" ] || fail "the Start-menu shortcut opened no Hostprobe window"
fi

# --- Upgraded, then refused a downgrade -------------------------------------
msiexec /i "$(windows_path "$newer")" /qn || fail "upgrading to $newer failed (exit code $?)"
check_installed "$NEWER_VERSION" "$newer_stage"
second_product=$product
[ "$first_product" != "$second_product" ] || fail "the upgrade kept the older product code"

if msiexec /i "$(windows_path "$older")" /qn; then
  fail "the older package installed over the newer one"
fi
check_installed "$NEWER_VERSION" "$newer_stage"

# --- Uninstalled: nothing left ----------------------------------------------
msiexec /x "$(windows_path "$newer")" /qn || fail "uninstalling failed (exit code $?)"
[ -z "$(installed_products)" ] || fail "an Apps & features entry is left: $(installed_products)"
[ ! -e "$install_dir" ] || fail "$install_dir is left: $(find "$install_dir")"
[ -z "$(shortcuts)" ] || fail "the shortcut is left: $(shortcuts)"
left=$(wine_run reg query 'HKLM\Software\Classes\Installer' /s | grep -i -B2 hostprobe || true)
[ -z "$left" ] || fail "the installer's registration is left:"$'\n'"$left"
for product in "$first_product" "$second_product"; do
  [ ! -e "$WINEPREFIX/drive_c/windows/Installer/$product" ] || fail "the cached icon folder of $product is left"
done

# --- The other architecture's package: into its own folder, and out again --
other_dir="$WINEPREFIX/drive_c/$(program_files "$other_arch")/Hostprobe"
msiexec /i "$(windows_path "$other")" /qn || fail "installing $other failed (exit code $?)"
[ -f "$other_dir/hostprobe.exe" ] || fail "$other did not install into $other_dir"
[ "$(installed_products | cut -d '|' -f 2)" = "$VERSION" ] || fail "$other: not one entry for $VERSION"
msiexec /x "$(windows_path "$other")" /qn || fail "uninstalling $other failed (exit code $?)"
[ ! -e "$other_dir" ] && [ -z "$(installed_products)" ] || fail "$other left files or its entry"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Installed, ran, upgraded, refused a downgrade and uninstalled $older; installed and uninstalled $other."
