# Shared helpers for the end-to-end tests: a private Xvfb, the real program, real input.
# Source it from a test script; call e2e_start_x first. Everything started is ended on exit
# (tests/support/displays.sh ends each process by its PID).

set -euo pipefail

# shellcheck source=../support/displays.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/displays.sh"
E2E_TMP=$DISPLAYS_TMP

fail() { echo "FAIL: $*" >&2; exit 1; }

# A sanitizer build reports a fault or a leak on the program's error output, often only as the
# program exits, after the test has seen all it looks at: such a report fails the test.
e2e_check_sanitizer_reports() {
  [ -f "$E2E_TMP/app.log" ] || return 0
  if grep -qE '^==[0-9]+==ERROR: |: runtime error: ' "$E2E_TMP/app.log"; then
    cat "$E2E_TMP/app.log" >&2
    echo "FAIL: the program reported a fault (above)" >&2
    return 1
  fi
}
on_exit e2e_check_sanitizer_reports

# Starts Xvfb on a free display (WIDTHxHEIGHT, default 1280x1024) with a private settings folder.
e2e_start_x() {
  start_xvfb "${1:-1280x1024}"
  export XDG_CONFIG_HOME=${XDG_CONFIG_HOME_OVERRIDE:-$E2E_TMP/config}
}

e2e_start_wm() { start_openbox; }

# Starts the program given as $1 in the background; E2E_APP_PID and E2E_WIN are set once its
# main window is mapped. Every run's output goes to $E2E_TMP/app.log.
e2e_start_app() {
  "$@" >>"$E2E_TMP/app.log" 2>&1 &
  E2E_APP_PID=$!
  track_pid "$E2E_APP_PID"
  E2E_WIN=$(e2e_wait_window 'Veltrane->Colvane') || fail "main window did not appear"
}

# Prints the id of the first visible window whose name matches $1, waiting up to 15 s.
e2e_wait_window() {
  local i id
  for i in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Window client origin in root coordinates: sets E2E_X, E2E_Y. (xdotool's getwindowgeometry
# adds a window manager's frame offset twice, so ask xwininfo.)
e2e_window_origin() {
  E2E_X=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print $NF }')
  E2E_Y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ { print $NF }')
}

# Client size of window $1: sets E2E_W, E2E_H.
e2e_window_size() {
  E2E_W=$(xwininfo -id "$1" | awk '/^  Width:/ { print $NF }')
  E2E_H=$(xwininfo -id "$1" | awk '/^  Height:/ { print $NF }')
}

# Clicks (button $4, default 1) at twips ($2, $3) inside window $1's client area, with the
# frame offset in twips given by E2E_FRAME_X/Y (0 when the control sits on the window itself).
e2e_click_twips() {
  local win=$1 tx=$2 ty=$3 button=${4:-1}
  local x=$(((tx + ${E2E_FRAME_X:-0}) / 15)) y=$(((ty + ${E2E_FRAME_Y:-0}) / 15))
  xdotool mousemove --window "$win" "$x" "$y" click "$button"
}

e2e_clipboard() { xclip -selection clipboard -o 2>/dev/null || true; }

# Puts $1 on the clipboard and waits until it is there: xclip's forked owner takes the selection
# some time after xclip returns, and could otherwise take it after the program's own copy.
e2e_set_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard -i
  local i
  for i in $(seq 50); do
    [ "$(e2e_clipboard)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "could not put '$1' on the clipboard"
}

# Waits until the clipboard holds $1 (up to 5 s); fails with $2 otherwise.
e2e_expect_clipboard() {
  local i got=""
  for i in $(seq 50); do
    got=$(e2e_clipboard)
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: clipboard holds '$got', expected '$1'"
}
