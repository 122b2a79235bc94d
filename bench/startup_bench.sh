#!/usr/bin/env bash
# Start-up to first paint on a virtual display: Quilbo against a minimal Qt window, each
# started afresh in interleaved rounds, timed from just before the start to the end of the
# first paint; the medians and their ratio.
# Usage: bench/startup_bench.sh [build folder with the benchmarks, default build-bench] [rounds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
rounds=${2:-21}
# shellcheck source=../scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"
require_commands bc
start_virtual_session
# The program finds its sounds beside its data, as it would once installed.
cd "$build/bin"

declare -A times
echo "$rounds rounds; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 0; round < rounds; round++)); do
  for program in startup_minimal startup_quilbo; do
    start=$(date +%s%N)
    painted=$("./$program")
    times[$program]+="$(((painted - start) / 1000)) "
  done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
minimal=$(echo "${times[startup_minimal]}" | median)
quilbo=$(echo "${times[startup_quilbo]}" | median)
printf 'minimal Qt window: %6.1f ms\n' "$(echo "$minimal / 1000" | bc -l)"
printf 'Quilbo:            %6.1f ms (%.2fx)\n' "$(echo "$quilbo / 1000" | bc -l)" \
  "$(echo "$quilbo / $minimal" | bc -l)"
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
