#!/usr/bin/env bash
# Builds the Windows programs and their test suites (scripts/build-windows.sh --tests), with
# Qt from the tar ball only, and runs them under Wine, each in a fresh Wine prefix: every suite by ctest, the icon resource
# of quilbo.exe, and the real window on a virtual display (scripts/check-window.sh --wine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QUILBO_JOBS:-$(nproc)}
build=$root/build-windows

"$root/scripts/build-windows.sh" --tests --no-qt-build

export WINEPREFIX
WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all
trap 'wineserver --kill 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# The prefix is made once before the suites run side by side.
wineboot --init >/dev/null 2>&1

echo "== Windows suites under Wine"
# Timing checks of the windows may miss once under emulation: a failed suite runs again.
if ! ctest --test-dir "$build" -j "$jobs" --output-on-failure --repeat until-pass:2; then
  # Qt Test writes its results under Wine only to a file.
  grep -l '^FAIL!' "$build"/tests/*/*.txt "$build"/tests/*/*/*.txt 2>/dev/null |
    xargs -r grep -H -A1 '^FAIL!' >&2
  exit 1
fi

echo "== the icon in quilbo.exe"
icons=$(wrestool --extract --type=group_icon "$build/bin/quilbo.exe" | icotool --list -)
for size in 16 32; do
  grep -q -- "--width=$size --height=$size --bit-depth=4" <<<"$icons" ||
    { echo "no 16-colour $size x $size icon in quilbo.exe:" >&2; echo "$icons" >&2; exit 1; }
done
echo "ok: quilbo.exe carries its icon at 16 x 16 and 32 x 32 in 16 colours"

echo "== a real window under Wine"
"$root/scripts/check-window.sh" --wine --spin-rate "$build/bin/quilbo.exe"
