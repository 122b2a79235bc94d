#!/usr/bin/env bash
# Builds the Windows programs, their installer and their test suites (scripts/build-windows.sh
# --tests), with Qt from the tar ball only, and checks them under Wine: every suite by ctest,
# the icon, version block and manifest of both programs, the sounds built into quilbo.exe, the
# reports of quilbo-analyze.exe against Linux's, the relink kit (it links both programs again
# byte for byte), and the installer in a fresh Wine prefix: a silent install, its files,
# Start-menu link and uninstall entry, the installed program's real window on a virtual display
# (scripts/check-window.sh), its quilbo-analyze.exe on a console, and a silent uninstall that
# leaves none of the program's files but the user's settings.
set -euo pipefail
root=$(cd "$(dirname "$0")" && cd .. && pwd)
jobs=${QUILBO_JOBS:-$(nproc)}
build=$root/build-windows

"$root/scripts/install-deps.sh" windows
# shellcheck source=require.sh
source "$root/scripts/require.sh"
require_commands ctest wine wineserver wineboot winepath wrestool icotool python3 unzip Xvfb \
  openbox xdotool xwininfo xprop import convert

"$root/scripts/build-windows.sh" --tests --no-qt-build
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
qt=${XDG_CACHE_HOME:-$HOME/.cache}/quilbo/qt-win-6.4.2

# Wine's prefixes and whatever Wine writes into HOME stay in temporary folders; no menu entries
# of the host's desktop are made for the Start-menu links.
scratch=$(mktemp -d)
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config WINEDEBUG=-all
export WINEDLLOVERRIDES=winemenubuilder.exe=d
mkdir -p "$HOME"
trap 'wineserver --kill 2>/dev/null || true; rm -rf "$scratch"' EXIT
# shellcheck source=wine-prefix.sh
source "$root/scripts/wine-prefix.sh"
export WINEPREFIX
WINEPREFIX=$(mktemp -d "$scratch/suites.XXXX")
# The prefix is made once before the suites run side by side.
serve_wine_prefix

echo "== Windows suites under Wine"
# Timing checks of the windows may miss once under emulation: a failed suite runs again.
if ! ctest --test-dir "$build" -j "$jobs" --output-on-failure --repeat until-pass:2; then
  # Qt Test writes its results under Wine only to a file.
  grep -l '^FAIL!' "$build"/tests/*/*.txt "$build"/tests/*/*/*.txt 2>/dev/null |
    xargs -r grep -H -A1 '^FAIL!' >&2
  exit 1
fi

echo "== the icon, version block and manifest of the programs"
icons=$(wrestool --extract --type=group_icon "$build/bin/quilbo.exe" | icotool --list -)
for size in 16 32; do
  grep -q -- "--width=$size --height=$size --bit-depth=4" <<<"$icons" ||
    { echo "no 16-colour $size x $size icon in quilbo.exe:" >&2; echo "$icons" >&2; exit 1; }
done
echo "ok: quilbo.exe carries its icon at 16 x 16 and 32 x 32 in 16 colours"
copyright=$(grep -m 1 '^Copyright ' "$root/LICENSE")
for program in quilbo quilbo-analyze; do
  python3 "$root/scripts/check-windows-resources.py" "$build/bin/$program.exe" "$version" \
    "$copyright"
done

for sound in kakuhen normal; do
  wrestool --extract --raw --type=WAVE --name="${sound^^}_WAV" "$build/bin/quilbo.exe" |
    cmp -s - "$build/share/quilbo/$sound.wav" ||
    { echo "quilbo.exe does not carry $sound.wav as its resource ${sound^^}_WAV" >&2; exit 1; }
done
echo "ok: quilbo.exe carries kakuhen.wav and normal.wav as resources"

echo "== the same reports on Windows and Linux"
linux=$scratch/linux
cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DQUILBO_BUILD_GUI=OFF >/dev/null
cmake --build "$linux" -j "$jobs" --target quilbo-analyze >/dev/null
settings=$scratch/settings.ini
: >"$settings"
# A report without its line endings and the seconds it took, which differ from run to run.
timeless() {
  tr -d '\r' | sed -E 's/[0-9.]+ 秒$/- 秒/; s/("seconds": )[0-9.e-]+/\1-/'
}
presets=("$root"/data/machines/*.json)
side_by_side=()
for preset in "${presets[@]}"; do
  side_by_side+=(--machine "$preset")
done
for machine in options "${presets[@]}" "side by side"; do
  run=(--plays 3000 --seed 20270103 --threads 2 --quiet --settings "$settings")
  case $machine in
    options) ;;
    "side by side") run+=("${side_by_side[@]}") ;;
    *) run+=(--machine "$machine") ;;
  esac
  for format in text json; do
    formatted=("${run[@]}")
    [[ $format == json ]] && formatted+=(--json)
    "$linux/bin/quilbo-analyze" "${formatted[@]}" | timeless >"$scratch/linux.report"
    wine "$build/bin/quilbo-analyze.exe" "${formatted[@]}" >"$scratch/windows.report"
    timeless <"$scratch/windows.report" | diff "$scratch/linux.report" - >&2 ||
      { echo "the $format report of $(basename "$machine") differs on Windows" >&2; exit 1; }
  done
done
echo "ok: the reports of the options' machine, of each preset and of the presets side by side" \
  "are the same, byte for byte but for the line endings"

echo "== the relink kit"
kit=$(mktemp -d "$scratch/kit.XXXX")
(cd "$kit" && unzip -q "$build/quilbo-$version-relink-kit.zip")
"$kit/quilbo-$version-relink-kit/relink.sh" "$qt"
for program in quilbo quilbo-analyze; do
  cmp "$kit/quilbo-$version-relink-kit/bin/$program.exe" "$build/bin/$program.exe" ||
    { echo "the relink kit links another $program.exe" >&2; exit 1; }
done
echo "ok: the relink kit links both programs again, byte for byte the same"

echo "== the installer in a fresh prefix"
wineserver --kill 2>/dev/null || true
WINEPREFIX=$(mktemp -d "$scratch/installed.XXXX")
serve_wine_prefix
fail() {
  echo "test-windows: $*" >&2
  exit 1
}
# A value of the installer's uninstall entry, or nothing.
uninstall_value() {
  wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quilbo' /v "$1" \
    2>/dev/null | tr -d '\r' | awk -v key="$1" '$1 == key {sub(/^ *[^ ]+ +[^ ]+ +/, ""); print}' ||
    true
}
setup=$build/quilbo-$version-setup-x64.exe
wine "$setup" /S
location=$(uninstall_value InstallLocation)
[[ -n $location ]] || fail "the silent install registered no uninstall entry"
installed=$(winepath --unix "$location" 2>/dev/null)
[[ $location == *'\AppData\Local\Programs\Quilbo' ]] ||
  fail "installed into $location, not the user's Programs folder"
unpacked=$(mktemp -d "$scratch/zip.XXXX")
(cd "$unpacked" && unzip -q "$build/quilbo-$version-windows-x64.zip")
expected_files=$(cd "$unpacked"/* && find . -type f | sort)
present_files=$(cd "$installed" && find . -type f ! -name uninstall.exe | sort)
[[ $present_files == "$expected_files" ]] ||
  fail "the installed files differ from the zip's: $(diff <(echo "$expected_files") \
<(echo "$present_files"))"
[[ -f $installed/uninstall.exe ]] || fail "no uninstall.exe in $location"
echo "ok: installed into $location: $(wc -l <<<"$present_files") files as in the zip," \
  "and uninstall.exe"
start_menu=$(find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Quilbo.lnk')
[[ -n $start_menu ]] || fail "no Start-menu link Quilbo.lnk"
desktop=$(find "$WINEPREFIX/drive_c/users" -path '*/Desktop/Quilbo.lnk')
[[ -z $desktop ]] || fail "a silent install made a desktop link, which is left to the user"
echo "ok: Start-menu link ${start_menu#"$WINEPREFIX/"}, no desktop link"
declare -A entry=(
  [DisplayName]=Quilbo
  [DisplayVersion]=$version
  [Publisher]="Quilbo developers"
  [DisplayIcon]="$location\\bin\\quilbo.exe,0"
  [UninstallString]="\"$location\\uninstall.exe\""
  [QuietUninstallString]="\"$location\\uninstall.exe\" /S"
)
for name in "${!entry[@]}"; do
  [[ $(uninstall_value "$name") == "${entry[$name]}" ]] ||
    fail "uninstall entry $name is '$(uninstall_value "$name")', not '${entry[$name]}'"
done
size=$(uninstall_value EstimatedSize)
size=${size:-0}
size_kib=$(du -sk --apparent-size "$installed" | cut -f1)
((size > size_kib / 2 && size < size_kib * 2)) ||
  fail "uninstall entry EstimatedSize is '$size', the files take $size_kib KiB"
echo "ok: uninstall entry with ${!entry[*]} and EstimatedSize $((size)) KiB"

echo "== the installed program's window under Wine"
"$root/scripts/check-window.sh" --wine-prefix "$WINEPREFIX" --spin-rate \
  "$installed/bin/quilbo.exe"
# The check ends the prefix's server with the program's processes; the rest runs without a display.
serve_wine_prefix
report=$(wine "$installed/bin/quilbo-analyze.exe" --plays 10 --seed 1 --quiet 2>&1) ||
  fail "the installed quilbo-analyze.exe failed: $report"
[[ $report == *"1/250"* ]] || fail "the installed quilbo-analyze.exe reported: $report"
echo "ok: the installed quilbo-analyze.exe reports on the stored settings"
# Wine gives a program started on a terminal a console, whose text the terminal then shows.
shown=$(python3 "$root/tests/platform/console/onterminal.py" wine \
  "$installed/bin/quilbo-analyze.exe" --plays 10 --seed 1 --quiet 2>&1 |
  sed 's/\x1b\[[0-9;?]*[A-Za-z]//g')
[[ $shown == *"遊戯分析"*"シード"*"回転"* ]] ||
  fail "quilbo-analyze.exe on a console shows: $shown"
echo "ok: quilbo-analyze.exe on a console shows its Japanese report"

echo "== the silent uninstall"
quiet=$(uninstall_value QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
wine "$uninstaller" "${quiet##*\" }"
# The uninstaller runs on as a copy of itself in the temporary folder once the first has ended.
for _ in {1..120}; do
  [[ -e $installed || -n $(uninstall_value DisplayName) ]] || break
  sleep 1
done
left=$(find "$installed" 2>/dev/null || true)
[[ -z $left ]] || fail "the uninstall left $left"
[[ -z $(find "$WINEPREFIX/drive_c/users" -name Quilbo.lnk) ]] || fail "the uninstall left a link"
[[ -z $(uninstall_value DisplayName) ]] || fail "the uninstall left its uninstall entry"
wine reg query 'HKCU\Software\Quilbo\Quilbo\Option' /v Opt101 2>/dev/null | grep -q 250 ||
  fail "the silent uninstall removed the user's settings"
echo "ok: the silent uninstall removed the program's files, link and entry, and kept the settings"
