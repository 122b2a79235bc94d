#!/usr/bin/env bash
# Builds Quilbo and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# QUILBO_JOBS sets how many jobs build at once; all cores by default.
jobs=${QUILBO_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "QUILBO_JOBS must be a whole number above 0" >&2; exit 2; }
"$root/scripts/install-deps.sh" run
# shellcheck source=require.sh
source "$root/scripts/require.sh"
require_commands cmake ninja
cmake -S "$root" --preset release
cmake --build "$root/build" -j "$jobs"
exec "$root/build/bin/quilbo"
