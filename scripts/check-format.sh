#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as .clang-format asks; each file found wanting
# is named with its first differing lines. `clang-format -i FILE` lays a file out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=require.sh
source "$root/scripts/require.sh"
require_commands git clang-format
cd "$root"
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "ok: ${#files[@]} C++ files laid out as .clang-format asks"
