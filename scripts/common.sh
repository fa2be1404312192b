# Shared by run.sh and test.sh: choosing the build, the Wine prefix and the display.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEDEBUG=${WINEDEBUG:--all}

# Picks the Wine loader and the Windows architecture to build for. The program
# ships as 32-bit; where this machine's kernel cannot start 32-bit programs
# (Wine's 32-bit loader is a 32-bit Linux program), the same sources are built
# for 64-bit Windows instead, so they can still run here.
pick_target() {
  WINESERVER=/usr/lib/wine/wineserver64
  if wine --version >/dev/null 2>&1; then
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
  BUILD_DIR="${HOSTPROBE_BUILD_ROOT:-$ROOT/build}/$TARGET"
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

# Creates the disposable prefix when it is missing, then starts the Wine server
# and its background services outside any pipe, so nothing that waits on a
# pipe (ctest, a command substitution) waits for them.
start_wine() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX ..." >&2
    "$HOSTPROBE_WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -w
  fi
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  "$HOSTPROBE_WINE" wineboot </dev/null >/dev/null 2>&1 || true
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
