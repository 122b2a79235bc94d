#!/usr/bin/env bash
# Runs the analysis window's benchmark on a virtual display, with a settings folder of its
# own so that the window and quilbo-analyze both play the first-run options.
# Usage: bench/ui_analysis_bench.sh [build folder with the benchmarks, default build-bench]
#        [repetitions]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
# shellcheck source=../scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"

work=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$work"' EXIT
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
start_virtual_display

"$build/bin/ui_analysis_bench" "$build/bin/quilbo-analyze" "${2:-9}"
