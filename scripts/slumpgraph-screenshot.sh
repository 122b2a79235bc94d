#!/usr/bin/env bash
# Makes docs/slumpgraph.png, the slump graph after a fixed stretch of spins, on a virtual
# display, from the grab tool that the test build makes.
# Usage: scripts/slumpgraph-screenshot.sh [build folder, default build-test]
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

"$build/bin/slumpgraph_grab" "$root/docs/slumpgraph.png"
echo "wrote docs/slumpgraph.png"
