#!/usr/bin/env bash
# Makes every picture in docs/ on a virtual display, from the grab tools that the test build
# makes: the main window in mid-play, the options dialog and the About box as a user first
# sees them, the slump graph after a fixed stretch of spins, the play analysis window after a
# finished run of the first-run options and of a preset of states (its 期待値 by start spin),
# that one also at 150 %, and the machines window editing a preset while comparing it with
# three machines, with its comparison's table on its own. Every play starts from a fixed seed.
# Usage: scripts/screenshots.sh [build folder, default build-test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-test}")
for tool in mainwindow_grab dialog_grab slumpgraph_grab analysiswindow_grab machineswindow_grab; do
  if [[ ! -x $build/bin/$tool ]]; then
    echo "no $build/bin/$tool: build the target $tool first" >&2
    exit 1
  fi
done
# shellcheck source=virtual-display.sh
source "$root/scripts/virtual-display.sh"
start_virtual_session
mkdir -p "$root/docs"

"$build/bin/mainwindow_grab" "$root/docs/mainwindow.png"
"$build/bin/dialog_grab" "$root/docs/options.png" "$root/docs/about.png"
"$build/bin/slumpgraph_grab" "$root/docs/slumpgraph.png"
"$build/bin/analysiswindow_grab" "$root/docs/analysis.png" "$root/docs/analysis-machine.png"
QT_SCALE_FACTOR=1.5 "$build/bin/analysiswindow_grab" "$session_dir/analysis-150.png" \
  "$root/docs/analysis-machine-150.png"
"$build/bin/machineswindow_grab" "$root/docs/machines.png" "$root/docs/comparison.png"
echo "wrote docs/mainwindow.png, options.png, about.png, slumpgraph.png, analysis.png," \
  "analysis-machine.png, analysis-machine-150.png, machines.png and comparison.png"
