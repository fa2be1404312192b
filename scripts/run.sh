#!/usr/bin/env bash
# Builds the demonstration program and runs it under Wine on your display.
# With no display it runs it on a virtual one, presses "Go", saves a
# screenshot of the whole window in the build tree (it says where) and closes
# the program.
#
#   scripts/run.sh                 run it
#   scripts/run.sh --update-docs   also make the screenshot the README's
#                                  picture, docs/HostprobeDemo.png
set -euo pipefail
source "$(dirname "$0")/common.sh"

update_docs=no
case "${1:-}" in
  "") ;;
  --update-docs) update_docs=yes ;;
  *) echo "usage: scripts/run.sh [--update-docs]" >&2; exit 2 ;;
esac

bash "$ROOT/scripts/setup.sh"
pick_target

if [ "$update_docs" = no ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  build_tree "$BUILD_DIR" "$TARGET" -DHOSTPROBE_BUILD_TESTS=OFF
  trap stop_wine EXIT
  start_wine
  "$HOSTPROBE_WINE" "$BUILD_DIR/bin/HostprobeDemo.exe"
  exit 0
fi

# Headless: demo_driver.exe, built with the tests, works the program for us.
build_tree "$BUILD_DIR" "$TARGET" -DHOSTPROBE_BUILD_TESTS=ON
cleanup() { stop_wine; stop_display; }
trap cleanup EXIT
start_display
start_wine

cd "$BUILD_DIR/bin"
# Output goes to a file, not a pipe: the program keeps running after the
# driver has ended, and a pipe would wait for it.
geometry_file="$BUILD_DIR/HostprobeDemo.geometry"
"$HOSTPROBE_WINE" demo_driver.exe start-and-go </dev/null >"$geometry_file"
read -r geometry <"$geometry_file"
sleep 1 # time for the window to repaint with the values
# The picture shows this machine's facts, so it stays in the build tree
# unless asked for. -strip leaves out the time stamps, so an unchanged window
# gives the same file.
picture="$BUILD_DIR/HostprobeDemo.png"
import -window root -crop "$geometry" +repage -strip "$picture"
"$HOSTPROBE_WINE" demo_driver.exe close </dev/null
echo "Screenshot of the window after \"Go\": $picture"
if [ "$update_docs" = yes ]; then
  cp "$picture" "$ROOT/docs/HostprobeDemo.png"
  echo "Copied to $ROOT/docs/HostprobeDemo.png, the README's picture"
fi
