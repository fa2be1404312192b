#!/usr/bin/env bash
# The Windows Installer package as an IT department meets it, under Wine in
# the tests' prefix. Checks the packages of both architectures (their tables:
# the programs' versions, the secure properties, the short names), then
# chains the installs so each is shared: installs this build's package
# silently, runs the installed hostprobe.exe (its facts against what the
# system reports) and the installed demonstration program (directly and
# through its Start-menu shortcut), checks the Apps & features entry and the
# registry values; installs a rebuild of the same version into a folder of
# the administrator's without the shortcut (it replaces the first: one
# entry); upgrades to a newer package without naming either (both kept);
# repairs a deleted program in place; is refused a downgrade (exit code
# 1603); puts the shortcut back with a rebuild of the newer version; installs
# the other architecture's package beside it; uninstalls each on its own and
# checks that nothing is left, and that uninstalling it again answers 1605.
#
# Run by ctest with these set in the environment: BUILD_DIR, CONFIG, SOURCE_DIR,
# WIXL, VERSION, NEWER_VERSION (the version of a test-only newer package),
# MANUFACTURER, ARCH (x86 or x64, this build's), WINE (the loader), WINDRES
# (which reads the programs' version resources), and the test script's
# WINEPREFIX, with the Wine server running.
set -euo pipefail

work="$BUILD_DIR/tests/package/msi_test"
rm -rf "$work"
mkdir -p "$work"
# (msiinfo writes a table's binary streams, the icon's, into the folder it runs in.)
cd "$work"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

wine_run() { "$WINE" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
msiexec() { "$WINE" msiexec "$@" </dev/null >/dev/null 2>&1; }
# msiexec's whole exit code: Wine cuts a program's own to one byte (1603 is
# 67), cmd's %ERRORLEVEL% keeps it. For arguments without spaces.
msiexec_code() { { wine_run cmd /c "msiexec $* & echo %ERRORLEVEL%" || true; } | tail -n 1; }
# Paths between Linux and Windows, as Wine maps them (Z: is the root, C: the
# prefix's drive_c), without starting a Wine program for each.
windows_path() {
  local path=$1 drive=Z:
  case "$path" in "$WINEPREFIX/drive_c/"*) path=${path#"$WINEPREFIX/drive_c"} drive=C: ;; esac
  path=${path//\//\\}
  echo "$drive$path"
}
linux_path() { local path=${1:3}; echo "$WINEPREFIX/drive_c/${path//\\//}"; }

# The Apps & features entries whose DisplayName starts with Hostprobe, in the
# 64- and the 32-bit view of the registry (Wine keeps a 32-bit package's
# entry in the latter): a line each,
# "product code|DisplayName|DisplayVersion|Publisher|InstallLocation".
installed_products() {
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  # A view without the key (a fresh prefix has no 32-bit one) lists nothing.
  { wine_run reg query "$key" /s /reg:64 || true; wine_run reg query "$key" /s /reg:32 || true; } | awk '
    function flush() { if (name ~ /^Hostprobe/) print code "|" name "|" version "|" publisher "|" location }
    function value(name) { sub("^ +" name " +REG_SZ +", ""); return $0 }
    /^HKEY_/ { flush(); code = $0; sub(/.*\\/, "", code); name = version = publisher = location = "" }
    /^ +DisplayName +REG_SZ/ { name = value("DisplayName") }
    /^ +DisplayVersion +REG_SZ/ { version = value("DisplayVersion") }
    /^ +Publisher +REG_SZ/ { publisher = value("Publisher") }
    /^ +InstallLocation +REG_SZ/ { location = value("InstallLocation") }
    END { flush() }'
}

# An administrator's folder to install into, with a space in its name; the
# test makes its parent, as an administrator would have it.
tools_dir="$WINEPREFIX/drive_c/Hostprobe test tools"
custom_dir="$tools_dir/Host Probe"

# Leaves the prefix as it found it, whatever happened: the demonstration
# program closed, every Hostprobe product removed, the administrator's
# folder gone.
cleanup() {
  "$WINE" "$BUILD_DIR/bin/demo_driver.exe" close </dev/null >/dev/null 2>&1 || true
  for product in $(installed_products | cut -d '|' -f 1); do msiexec /x "$product" /qn || true; done
  rm -rf "$tools_dir"
}
trap cleanup EXIT
cleanup
mkdir -p "$tools_dir"

# What a package of each architecture is called and where it installs (in a
# 64-bit prefix), the registry view it writes to, its platform and its
# component attributes.
arch_facts() { # arch: name|Program Files folder property|folder|view|template|attributes
  if [ "$1" = x64 ]; then
    echo 'Hostprobe|ProgramFiles64Folder|Program Files|64|x64;1033|256'
  else
    echo 'Hostprobe (32-bit)|ProgramFilesFolder|Program Files (x86)|32|Intel;1033|0'
  fi
}
arch_fact() { arch_facts "$1" | cut -d '|' -f "$2"; }
other_arch=x64
[ "$ARCH" = x86 ] || other_arch=x86
name=$(arch_fact "$ARCH" 1)
other_name=$(arch_fact "$other_arch" 1)
install_dir="$WINEPREFIX/drive_c/$(arch_fact "$ARCH" 3)/Hostprobe"
other_dir="$WINEPREFIX/drive_c/$(arch_fact "$other_arch" 3)/Hostprobe"
installed_demo="$(windows_path "$install_dir")\\HostprobeDemo.exe"

# --- The packages -----------------------------------------------------------
config=()
[ -z "$CONFIG" ] || config=(--config "$CONFIG")
cmake --build "$BUILD_DIR" --target msi "${config[@]}" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; exit 1; }
older="$(ls "$BUILD_DIR"/Hostprobe-"$VERSION"-win*.msi)"
stage="$BUILD_DIR/msi/stage"

# A rebuild of this version, a newer version of the same programs whose
# changelog differs, and the package of the other architecture, all from
# the same install tree.
make_msi() { # version arch stage output
  cmake -DBUILD_DIR="$BUILD_DIR" -DVERSION="$1" -DARCH="$2" -DSTAGE="$3" \
        -DWORK_DIR="$work/msi-$1-$2" -DOUTPUT="$4" -DWIXL="$WIXL" \
        -DMANUFACTURER="$MANUFACTURER" -P "$SOURCE_DIR/packaging/msi.cmake" >"$work/make.log" 2>&1 ||
    { cat "$work/make.log" >&2; exit 1; }
}
rebuild="$work/Hostprobe-$VERSION-rebuild.msi"
make_msi "$VERSION" "$ARCH" "$stage" "$rebuild"
newer_stage="$work/stage-newer"
cp -r "$stage" "$newer_stage"
printf '\nThe test-only version %s.\n' "$NEWER_VERSION" >>"$newer_stage/CHANGELOG.md"
newer="$work/Hostprobe-$NEWER_VERSION.msi"
make_msi "$NEWER_VERSION" "$ARCH" "$newer_stage" "$newer"
newer_rebuild="$work/Hostprobe-$NEWER_VERSION-rebuild.msi"
make_msi "$NEWER_VERSION" "$ARCH" "$newer_stage" "$newer_rebuild"
other="$work/Hostprobe-$VERSION-$other_arch.msi"
make_msi "$VERSION" "$other_arch" "$stage" "$other"

# A table of a package, without its three header lines; each read once.
mkdir "$work/tables"
table() {
  local exported="$work/tables/${1##*/}.$2"
  [ -f "$exported" ] || msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4 >"$exported"
  cat "$exported"
}
property() { table "$1" Property | sed -n "s/^$2\t//p"; }
# "folder|name" for each name of a Filename column: the files' (in their
# component's folder), the folders' (in their parent) and the shortcuts'.
filename_columns() {
  awk -F'\t' 'NR == FNR { folder[$1] = $3; next } { print folder[$2] "|" $3 }' \
    <(table "$1" Component) <(table "$1" File)
  table "$1" Directory | awk -F'\t' '$2 != "" && $3 != "." { print $2 "|" $3 }'
  table "$1" Shortcut | awk -F'\t' '{ print $2 "|" $3 }'
}
short_name_pattern="^[A-Za-z0-9!#\$%&'(){}@^_\`~-]{1,8}(\.[A-Za-z0-9!#\$%&'(){}@^_\`~-]{1,3})?\$"
table_row() { table "$1" "$2" | grep -E "$3" || true; }
summary() { msiinfo suminfo "$1" 2>/dev/null | sed -n "s/^$2: //p"; }

# A program's file version and language as its version resource holds them,
# read by windres: "2.0.0.0|1033".
version_resource() {
  local rc version language
  rc=$("$WINDRES" -i "$1" -O rc 2>/dev/null || true)
  version=$(echo "$rc" | sed -n 's/^ *FILEVERSION *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p')
  language=$(echo "$rc" | sed -n 's/.*VALUE "Translation", *\(0x[0-9a-fA-F]*\),.*/\1/p' | head -n 1)
  echo "$version|${language:+$((language))}"
}
programs=(HostprobeDemo.exe hostprobe.exe)
for program in "${programs[@]}"; do
  resource=$(version_resource "$stage/bin/$program")
  [[ "$resource" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+\|[0-9]+$ ]] ||
    fail "$program: windres reads no version and language from it ($resource)"
  declare "resource_${program//./_}=$resource"
done

upgrade_code=$(property "$older" UpgradeCode)
while IFS='|' read -r package version arch upgrade; do
  IFS='|' read -r product_name folder_property _ _ template attributes <<<"$(arch_facts "$arch")"
  file="${package##*/}"
  [ "$(property "$package" ProductVersion)" = "$version" ] || fail "$file: ProductVersion is not $version"
  [ "$(property "$package" ProductName)" = "$product_name" ] || fail "$file: ProductName is not $product_name"
  [ "$(property "$package" Manufacturer)" = "$MANUFACTURER" ] || fail "$file: Manufacturer is not $MANUFACTURER"
  [ "$(property "$package" ALLUSERS)" = 1 ] || fail "$file: not a per-machine package"
  code=$(property "$package" UpgradeCode)
  case "$upgrade" in
    same) [ "$code" = "$upgrade_code" ] || fail "$file: another UpgradeCode than $older's" ;;
    other) [ "$code" != "$upgrade_code" ] || fail "$file: the other architecture's UpgradeCode" ;;
  esac
  icon=$(property "$package" ARPPRODUCTICON)
  [ -n "$icon" ] && [ -n "$(table_row "$package" Icon "^$icon\s")" ] ||
    fail "$file: the Apps & features icon ($icon) is not in the package"
  [ -n "$(table_row "$package" Directory "^INSTALLDIR\s$folder_property\s[^|]*\|Hostprobe$")" ] ||
    fail "$file: does not install into $folder_property\\Hostprobe"
  [ "$(summary "$package" Template)" = "$template" ] || fail "$file: its platform is not $template"
  # The 64-bit bit (256) of each component's attributes.
  odd=$(table "$package" Component | awk -F'\t' -v a="$attributes" 'int($4 / 256) % 2 * 256 != a')
  [ -z "$odd" ] || fail "$file: components of the wrong architecture:"$'\n'"$odd"
  [ -n "$(table_row "$package" LaunchCondition '^NOT WIX_DOWNGRADE_DETECTED\s')" ] ||
    fail "$file: no refusal to downgrade"
  # What an administrator gives on the command line reaches the install
  # when it elevates.
  for public in INSTALLDIR SHORTCUT; do
    [[ ";$(property "$package" SecureCustomProperties);" == *";$public;"* ]] ||
      fail "$file: $public is not in SecureCustomProperties ($(property "$package" SecureCustomProperties))"
  done
  # Windows Installer's validation (ICE03): a name that is not 8.3 comes as
  # "short|long", the short name 8.3 and unique in its folder.
  while IFS='|' read -r folder short long; do
    [[ "$short" =~ $short_name_pattern ]] ||
      fail "$file: \"$short${long:+|$long}\" in $folder has no valid short name"
  done < <(filename_columns "$package")
  same=$(filename_columns "$package" | cut -d '|' -f 1,2 | tr '[:lower:]' '[:upper:]' | sort | uniq -d)
  [ -z "$same" ] || fail "$file: short names given twice in one folder: $same"
  # The programs carry the version and language of their version resources,
  # and no hash; every other file is unversioned and has its hash.
  files=$(table "$package" File)
  hashed=$(table "$package" MsiFileHash | cut -f 1 | sort)
  for program in "${programs[@]}"; do
    resource_var="resource_${program//./_}"
    row=$(echo "$files" | awk -F'\t' -v f="$program" '$1 == f { print $5 "|" $6 }')
    [ "$row" = "${!resource_var}" ] ||
      fail "$file: $program's File row has version|language \"$row\", its version resource \"${!resource_var}\""
  done
  unversioned=$(echo "$files" | awk -F'\t' '$5 == "" { print $1 }' | sort)
  [ "$hashed" = "$unversioned" ] ||
    fail "$file: MsiFileHash rows are not those of the unversioned files:"$'\n'"$(diff <(echo "$hashed") <(echo "$unversioned"))"
done <<CASES
$older|$VERSION|$ARCH|same
$newer|$NEWER_VERSION|$ARCH|same
$other|$VERSION|$other_arch|other
CASES
[ "$(property "$older" ProductCode)" != "$(property "$rebuild" ProductCode)" ] ||
  fail "the rebuild has the first build's ProductCode"
[ "$(property "$older" ProductCode)" != "$(property "$newer" ProductCode)" ] ||
  fail "the newer package has the older one's ProductCode"
# The two architectures share no component: each removes only its own files.
shared=$(comm -12 <(table "$older" Component | cut -f 2 | sort) <(table "$other" Component | cut -f 2 | sort))
[ -z "$shared" ] || fail "the packages of both architectures share components: $shared"

# --- Installed --------------------------------------------------------------
# The files of a folder, each with its checksum. The package puts the
# programs, in bin/ in the install tree, at the top of their folder.
tree_listing() { (cd "$1" && find . -type f -print0 | xargs -0 md5sum | sed 's| \./bin/| ./|' | sort -k 2); }
shortcuts() { # shortcut name
  find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
       "$WINEPREFIX/drive_c/users"/*/AppData/Roaming/Microsoft/Windows/"Start Menu/Programs" \
       -maxdepth 1 -name "$1.lnk" 2>/dev/null || true
}
# The registry values for scripts, detection rules and later installs, in
# one view: "InstallDir|Version|Shortcut", empty without the key.
registration() { # view
  wine_run reg query 'HKLM\SOFTWARE\Hostprobe' "/reg:$1" |
    awk '/^ +InstallDir +REG_SZ/ { sub(/^ +InstallDir +REG_SZ +/, ""); folder = $0 }
         /^ +Version +REG_SZ/ { sub(/^ +Version +REG_SZ +/, ""); version = $0 }
         /^ +Shortcut +REG_SZ/ { sub(/^ +Shortcut +REG_SZ +/, ""); shortcut = $0 }
         END { if (folder version shortcut != "") print folder "|" version "|" shortcut }'
}
# Checks an installed product of one architecture: its one Apps & features
# entry, files, shortcut (or none, with "no shortcut") and registry values;
# sets product to its product code.
product=
check_installed() { # label arch version stage folder [no shortcut]
  local label=$1 entries product_name version publisher location folder_windows shortcut_choice=1
  IFS='|' read -r product_name _ _ view _ _ <<<"$(arch_facts "$2")"
  folder_windows="$(windows_path "$5")\\"
  [ "${6:-}" != "no shortcut" ] || shortcut_choice=0
  entries=$(installed_products | awk -F'|' -v n="$product_name" '$2 == n')
  [ "$(echo "$entries" | grep -c .)" = 1 ] || fail "$label: not one \"$product_name\" entry in Apps & features: $entries"
  IFS='|' read -r product _ version publisher location <<<"$entries"
  [ "$version" = "$3" ] || fail "$label: the entry's DisplayVersion is $version"
  [ "$publisher" = "$MANUFACTURER" ] || fail "$label: the entry's Publisher is $publisher"
  [ "$location" = "$folder_windows" ] || fail "$label: the entry's InstallLocation is \"$location\", not \"$folder_windows\""
  [ "$(registration "$view")" = "$folder_windows|$3|$shortcut_choice" ] ||
    fail "$label: HKLM\\SOFTWARE\\Hostprobe (/reg:$view) holds \"$(registration "$view")\", not \"$folder_windows|$3|$shortcut_choice\""
  # Exactly the files of the install tree the package was made from.
  if [ "$(tree_listing "$5" 2>&1)" != "$(tree_listing "$4")" ]; then
    fail "$label: $5 does not hold the files of $4:"$'\n'"$(diff <(tree_listing "$5" 2>&1) <(tree_listing "$4"))"
  fi
  if [ "$shortcut_choice" = 1 ]; then
    [ -n "$(shortcuts "$product_name")" ] || fail "$label: no Start-menu shortcut \"$product_name\""
  else
    [ -z "$(shortcuts "$product_name")" ] || fail "$label: a Start-menu shortcut, though SHORTCUT=0: $(shortcuts "$product_name")"
  fi
}
# The icon Apps & features shows for a newly installed product: the
# demonstration program's.
check_icon() { # label arch
  local icon product_name
  product_name=$(arch_fact "$2" 1)
  icon=$({ wine_run reg query 'HKLM\Software\Classes\Installer\Products' /s || true; } |
         awk -v n="$product_name" '
           function flush() { if (name == n) print icon }
           /^HKEY_/ { flush(); name = icon = "" }
           /^ +ProductName +REG_SZ/ { sub(/^ +ProductName +REG_SZ +/, ""); name = $0 }
           /^ +ProductIcon +REG_SZ/ { sub(/^ +ProductIcon +REG_SZ +/, ""); icon = $0 }
           END { flush() }')
  [ -n "$icon" ] && cmp -s "$(linux_path "$icon")" "$SOURCE_DIR/demo/HostprobeDemo.ico" ||
    fail "$1: the Apps & features icon ($icon) is not the demonstration program's"
}
# Checks that nothing of one architecture's product is left (the installer's
# own registration is checked once, when both are gone).
check_removed() { # label arch folder...
  local label=$1 product_name view folder
  IFS='|' read -r product_name _ _ view _ _ <<<"$(arch_facts "$2")"
  shift 2
  [ -z "$(installed_products | awk -F'|' -v n="$product_name" '$2 == n')" ] ||
    fail "$label: an Apps & features entry is left: $(installed_products)"
  for folder in "$@"; do
    [ ! -e "$folder" ] || fail "$label: $folder is left: $(find "$folder")"
  done
  [ -z "$(shortcuts "$product_name")" ] || fail "$label: the shortcut is left: $(shortcuts "$product_name")"
  [ -z "$(registration "$view")" ] || fail "$label: HKLM\\SOFTWARE\\Hostprobe is left in /reg:$view"
}

msiexec /i "$(windows_path "$older")" /qn || fail "installing $older failed (exit code $?)"
check_installed "$VERSION" "$ARCH" "$VERSION" "$stage" "$install_dir"
check_icon "$VERSION" "$ARCH"
first_product=$product

# The installed console program, against what the system reports.
json=$(wine_run "$(windows_path "$install_dir")\\hostprobe.exe" --json)
fact() { echo "$json" | sed -n "s/^  \"$1\": \"\(.*\)\",\{0,1\}$/\1/p" | sed 's/\\\\/\\/g'; }
system=$(wine_run cmd /c 'echo %COMPUTERNAME%& echo %USERNAME%& echo %SystemRoot%& echo %ComSpec%& echo %OS%')
current_version=$(wine_run reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' "/reg:$(arch_fact "$ARCH" 4)")
registered() { echo "$current_version" | sed -n "s/^ *$1 *REG_SZ *//p"; }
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
RegOwner|$(registered RegisteredOwner)|exact
RegCompany|$(registered RegisteredOrganization)|exact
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
shortcut=$(shortcuts "$name" | head -n 1)
if [ -n "$shortcut" ]; then
  "$WINE" start "$(windows_path "$shortcut")" </dev/null >/dev/null 2>&1 || fail "starting $shortcut failed"
  closed=
  for _ in $(seq 75); do
    if "$WINE" "$BUILD_DIR/bin/demo_driver.exe" close </dev/null >/dev/null 2>&1; then closed=1; break; fi
    sleep 0.2
  done
  [ -n "$closed" ] || fail "the Start-menu shortcut opened no Hostprobe window"
fi

# --- A rebuild of the same version, into the administrator's folder ---------
# It replaces the installed build: one entry, the files only there, and,
# with SHORTCUT=0, no shortcut.
msiexec /i "$(windows_path "$rebuild")" /qn "INSTALLDIR=$(windows_path "$custom_dir")" SHORTCUT=0 ||
  fail "installing the rebuild $rebuild failed (exit code $?)"
check_installed "the rebuild of $VERSION" "$ARCH" "$VERSION" "$stage" "$custom_dir" "no shortcut"
[ "$product" = "$(property "$rebuild" ProductCode)" ] || fail "the installed product is not the rebuild: $product"
[ ! -e "$install_dir" ] || fail "the rebuild left the first build's $install_dir: $(find "$install_dir")"

# --- Upgraded and repaired in that folder, then refused a downgrade ---------
# Both choices are remembered.
msiexec /i "$(windows_path "$newer")" /qn || fail "upgrading to $newer failed (exit code $?)"
check_installed "$NEWER_VERSION" "$ARCH" "$NEWER_VERSION" "$newer_stage" "$custom_dir" "no shortcut"
check_icon "$NEWER_VERSION" "$ARCH"
newer_product=$product
[ "$first_product" != "$newer_product" ] || fail "the upgrade kept the older product code"
[ ! -e "$install_dir" ] || fail "the upgrade installed into $install_dir, not the remembered folder"

# (Wine has no msiexec /fa; this is the repair it runs.)
rm "$custom_dir/hostprobe.exe"
msiexec /i "$(windows_path "$newer")" REINSTALL=ALL REINSTALLMODE=amus /qn || fail "repairing failed (exit code $?)"
check_installed "$NEWER_VERSION, repaired" "$ARCH" "$NEWER_VERSION" "$newer_stage" "$custom_dir" "no shortcut"

code=$(msiexec_code /i "$(windows_path "$older")" /qn)
[ "$code" = 1603 ] || fail "the older package, over the newer one, ended with $code, not 1603"
check_installed "$NEWER_VERSION, after a refused downgrade" "$ARCH" "$NEWER_VERSION" "$newer_stage" \
  "$custom_dir" "no shortcut"

# SHORTCUT=1 puts the shortcut back: here with a rebuild of the newer version.
msiexec /i "$(windows_path "$newer_rebuild")" /qn SHORTCUT=1 || fail "installing $newer_rebuild failed (exit code $?)"
check_installed "the rebuild of $NEWER_VERSION, SHORTCUT=1" "$ARCH" "$NEWER_VERSION" "$newer_stage" "$custom_dir"
newer_rebuild_product=$product

# --- Both architectures side by side; each uninstalls on its own ------------
msiexec /i "$(windows_path "$other")" /qn || fail "installing $other failed (exit code $?)"
check_installed "$NEWER_VERSION, beside $other_name" "$ARCH" "$NEWER_VERSION" "$newer_stage" "$custom_dir"
check_installed "$other_name $VERSION" "$other_arch" "$VERSION" "$stage" "$other_dir"
check_icon "$other_name $VERSION" "$other_arch"

msiexec /x "$(windows_path "$newer_rebuild")" /qn || fail "uninstalling failed (exit code $?)"
check_removed "$name, uninstalled" "$ARCH" "$custom_dir" "$install_dir"
for product in "$first_product" "$newer_product" "$newer_rebuild_product"; do
  [ ! -e "$WINEPREFIX/drive_c/windows/Installer/$product" ] || fail "the cached icon folder of $product is left"
done
check_installed "$other_name $VERSION, after $name was uninstalled" "$other_arch" "$VERSION" "$stage" "$other_dir"

msiexec /x "$(windows_path "$other")" /qn || fail "uninstalling $other failed (exit code $?)"
check_removed "$other_name, uninstalled" "$other_arch" "$other_dir"
[ -z "$(installed_products)" ] || fail "Apps & features entries are left: $(installed_products)"
left=$(wine_run reg query 'HKLM\Software\Classes\Installer' /s | grep -i -B2 hostprobe || true)
[ -z "$left" ] || fail "the installer's registration of a product is left:"$'\n'"$left"
# Uninstalling a product that is not installed, by its ProductCode.
code=$(msiexec_code /x "$newer_rebuild_product" /qn)
[ "$code" = 1605 ] || fail "uninstalling $newer_rebuild_product again ended with $code, not 1605"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Installed and ran $older; replaced it with a rebuild in another folder without the shortcut, upgraded" \
     "and repaired it there; was refused a downgrade; put the shortcut back; installed $other beside it;" \
     "uninstalled each, leaving nothing."
