#!/usr/bin/env bash
# Builds Quilbo and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILBO_BUILD_TESTS=OFF
cmake --build "$root/build"
exec "$root/build/bin/quilbo"
