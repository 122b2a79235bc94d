#!/usr/bin/env bash
# Starts the built program on a virtual display with a window manager, as a user would, and
# checks its main window: titled "Quilbo", a client area of 546 × 373 below the menu bar,
# its frame centred on the screen and the dialogs' frames centred over it, the dialogs offering
# only to close and coming back when minimized all the same, the counter in
# the caption while minimized and running, and a clean exit (status 0) when the window is
# closed, when 終了(X) is chosen from the menu and when cmdEnd is pressed.
# Last, the options dialog opened from the menu saves the settings by OK, into the store that
# quilbo-analyze beside the program then reads.
# Runs headless with no input; a temporary HOME keeps the user's settings out of reach.
# With --wine the program is a Windows build, run by Wine in a prefix of its own, where the
# store is the registry; --wine-prefix DIR runs it in that prefix instead (an installed program,
# for one); --spin-rate also prints the spins a second at spinInterval 1, read
# from the minimized caption over 10 seconds.
# Usage: scripts/check-window.sh [--wine | --wine-prefix DIR] [--spin-rate] path/to/quilbo
set -euo pipefail

launcher=()
wine_prefix=
spin_rate=false
while [[ ${1:-} == --* ]]; do
  case $1 in
    --wine) launcher=(wine) ;;
    --wine-prefix)
      launcher=(wine)
      wine_prefix=$(realpath "$2")
      shift
      ;;
    --spin-rate) spin_rate=true ;;
    *) break ;;
  esac
  shift
done
if (($# != 1)); then
  echo "usage: $0 [--wine | --wine-prefix DIR] [--spin-rate] path/to/quilbo" >&2
  exit 2
fi
program=$(realpath "$1")
analyzer=$(dirname "$program")/quilbo-analyze${launcher:+.exe}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=virtual-display.sh
source "$here/virtual-display.sh"
require_commands xdotool xwininfo import convert
((${#launcher[@]} == 0)) || require_commands wine wineboot wineserver

program_pid=
start_virtual_session --with-window-manager
if ((${#launcher[@]} > 0)); then
  export WINEPREFIX=${wine_prefix:-$session_dir/wine} WINEDEBUG=-all
  # A server the prefix already has keeps its desktop on the display it was started away from:
  # the program's windows would never show on this one.
  wineserver --kill 2>/dev/null || true
  # shellcheck source=wine-prefix.sh
  source "$here/wine-prefix.sh"
  serve_wine_prefix
fi
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  ((${#launcher[@]} == 0)) || wineserver --kill 2>/dev/null || true
  stop_virtual_session
}
trap cleanup EXIT

fail() {
  echo "check-window: $*" >&2
  [[ -s $session_dir/output ]] && sed 's/^/  program: /' "$session_dir/output" >&2
  exit 1
}

# Starts the program and sets `window` to its visible main window. A first start in a fresh
# Wine prefix on a loaded machine may take many seconds.
start_program() {
  "${launcher[@]}" "$program" >"$session_dir/output" 2>&1 &
  program_pid=$!
  window=
  local tries
  for ((tries = 0; tries < 600; tries++)); do
    window=$(xdotool search --onlyvisible --name '^Quilbo$' 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing a window"
    sleep 0.1
  done
  [[ -n $window ]] || fail "no visible window titled Quilbo appeared"
  [[ $(xdotool getwindowname "$window") == "Quilbo" ]] ||
    fail "the window is titled '$(xdotool getwindowname "$window")', not 'Quilbo'"
  timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.3
}

# Waits for the program to end by itself and checks its exit status.
expect_exit() {
  local how=$1 tries
  for ((tries = 0; tries < 50; tries++)); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "still running 5 s after $how"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  ((status == 0)) || fail "exit status $status after $how"
  echo "ok: exits with status 0 after $how"
}

# The X window holds the menu bar and the client area. The client area is measured from the
# pixels: its first row is the top edge of the statistics panel, drawn in the window-text
# colour from x 248 to 536, where the menu bar has no text.
check_client_area() {
  local width height
  eval "$(xwininfo -id "$window" | awk '/Width:/ {print "width=" $2} /Height:/ {print "height=" $2}')"
  ((width == 546)) || fail "the window is $width pixels wide, not 546"
  import -window "$window" "$session_dir/window.png"
  local column
  column=$(convert "$session_dir/window.png" -crop "1x${height}+530+0" -colorspace Gray \
    -depth 8 txt:- | awk -F'[,:() ]+' 'NR > 1 && $3 < 80 && !found {print $2; found = 1}')
  [[ -n $column ]] || fail "no panel edge found in the window"
  local edge_row
  edge_row=$(convert "$session_dir/window.png" -crop "289x1+248+$column" -colorspace Gray \
    -depth 8 txt:- | awk -F'[,:() ]+' 'NR > 1 && $3 >= 80 {light++} END {print light + 0}')
  ((edge_row == 0)) || fail "row $column is not the panel's top edge"
  local client=$((height - column))
  ((client == 373)) || fail "the client area is 546 x $client, not 546 x 373"
  echo "ok: window 'Quilbo', client area 546 x 373 below a menu bar of $column pixels"
}

# The centre of a window's frame, title bar and borders included, as "x y".
frame_centre() {
  local x y width height left right top bottom
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ {print "x=" $4}
    /Absolute upper-left Y:/ {print "y=" $4} /Width:/ {print "width=" $2}
    /Height:/ {print "height=" $2}')"
  read -r left right top bottom _ < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  [[ -n $bottom ]] || return 1 # no frame from the window manager yet
  echo $((x - left + (width + left + right) / 2)) $((y - top + (height + top + bottom) / 2))
}

# Fails unless the frame of window $2 comes to stand centred on "x y" ($3), within a pixel.
# The program places a frame again once the window manager's frame has arrived, which on a
# loaded machine may take a moment.
expect_centred() {
  local what=$1 ax ay bx by tries
  read -r bx by <<<"$3"
  for ((tries = 0; tries < 50; tries++)); do
    read -r ax ay < <(frame_centre "$2" || echo "none none")
    if [[ $ax != none ]] && ((ax - bx <= 1 && bx - ax <= 1 && ay - by <= 1 && by - ay <= 1)); then
      echo "ok: $what: frame centred at ($ax, $ay)"
      return
    fi
    sleep 0.1
  done
  fail "$what: frame centred at ($ax, $ay), not ($bx, $by)"
}

# The main window's frame stands in the middle of the work area, and each dialog's frame
# over the main window's.
check_centring() {
  local area_x area_y area_width area_height
  read -r area_x area_y area_width area_height _ < <(xprop -root _NET_WORKAREA |
    sed 's/.*= //; s/,//g')
  expect_centred "main window on the screen" "$window" \
    "$((area_x + area_width / 2)) $((area_y + area_height / 2))"
  local main
  main=$(frame_centre "$window")
  local keys name dialog
  for keys in "alt+t o" "alt+h a"; do
    read -r -a keys <<<"$keys"
    xdotool key "${keys[0]}"
    sleep 0.3
    xdotool key "${keys[1]}"
    sleep 0.8
    dialog=$(xdotool getactivewindow)
    [[ $dialog != "$window" ]] || fail "no dialog opened for ${keys[*]}"
    name=$(xdotool getwindowname "$dialog")
    expect_centred "$name over the main window" "$dialog" "$main"
    xdotool key Escape
    sleep 0.3
  done
}

# The state a window manager keeps of a window: Normal, Iconic or Withdrawn.
window_state() {
  xprop -id "$1" WM_STATE | sed -n 's/.*window state: *//p'
}

# The dialog's Motif hints offer a close button and neither minimize nor maximize; a window
# manager that offers to minimize it anyway gets it and its owner back at once.
check_dialog_frame() {
  local what=$1 dialog=$2 functions
  functions=$(xprop -id "$dialog" _MOTIF_WM_HINTS |
    sed -n 's/.*= *0x[0-9a-f]*, *\(0x[0-9a-f]*\),.*/\1/p')
  [[ -n $functions ]] || fail "$what: no Motif hints"
  # Close 0x20, maximize 0x10, minimize 0x08.
  (((functions & 0x38) == 0x20)) || fail "$what: the frame's functions are $functions"
  timeout 5 xdotool windowminimize "$dialog" || fail "$what could not be asked to minimize"
  sleep 0.5
  [[ $(window_state "$dialog") == Normal && $(window_state "$window") == Normal ]] ||
    fail "$what: minimized, it left the dialog $(window_state "$dialog") and its owner" \
      "$(window_state "$window")"
  [[ $(xdotool getactivewindow) == "$dialog" ]] || fail "$what is not active once back"
  echo "ok: $what offers only to close; minimized, it and its owner come back"
}

# The options dialog, the About box and the warning box, each opened as the user would.
check_dialog_frames() {
  local keys dialog
  for keys in "alt+t o" "alt+h a"; do
    read -r -a keys <<<"$keys"
    xdotool key "${keys[0]}"
    sleep 0.3
    xdotool key "${keys[1]}"
    sleep 0.8
    dialog=$(xdotool getactivewindow)
    [[ $dialog != "$window" ]] || fail "no dialog opened for ${keys[*]}"
    check_dialog_frame "$(xdotool getwindowname "$dialog")" "$dialog"
    if [[ ${keys[0]} == alt+t ]]; then
      # A letter in the first field brings the warning box on leaving it.
      xdotool key ctrl+a
      xdotool type x
      xdotool key Tab
      sleep 0.8
      local box
      box=$(xdotool getactivewindow)
      [[ $box != "$dialog" ]] || fail "no warning box for a letter in a field"
      check_dialog_frame "the warning box" "$box"
      xdotool key Return
      sleep 0.3
    fi
    xdotool key Escape
    sleep 0.3
  done
}

# While minimized and running the caption shows the spin counter; restoring brings back
# the title at once.
check_minimized_caption() {
  xdotool key Return # cmdPlay has the focus: start
  sleep 0.5
  timeout 5 xdotool windowminimize --sync "$window" || fail "the window could not be minimized"
  sleep 0.8
  local minimized restored
  minimized=$(xdotool getwindowname "$window")
  [[ $minimized == " [ "*" ]  "*" / "* ]] || fail "minimized caption is '$minimized'"
  timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
    fail "the window could not be restored"
  sleep 0.3
  restored=$(xdotool getwindowname "$window")
  [[ $restored == "Quilbo" ]] || fail "caption after restoring is '$restored'"
  echo "ok: caption '$minimized' while minimized and running, '$restored' once restored"
}

# The text the store holds under a key of the section "Option", or nothing.
stored_setting() {
  if ((${#launcher[@]} > 0)); then
    wine reg query 'HKCU\Software\Quilbo\Quilbo\Option' /v "$1" 2>/dev/null |
      awk -v key="$1" '$1 == key && $2 == "REG_SZ" {print $3}' | tr -d '\r'
  else
    sed -n "s/^$1=//p" "$XDG_CONFIG_HOME/Quilbo/Quilbo.conf" 2>/dev/null
  fi
}

# OK in the options dialog stores every value; quilbo-analyze reads the changed odds.
check_options_saved() {
  xdotool key alt+t
  sleep 0.3
  xdotool key o
  sleep 0.8
  [[ $(xdotool getactivewindow) != "$window" ]] || fail "the options dialog did not open"
  # The dialog opens in txtopt101; cmdOK comes nine steps later in the keyboard order.
  xdotool key ctrl+a
  xdotool type 250
  xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab space
  sleep 0.8
  [[ $(stored_setting Opt101) == 250 ]] || fail "OK stored Opt101 as '$(stored_setting Opt101)'"
  [[ $(stored_setting Opt002) == True ]] || fail "OK stored Opt002 as '$(stored_setting Opt002)'"
  echo "ok: the options dialog opened from the menu and OK stored the settings"
  local report
  report=$("${launcher[@]}" "$analyzer" --plays 10 --seed 1 --lang en --quiet 2>&1) ||
    fail "quilbo-analyze failed: $report"
  [[ $report == *"normal-mode odds"*"1/250 "* ]] || fail "quilbo-analyze read other odds: $report"
  echo "ok: quilbo-analyze reads the odds the dialog saved"
}

# The spins of 10 seconds at spinInterval 1, from the counter in the minimized caption.
measure_spin_rate() {
  xdotool key alt+t
  sleep 0.3
  xdotool key o
  sleep 0.8
  # From txtopt101 to scrSpeed, to its low end, then on to cmdOK.
  xdotool key Tab Tab Tab Tab Tab Tab Home Tab Tab Tab space
  sleep 0.5
  xdotool key Return # start
  sleep 0.5
  timeout 5 xdotool windowminimize --sync "$window" || fail "the window could not be minimized"
  sleep 1
  local first last
  first=$(xdotool getwindowname "$window" | awk '{print $NF}')
  sleep 10
  last=$(xdotool getwindowname "$window" | awk '{print $NF}')
  [[ $first =~ ^[0-9]+$ && $last =~ ^[0-9]+$ ]] || fail "no spin counter in the caption"
  echo "figure: $(((last - first) / 10)) spins a second at spinInterval 1 (stored as $(stored_setting Opt001))"
  timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
    fail "the window could not be restored"
  sleep 0.3
}

start_program
check_client_area
check_centring
# Wine gives a program's windows hints of its own making.
((${#launcher[@]} > 0)) || check_dialog_frames
check_minimized_caption
xdotool key alt+F4
expect_exit "closing the window"

start_program
xdotool key alt+r
sleep 0.3
xdotool key x
expect_exit "choosing 終了(X) in the menu"

start_program
xdotool key Return Tab Tab Tab Return # start, then cmdEnd
expect_exit "pressing cmdEnd while running"

if ((${#launcher[@]} > 0)); then
  # QSettings opens the key by creating it, empty; no value may be in it.
  ! wine reg query 'HKCU\Software\Quilbo' /s 2>/dev/null | grep -q REG_ ||
    fail "the program wrote the registry: $(wine reg query 'HKCU\Software\Quilbo' /s)"
elif [[ -e $XDG_CONFIG_HOME/Quilbo ]]; then
  fail "the program wrote $(ls "$XDG_CONFIG_HOME/Quilbo")"
fi
echo "ok: no settings written"

start_program
check_options_saved
if $spin_rate; then
  measure_spin_rate
fi
xdotool key alt+r
sleep 0.3
xdotool key x
expect_exit "choosing 終了(X) after saving the options"
