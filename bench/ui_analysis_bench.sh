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
start_virtual_session

"$build/bin/ui_analysis_bench" "$build/bin/quilbo-analyze" "${2:-9}"
