#!/usr/bin/env bash
# Installs the Debian package on this machine as a user would, checks what it put in place
# (the menu entry, the AppStream description, the manual pages), that quilbo-analyze answers
# and that the installed program shows its window, loads its sound module and opens its sounds
# from the installed data folder, then removes the package again. Needs root or sudo. It
# refuses a machine where quilbo is already installed, so a real installation is never
# replaced, and holds a lock so that two checks on one machine take turns.
# Usage: scripts/check-package.sh path/to/quilbo_<version>_<arch>.deb
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 path/to/quilbo_<version>_<arch>.deb" >&2
  exit 2
fi
package=$(realpath "$1")
version=$(dpkg-deb --field "$package" Version)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=virtual-display.sh
source "$here/virtual-display.sh"
require_commands desktop-file-validate appstreamcli man strace xdotool

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  require_commands sudo
  sudo=(sudo)
fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300)

fail() {
  echo "check-package: $*" >&2
  exit 1
}

installed() {
  dpkg-query -W -f='${Status}' quilbo 2>/dev/null | grep -q "install ok installed"
}

exec 9>/run/lock/quilbo-package-check
flock --wait 900 9 || fail "another package check held the lock for 15 minutes"
installed && fail "quilbo is already installed on this machine; remove it to run this check"

program_pid=
we_installed=
cleanup() {
  if [[ -n $program_pid ]]; then
    kill "$program_pid" 2>/dev/null || true
  fi
  stop_virtual_session
  if [[ -n $we_installed ]]; then
    "${apt[@]}" purge quilbo >/dev/null
  fi
}
start_virtual_session
trap cleanup EXIT

echo "package: $(basename "$package"), $(stat -c %s "$package") bytes"
dpkg-deb --field "$package" Depends Recommends Suggests
"${apt[@]}" install "$package" >/dev/null
we_installed=yes
installed || fail "apt-get did not install the package"

files=$(dpkg -L quilbo)
file_ending() {
  grep -E "$1\$" <<<"$files" | head -n 1
}
program=$(file_ending '/(bin|games)/quilbo')
analyzer=$(file_ending '/(bin|games)/quilbo-analyze')
sound=$(file_ending '/quilbo/kakuhen.wav')
sound_module=$(file_ending '/lib/([^/]+/)?quilbo/libquilbo_qtsound\.so')
desktop_entry=$(file_ending '/applications/quilbo.desktop')
metainfo=$(file_ending '/metainfo/[^/]*\.metainfo\.xml')
for found in program analyzer sound sound_module desktop_entry metainfo; do
  [[ -n ${!found} ]] || fail "the package holds no $found"
done
grep -qE '/quilbo/schemas/quilbo-analyze-report-[0-9]+\.schema\.json$' <<<"$files" ||
  fail "the package holds no JSON Schema of quilbo-analyze's report"
for size in 16 32 48 64 128 256; do
  grep -q "/icons/hicolor/${size}x${size}/apps/quilbo.png\$" <<<"$files" ||
    fail "the package holds no icon of $size pixels"
done

desktop-file-validate "$desktop_entry" || fail "the installed menu entry does not validate"
appstreamcli validate --no-net "$metainfo" >/dev/null ||
  fail "the installed AppStream description does not validate: $(appstreamcli validate --no-net "$metainfo")"
echo "ok: menu entry and AppStream description validate"
pages=$(grep -E '/man1/[^/]*\.1\.gz$' <<<"$files")
for expected in quilbo quilbo-analyze; do
  grep -q "/$expected\\.1\\.gz\$" <<<"$pages" || fail "the package holds no manual page $expected(1)"
done
for page in $pages; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
done
echo "ok: manual pages $(xargs basename -a <<<"$pages" | tr '\n' ' ')format without a warning"

answer=$("$analyzer" --version)
[[ $answer == *"$version"* ]] || fail "quilbo-analyze --version says '$answer', not $version"
echo "ok: $answer"

# From an empty working folder the program can only find its sounds in its data folder.
cd "$session_dir"
strace -f -qq -e trace=openat -o "$session_dir/trace" "$program" >"$session_dir/output" 2>&1 &
tracer_pid=$!
window=
for ((tries = 0; tries < 150; tries++)); do
  window=$(xdotool search --onlyvisible --name '^Quilbo$' 2>/dev/null | head -n 1) || true
  [[ -n $window ]] && break
  kill -0 "$tracer_pid" 2>/dev/null || fail "the installed program ended: $(cat "$session_dir/output")"
  sleep 0.1
done
[[ -n $window ]] || fail "the installed program showed no window titled Quilbo"
program_pid=$(xdotool getwindowpid "$window")
# The sounds are made ready once the window has been painted, through the sound module.
data_folder=$(dirname "$sound")
opened() {
  grep -qE "openat\\(.*\"$1\", O_RDONLY.*\\) = [0-9]+\$" "$session_dir/trace"
}
for ((tries = 0; tries < 100; tries++)); do
  opened "$data_folder/kakuhen.wav" && opened "$data_folder/normal.wav" && opened "$sound_module" &&
    break
  sleep 0.1
done
kill "$program_pid"
wait "$tracer_pid" || true
program_pid=
for path in "$sound_module" "$data_folder/kakuhen.wav" "$data_folder/normal.wav"; do
  opened "$path" || fail "the installed program did not open $path"
done
echo "ok: the installed program shows its window, loads $sound_module" \
  "and opens its sounds from $data_folder"

"${apt[@]}" purge quilbo >/dev/null
we_installed=
installed && fail "the package is still installed after apt-get purge"
[[ ! -e $program && ! -e $sound && ! -e $sound_module ]] ||
  fail "files of the package are left after apt-get purge"
echo "ok: the package removes cleanly"
