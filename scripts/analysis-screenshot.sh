#!/usr/bin/env bash
# Makes docs/analysis.png, the play analysis window after a finished run of the first-run
# options with a fixed seed, on a virtual display, from the grab tool that the test build
# makes (bin/analysiswindow_grab).
# Usage: scripts/analysis-screenshot.sh [build folder, default build-test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-test}")
grab=$build/bin/analysiswindow_grab
if [[ ! -x $grab ]]; then
  echo "no $grab: build the target analysiswindow_grab first" >&2
  exit 1
fi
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

"$grab" "$root/docs/analysis.png"
echo "wrote docs/analysis.png"
