#!/usr/bin/env bash
# Makes the pictures of the windows in docs/ on a virtual display, from the grab tools that
# the test build makes (bin/mainwindow_grab plays a fixed stretch of spins first).
# Usage: scripts/screenshots.sh [build folder, default build-test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-test}")
# shellcheck source=virtual-display.sh
source "$root/scripts/virtual-display.sh"

work=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$work"' EXIT
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$root/docs"
chmod 700 "$XDG_RUNTIME_DIR"
start_virtual_display

# The main window in mid-play.
"$build/bin/mainwindow_grab" "$root/docs/mainwindow.png"
echo "wrote docs/mainwindow.png"
