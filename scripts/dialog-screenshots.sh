#!/usr/bin/env bash
# Makes docs/options.png and docs/about.png: the options dialog and the About box as a user
# first sees them, on a virtual display, from the grab tool that the test build makes
# (bin/dialog_grab).
# Usage: scripts/dialog-screenshots.sh [build folder, default build-test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-test}")
grab=$build/bin/dialog_grab
if [[ ! -x $grab ]]; then
  echo "no $grab: build the target dialog_grab first" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$root/docs"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
  "$grab" "$root/docs/options.png" "$root/docs/about.png"
echo "wrote docs/options.png and docs/about.png"
