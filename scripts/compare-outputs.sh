#!/usr/bin/env bash
# Shows whether two builds draw the same pictures and report the same analysis: for a change
# meant to leave what the user sees as it was. Both builds need the grab tools (the test build).
# The elapsed time is the one figure that differs from run to run: it is masked in the reports,
# and for the pictures the box of differing pixels is printed so that it can be checked to lie
# on the status line's time alone.
# Usage: scripts/compare-outputs.sh OLD_BUILD NEW_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=virtual-display.sh
source "$root/scripts/virtual-display.sh"
require_commands compare convert
start_virtual_session

runs=(
  "--plays 2000 --seed 1"
  "--plays 2000 --seed 7 --lang en"
  "--plays 500 --seed 3 --json"
  "--plays 300 --seed 5 --spin-by-spin --lang en"
  "--plays 1000 --seed 9 --hours 0.5 --kakuhen-cost -2"
)
mask_time='s/[0-9.]+ (s|秒)(, spin by spin|、1 回転ずつ)?$/T \1\2/; s/"seconds": *[0-9.e-]+/"seconds": T/'
capture() {
  local build=$1 out=$2 index=0
  mkdir -p "$out"
  for run in "${runs[@]}"; do
    # shellcheck disable=SC2086
    "$build/bin/quilbo-analyze" $run --threads 3 2>/dev/null | sed -E "$mask_time" >"$out/report-$index.txt"
    index=$((index + 1))
  done
  "$build/bin/mainwindow_grab" "$out/mainwindow.png"
  "$build/bin/dialog_grab" "$out/options.png" "$out/about.png"
  "$build/bin/slumpgraph_grab" "$out/slumpgraph.png"
  "$build/bin/analysiswindow_grab" "$out/analysis.png"
}
capture "$old" "$work/old"
capture "$new" "$work/new"

status=0
for file in "$work/old"/*; do
  name=$(basename "$file")
  if cmp -s "$file" "$work/new/$name"; then
    echo "same       $name"
  elif [[ $name == *.png ]]; then
    compare "$file" "$work/new/$name" -compose Src -highlight-color White -lowlight-color Black \
      "$work/difference.png" 2>/dev/null || true
    echo "different  $name: pixels differ within $(convert "$work/difference.png" -trim -format '%wx%h at %X%Y' info:)"
    status=1
  else
    echo "different  $name"
    diff "$file" "$work/new/$name" | head -20
    status=1
  fi
done
exit "$status"
