#!/usr/bin/env bash
# Checks that the C++ files are laid out as .clang-format asks and that the shell scripts are
# clean under shellcheck, builds Quilbo, runs clang-tidy over its sources (scripts/tidy.sh) and
# runs every test (among them quilbo-analyze's JSON against the schema in docs/, with
# python3-jsonschema): the suites, the same suites under AddressSanitizer and
# UndefinedBehaviorSanitizer, the settings and machine-file fuzzers for a minute each, the
# Debian package installed, started and removed again, a real window under Xvfb and its tool
# windows at three scales, and the Windows build with its suites and its window under Wine
# (scripts/test-windows.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The builds are CMakePresets.json's, which cmake and ctest read from the working folder.
cd "$root"
# QUILBO_JOBS sets how many jobs build and test at once; all cores by default.
jobs=${QUILBO_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "QUILBO_JOBS must be a whole number above 0" >&2; exit 2; }
"$root/scripts/install-deps.sh" test
# shellcheck source=require.sh
source "$root/scripts/require.sh"
require_commands cmake ctest cpack ninja clang++

# The tests never touch the user's own settings.
HOME=$(mktemp -d)
export HOME
export XDG_CONFIG_HOME=$HOME/.config
export XDG_RUNTIME_DIR=$HOME/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$HOME"' EXIT

passed=0
# Runs ctest and adds its count of passed tests to the total.
run_ctest() {
  local log
  log=$(mktemp)
  ctest "$@" --output-on-failure -j "$jobs" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local count
  count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
  rm -f "$log"
  ((status == 0)) || exit "$status"
  passed=$((passed + ${count:-0}))
}

echo "== C++ layout"
"$root/scripts/check-format.sh"
passed=$((passed + 1))

echo "== shell scripts"
"$root/scripts/check-shell.sh"
passed=$((passed + 1))

echo "== build and test"
cmake --preset test
cmake --build --preset test -j "$jobs"
run_ctest --preset test

echo "== clang-tidy over the test build's sources"
"$root/scripts/tidy.sh" "$root/build-test"
passed=$((passed + 1))

echo "== sanitizers"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
run_ctest --preset asan

echo "== fuzzing the settings texts"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
corpus=$(mktemp -d)
"$root/build-fuzz/bin/settings_fuzz" -max_total_time=60 -max_len=512 -print_final_stats=1 \
  "$corpus" "$root/tests/corpus/settings"
rm -rf "$corpus"

echo "== fuzzing the machine files"
corpus=$(mktemp -d)
"$root/build-fuzz/bin/machinefile_fuzz" -max_total_time=60 -max_len=4096 -print_final_stats=1 \
  -dict="$root/fuzz/machinefile.dict" "$corpus" "$root/data/machines1"
rm -rf "$corpus"

echo "== fuzzing the machine files of version 2"
corpus=$(mktemp -d)
"$root/build-fuzz/bin/statemachinefile_fuzz" -max_total_time=60 -max_len=8192 \
  -print_final_stats=1 -dict="$root/fuzz/statemachinefile.dict" "$corpus" "$root/data/machines" \
  "$root/data/machines1"
rm -rf "$corpus"

echo "== the Debian package"
cmake --preset package
cmake --build --preset package -j "$jobs"
rm -f "$root/build-package"/quilbo_*.deb
(cd "$root/build-package" && cpack -G DEB)
"$root/scripts/check-package.sh" "$root/build-package"/quilbo_*.deb
passed=$((passed + 1))

echo "== a real window"
"$root/scripts/check-window.sh" "$root/build-test/bin/quilbo"
passed=$((passed + 1))

echo "== the tool windows, at 100 %, 150 % and 200 %"
"$root/scripts/check-tool-windows.sh" "$root/build-test/bin/quilbo"
passed=$((passed + 1))

echo "== Windows: the cross build, its suites and its window under Wine"
windows_start=$SECONDS
timeout 1800 "$root/scripts/test-windows.sh"
passed=$((passed + 1))
echo "the Windows part took $((SECONDS - windows_start)) s"

echo "$passed passed, 0 failed"
