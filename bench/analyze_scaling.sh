#!/usr/bin/env bash
# Whole-process scaling of quilbo-analyze: the wall time of one run, start to exit, at 1, 2,
# 4, 8 and every thread, as the median of interleaved rounds (a busy machine then slows every
# thread count alike), with the speed-up against one thread. Beside it, the same plays split
# among as many separate one-thread runs started at once: what the machine itself gives that
# many threads of work with nothing shared, the mark the speed-up can be read against.
# Usage: bench/analyze_scaling.sh [build folder, default build-bench] [plays] [rounds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/require.sh
source "$root/scripts/require.sh"
require_commands bc
build=$(realpath "${1:-$root/build-bench}")
plays=${2:-1500000}
rounds=${3:-7}
program=$build/bin/quilbo-analyze
cores=$(nproc)
counts=(1 2 4 8 "$cores")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

declare -A times apart
echo "quilbo-analyze --plays $plays, $rounds rounds, $cores cores; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 0; round < rounds; round++)); do
  for threads in "${counts[@]}"; do
    start=$(date +%s.%N)
    HOME=$home "$program" --plays "$plays" --seed 1 --threads "$threads" --json >/dev/null
    end=$(date +%s.%N)
    times[$threads]+="$(echo "$end - $start" | bc) "
    start=$(date +%s.%N)
    for ((copy = 0; copy < threads; copy++)); do
      HOME=$home "$program" --plays $((plays / threads)) --seed $((copy + 1)) --threads 1 \
        --json >/dev/null &
    done
    wait
    end=$(date +%s.%N)
    apart[$threads]+="$(echo "$end - $start" | bc) "
  done
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
one=$(echo "${times[1]}" | median)
oneApart=$(echo "${apart[1]}" | median)
printf '%8s %10s %9s %14s %16s\n' threads "median s" speed-up "per thread" "separate runs"
for threads in "${counts[@]}"; do
  t=$(echo "${times[$threads]}" | median)
  a=$(echo "${apart[$threads]}" | median)
  printf '%8d %10.3f %8.2fx %13.2fx %15.2fx\n' "$threads" "$t" "$(echo "$one / $t" | bc -l)" \
    "$(echo "$one / $t / $threads" | bc -l)" "$(echo "$oneApart / $a" | bc -l)"
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
