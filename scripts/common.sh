# Shared by the scripts: choosing the build, the Wine prefix and the display.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Every build tree lies below this folder, one per target and compiler.
BUILD_ROOT="${HOSTPROBE_BUILD_ROOT:-$ROOT/build}"
export WINEDEBUG=${WINEDEBUG:--all}
# The prefix is disposable: Wine must not mirror its Start-menu shortcuts
# (an installed package's, say) into this machine's own desktop menus.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"

# Picks the Wine loader and the Windows architecture to build for. The program
# ships as 32-bit; where this machine's kernel cannot start 32-bit programs
# (Wine's 32-bit loader is a 32-bit Linux program), the same sources are built
# for 64-bit Windows instead, so they can still run here.
# HOSTPROBE_TARGET=x86_64-w64-mingw32 picks the 64-bit build where both run.
pick_target() {
  WINESERVER=/usr/lib/wine/wineserver64
  if [ "${HOSTPROBE_TARGET:-}" = x86_64-w64-mingw32 ] && /usr/lib/wine/wine64 --version >/dev/null 2>&1; then
    HOSTPROBE_WINE=/usr/lib/wine/wine64
    TARGET=x86_64-w64-mingw32
  elif wine --version >/dev/null 2>&1; then
    HOSTPROBE_WINE=$(command -v wine)
    TARGET=i686-w64-mingw32
  elif /usr/lib/wine/wine64 --version >/dev/null 2>&1; then
    HOSTPROBE_WINE=/usr/lib/wine/wine64
    TARGET=x86_64-w64-mingw32
    echo "note: this machine cannot run 32-bit Linux programs, so Wine cannot start" \
         "32-bit Windows programs here; building and running the 64-bit build." >&2
  else
    echo "error: Wine does not start here" >&2
    return 1
  fi
  export HOSTPROBE_WINE WINESERVER TARGET
  BUILD_DIR="$BUILD_ROOT/$TARGET"
  export WINEPREFIX="$BUILD_DIR/wineprefix"
  export WINEARCH=win64
}

# Configures and builds one tree; extra arguments go to cmake's configure step.
build_tree() {
  local dir=$1 toolchain=$2
  shift 2
  cmake -S "$ROOT" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/$toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# The second compiler: builds a target's sources with clang
# (cmake/clang-<target>.cmake) into build/clang-<target>/, without the tests
# (scripts/tidy.sh compiles those with clang's front end), then the SDK's
# examples against the SDK that tree installs, with their compile commands.
build_clang_tree() {
  local target=$1 dir="$BUILD_ROOT/clang-$1"
  build_tree "$dir" "clang-$target" -DHOSTPROBE_BUILD_TESTS=OFF
  cmake --install "$dir" --component sdk --prefix "$dir/sdk" >/dev/null
  cmake -S "$ROOT/examples" -B "$dir/examples" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/clang-$target.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$dir/sdk" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        >/dev/null
  cmake --build "$dir/examples" -j "$(nproc)"
}

# Creates the disposable prefix when it is missing, then starts the Wine server
# and its background services outside any pipe, so nothing that waits on a
# pipe (ctest, a command substitution) waits for them. Every start brings the
# prefix, new or made by an older script, up to what the programs need to look
# as they do on Windows (see link_wine_fonts and follow_window_manager).
start_wine() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX ..." >&2
    "$HOSTPROBE_WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -w
    keep_pristine_prefix
  fi
  link_wine_fonts
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  "$HOSTPROBE_WINE" wineboot </dev/null >/dev/null 2>&1 || true
  follow_window_manager
}

# Keeps a copy of the new prefix that nothing ever starts, $WINEPREFIX.pristine,
# for the tests that need new prefixes of their own: they copy it instead of
# creating each (about 20 s and 1.3 GB). It names the Wine that made it.
keep_pristine_prefix() {
  rm -rf "$WINEPREFIX.pristine"
  copy_wine_prefix "$WINEPREFIX" "$WINEPREFIX.pristine"
  "$HOSTPROBE_WINE" --version >"$WINEPREFIX.pristine/wine-version"
}

# Copies a prefix whose Wine server is stopped, in about a second. Wine's own
# programs and DLLs (drive_c/windows/system32, syswow64 and winsxs: nearly
# all of the prefix) are hard links, as Wine never writes them again but to
# update the prefix for another version of itself; the rest is copied (the
# Wine server rewrites its registry files in place).
copy_wine_prefix() { # from to
  local folder
  mkdir -p "$2"
  (cd "$1" && tar -cf - --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 \
                         --exclude=./drive_c/windows/winsxs .) | (cd "$2" && tar -xf -)
  for folder in system32 syswow64 winsxs; do
    if [ -d "$1/drive_c/windows/$folder" ]; then cp -al "$1/drive_c/windows/$folder" "$2/drive_c/windows/"; fi
  done
}

# Debian's Wine does not find its own fonts (package fonts-wine, in
# /usr/share/wine/fonts): it looks only in the prefix's C:\windows\Fonts, and
# without them every face, "MS Sans Serif" included, falls back to DejaVu Sans,
# which is wider. Links each one the prefix lacks.
WINE_FONTS=/usr/share/wine/fonts
link_wine_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  [ -d "$WINE_FONTS" ] || return 0
  mkdir -p "$fonts"
  for font in "$WINE_FONTS"/*; do
    [ -e "$fonts/${font##*/}" ] || ln -sf "$font" "$fonts/"
  done
}

# With no window manager on the display (Xvfb), Wine waits for one to frame,
# maximise or hide a window, in vain: windows get no title bar or frame, a
# maximised window keeps its size, and hiding one costs two seconds. Managed=N
# has Wine draw and manage its windows itself there; with a window manager the
# prefix keeps Wine's default, so the manager frames them.
follow_window_manager() {
  [ -n "${DISPLAY:-}" ] || return 0
  local key='HKCU\Software\Wine\X11 Driver'
  if window_manager_running; then
    "$HOSTPROBE_WINE" reg delete "$key" /v Managed /f </dev/null >/dev/null 2>&1 || true
  else
    "$HOSTPROBE_WINE" reg add "$key" /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
  fi
}

# Whether a window manager runs on $DISPLAY (every current one announces
# itself on the root window, as the window manager hints standard asks).
window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Holds Wine's desktop open until the server stops: Wine closes it shortly
# after the last window process ends, and a window test starting just then
# would fail to create its windows. stop_wine ends it with the server.
keep_desktop_open() {
  "$HOSTPROBE_WINE" "$BUILD_DIR/bin/desktop_keeper.exe" </dev/null >/dev/null 2>&1 &
}

stop_wine() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w >/dev/null 2>&1 || true
}

# Without a usable display, starts Xvfb on a free display number of its own.
XVFB_PID=
start_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local fifo number
  fifo=$(mktemp -u) && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
}

stop_display() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
