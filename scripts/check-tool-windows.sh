#!/usr/bin/env bash
# Starts the built program on a virtual display with a window manager at 100 %, 150 % and 200 %
# (QT_SCALE_FACTOR, on a screen of 1280 × 1024, 1920 × 1080 and 2560 × 1440) and opens its tool
# windows from the keyboard as a user would: ツール → 収支シミュレーション, from there 機種比較,
# and ツール → 台を選ぶ with its ファイルから開く dialog. Each window must lie whole on the
# screen, and a picture of it taken from the display (import) must be the window's size and
# show more than a few colours; Esc closes each again.
# Runs headless with no input; a temporary HOME keeps the user's settings out of reach.
# Usage: scripts/check-tool-windows.sh path/to/quilbo
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 path/to/quilbo" >&2
  exit 2
fi
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=virtual-display.sh
source "$here/virtual-display.sh"
require_commands xdotool xwininfo import convert identify

program_pid=
scale=
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  stop_virtual_session
}
trap cleanup EXIT

fail() {
  echo "check-tool-windows at ${scale:-?}: $*" >&2
  [[ -n $session_dir && -s $session_dir/output ]] &&
    sed 's/^/  program: /' "$session_dir/output" >&2
  exit 1
}

# Starts the program and sets `window` to its visible main window.
start_program() {
  QT_SCALE_FACTOR=$scale "$program" >"$session_dir/output" 2>&1 &
  program_pid=$!
  window=
  local tries
  for ((tries = 0; tries < 300; tries++)); do
    window=$(xdotool search --onlyvisible --name '^Quilbo$' 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing a window"
    sleep 0.1
  done
  [[ -n $window ]] || fail "no visible window titled Quilbo appeared"
  timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.3
}

# Waits until a window other than $1 is active and prints it.
await_other_active() {
  local tries active
  for ((tries = 0; tries < 100; tries++)); do
    active=$(xdotool getactivewindow 2>/dev/null) || true
    if [[ -n $active && $active != "$1" ]]; then
      echo "$active"
      return
    fi
    sleep 0.1
  done
  return 1
}

# Waits until window $2 is no longer shown.
await_closed() {
  local tries
  for ((tries = 0; tries < 50; tries++)); do
    xwininfo -id "$2" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  fail "$1 is still shown after Esc"
}

# The place and size of the window xwininfo is given ("-id ID" or "-root") as
# "x y width height", and a window's frame's extents as
# "left right top bottom" (zeros for a window without a frame, as a menu).
geometry() {
  xwininfo "$@" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p; ' | tr -d ,)
  echo "${extents:-0 0 0 0}"
}

# Checks window $2, named $1 in messages: once its place has settled, its frame lies whole on
# the screen, and a picture of it from the display is its size and not blank.
check_window() {
  local what=$1 id=$2 place last='' tries
  # The program may place a window again once its frame has come.
  for ((tries = 0; tries < 30; tries++)); do
    place="$(geometry -id "$id") $(frame_extents "$id")"
    [[ $place == "$last" ]] && break
    last=$place
    sleep 0.2
  done
  local x y width height left right top bottom screen_width screen_height
  read -r x y width height left right top bottom <<<"$place"
  read -r screen_width screen_height < <(geometry -root | awk '{print $3, $4}')
  ((x - left >= 0 && y - top >= 0 && x + width + right <= screen_width &&
    y + height + bottom <= screen_height)) ||
    fail "$what: its frame from ($((x - left)), $((y - top))) to" \
      "($((x + width + right)), $((y + height + bottom))) leaves the screen of" \
      "$screen_width x $screen_height"
  local picture=$session_dir/picture.png size colours
  import -window "$id" "$picture" 2>/dev/null || fail "$what: no picture could be taken"
  size=$(identify -format '%w %h' "$picture")
  [[ $size == "$width $height" ]] ||
    fail "$what: the picture is ${size/ / x }, the window $width x $height"
  colours=$(convert "$picture" -format '%k' info:)
  ((colours > 8)) || fail "$what: the picture shows only $colours colours"
  echo "ok: $what: $width x $height at ($x, $y), whole on the screen, $colours colours"
}

# Opens the submenu or dialog that $2 (keys, pressed one at a time) leads to from window $1 and
# sets `opened` to it.
open_from() {
  local from=$1 key
  shift
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
  opened=$(await_other_active "$from") || fail "nothing opened for $*"
}

# The visible windows of the program, one a line.
visible_windows() {
  xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | sort || true
}

check_analysis_windows() {
  open_from "$window" alt+t m
  local analysis=$opened
  [[ $(xdotool getwindowname "$analysis") == 収支シミュレーション* ]] ||
    fail "ツール → m opened '$(xdotool getwindowname "$analysis")'"
  check_window "the analysis window" "$analysis"
  open_from "$analysis" alt+m
  local machines=$opened
  [[ $(xdotool getwindowname "$machines") == *機種比較* ]] ||
    fail "機種比較 opened '$(xdotool getwindowname "$machines")'"
  check_window "the machines window" "$machines"
  xdotool key Escape
  await_closed "the machines window" "$machines"
  timeout 5 xdotool windowactivate --sync "$analysis" >/dev/null 2>&1 || true
  sleep 0.3
  xdotool key Escape
  await_closed "the analysis window" "$analysis"
  echo "ok: Esc closes the machines window and the analysis window"
}

# ツール → 台を選ぶ, where the program has it: its menu, and the dialog of ファイルから開く.
check_machine_menu() {
  timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.3
  local before after menu
  before=$(visible_windows)
  xdotool key alt+t
  sleep 0.5
  xdotool key k
  sleep 0.8
  after=$(visible_windows)
  # The newest popup is the submenu; the tool menu alone opened means there is no 台を選ぶ.
  menu=$(comm -13 <(echo "$before") <(echo "$after") | tail -n 1)
  if [[ -z $menu || $(comm -13 <(echo "$before") <(echo "$after") | wc -l) -lt 2 ]]; then
    xdotool key Escape Escape
    echo "ok: no ツール → 台を選ぶ in this build"
    return
  fi
  check_window "the menu 台を選ぶ" "$menu"
  # ファイルから開く(O) is the last entry.
  xdotool key o
  opened=$(await_other_active "$window") || fail "ファイルから開く opened nothing"
  local dialog=$opened
  check_window "the dialog of ファイルから開く" "$dialog"
  xdotool key Escape
  await_closed "the dialog of ファイルから開く" "$dialog"
  echo "ok: Esc closes the dialog of ファイルから開く"
}

for setting in 1:1280x1024 1.5:1920x1080 2:2560x1440; do
  scale=${setting%%:*}
  virtual_screen_size=${setting#*:}
  start_virtual_session --with-window-manager
  trap cleanup EXIT
  echo "== at QT_SCALE_FACTOR=$scale on $virtual_screen_size"
  start_program
  check_analysis_windows
  check_machine_menu
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  stop_virtual_session
done
