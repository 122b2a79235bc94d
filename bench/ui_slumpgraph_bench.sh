#!/usr/bin/env bash
# Runs the slump graph's benchmarks on a virtual display: the spin rate at spinInterval 1 with
# the graph closed and open, then the cost of an append and of one picture.
# Usage: bench/ui_slumpgraph_bench.sh [build folder with the benchmarks, default build-bench]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
# shellcheck source=../scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"
start_virtual_session

"$build/bin/ui_slumpgraph_spin_rate" 5 4
# Short interleaved repetitions keep a busy machine from favouring one length of play.
"$build/bin/ui_slumpgraph_bench" --benchmark_repetitions=10 --benchmark_min_time=0.2 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
