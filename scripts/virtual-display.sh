# shellcheck shell=bash
# Sourced by the scripts that need a display of their own. start_virtual_display starts Xvfb
# on a free display number and exports DISPLAY; with --with-window-manager it also starts
# openbox and waits until it manages the screen. stop_virtual_display ends both.
# start_virtual_session does the same inside a temporary folder, session_dir, that holds the
# HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR, so the user's own settings stay out of reach;
# stop_virtual_session, set as the EXIT trap, ends the display and removes the folder.
# The screen is 1280 × 1024 unless virtual_screen_size says another, as "1920x1080".

# shellcheck source=require.sh
source "$(dirname "${BASH_SOURCE[0]}")/require.sh"
require_commands Xvfb xprop

virtual_display_pids=()
session_dir=
virtual_screen_size=${virtual_screen_size:-1280x1024}

start_virtual_session() {
  session_dir=$(mktemp -d)
  trap stop_virtual_session EXIT
  export HOME=$session_dir/home
  export XDG_CONFIG_HOME=$HOME/.config
  export XDG_RUNTIME_DIR=$session_dir/run
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  start_virtual_display "$@"
}

stop_virtual_session() {
  stop_virtual_display
  [[ -n $session_dir ]] && rm -rf "$session_dir"
  session_dir=
}

start_virtual_display() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${virtual_screen_size}x24" -nolisten tcp 3>"$number_file" \
    >/dev/null 2>&1 &
  virtual_display_pids+=($!)
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    [[ -s $number_file ]] && break
    sleep 0.05
  done
  if [[ ! -s $number_file ]]; then
    echo "Xvfb did not start" >&2
    rm -f "$number_file"
    return 1
  fi
  DISPLAY=":$(head -n 1 "$number_file")"
  export DISPLAY
  rm -f "$number_file"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb

  if [[ ${1:-} == --with-window-manager ]]; then
    require_commands openbox
    openbox >/dev/null 2>&1 &
    virtual_display_pids+=($!)
    for ((tries = 0; tries < 200; tries++)); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      sleep 0.05
    done
    echo "openbox did not start" >&2
    return 1
  fi
}

stop_virtual_display() {
  local pid
  for ((pid = ${#virtual_display_pids[@]} - 1; pid >= 0; pid--)); do
    kill "${virtual_display_pids[pid]}" 2>/dev/null || true
    wait "${virtual_display_pids[pid]}" 2>/dev/null || true
  done
  virtual_display_pids=()
}
