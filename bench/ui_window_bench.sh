#!/usr/bin/env bash
# Runs the main window's benchmarks on a virtual display: spins per second of wall time at
# spinInterval 1, 2, 5 and 10 over ten seconds each, then the time of a spin over an empty
# and over a million-line history, and the memory a history line takes.
# Usage: bench/ui_window_bench.sh [build folder with the benchmarks, default build-bench]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
# shellcheck source=../scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"
start_virtual_session

for interval in 1 2 5 10; do
  "$build/bin/ui_spin_rate" "$interval" 10
done
# Short interleaved repetitions keep a busy machine from favouring one history size.
"$build/bin/ui_history_bench" --benchmark_repetitions=30 --benchmark_min_time=0.3 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
