#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's own C++ files: the tracked
# sources a build compiles, as its compile_commands.json gives them, and the headers they
# include from the tree (not the generated ones, nor Qt's). Any finding fails the run.
# Usage: scripts/tidy.sh [build folder, default build-test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=require.sh
source "$root/scripts/require.sh"
require_commands git clang-tidy
build=$(realpath "${1:-$root/build-test}")
jobs=${QUILBO_JOBS:-$(nproc)}
if [[ ! -f $build/compile_commands.json ]]; then
  echo "no $build/compile_commands.json: configure the build first (cmake --preset test)" >&2
  exit 1
fi

# A path as a regular expression. The $ is the pattern's own, and bash's replacement has no &.
# shellcheck disable=SC2001,SC2016
escape() { sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$1"; }
# The tree's top folders that hold C++ files; the build's own folders are not among them.
folders=$(git -C "$root" ls-files '*.cpp' '*.h' | sed -n 's#/.*##p' | sort -u | paste -sd '|')
sources="^$(escape "$root")/($folders)/.*\\.cpp\$"
# A library's headers are also reached through the links of the build's include roots.
headers="^($(escape "$root")|$(escape "$build")/include/[^/]+)/($folders)/"

files=()
while IFS= read -r file; do
  files+=("$file")
done < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
  grep -E "$sources" | sort -u)

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
if command -v run-clang-tidy >/dev/null; then
  run-clang-tidy -quiet -p "$build" -j "$jobs" -header-filter="$headers" "$sources" \
    >"$log" 2>&1 || status=$?
else
  printf '%s\0' "${files[@]}" |
    xargs -0 -P "$jobs" -n 4 clang-tidy --quiet -p "$build" --header-filter="$headers" \
      >"$log" 2>&1 || status=$?
fi
# What is left once the command lines, the counts of warnings in Qt's and the system's
# headers and the colours are gone is the findings.
sed 's/\x1b\[[0-9;]*m//g' "$log" |
  grep -vE '^[^ ]*clang-tidy[^ ]* |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' || true
if ((status != 0)); then
  echo "clang-tidy found the faults above" >&2
  exit 1
fi
echo "ok: clang-tidy finds nothing in ${#files[@]} C++ sources and their headers"
