#!/usr/bin/env bash
# The CPU of the running main window at spinInterval 1, visible and then minimized, on a
# virtual display with a window manager (minimizing needs one), over ten seconds each.
# Usage: bench/ui_play_cpu.sh [build folder with the benchmarks, default build-bench] [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
seconds=${2:-10}
# shellcheck source=../scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"
start_virtual_session --with-window-manager

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for state in visible minimized; do
  "$build/bin/ui_play_cpu" 1 "$state" "$seconds"
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
