#!/usr/bin/env bash
# The real program opens in a real X server, under a window manager, collapsed, and expands.
# Usage: shell_e2e.sh <colvane>
source "$(dirname "$0")/lib.sh"
e2e_start_x
e2e_start_wm
e2e_start_app "$1"

e2e_window_size "$E2E_WIN"
[ "$E2E_W" -eq 307 ] && [ "$E2E_H" -eq 296 ] || fail "collapsed window is ${E2E_W}x${E2E_H}, expected 307x296"

e2e_click_twips "$E2E_WIN" 3500 3780 # btPalette
for _ in $(seq 50); do
  e2e_window_size "$E2E_WIN"
  [ "$E2E_W" -eq 607 ] && break
  sleep 0.1
done
[ "$E2E_W" -eq 607 ] || fail "expanded window is ${E2E_W} wide, expected 607"

xdotool windowactivate --sync "$E2E_WIN" key alt+F4 # openbox closes the window
for _ in $(seq 50); do kill -0 "$E2E_APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$E2E_APP_PID" 2>/dev/null && fail "closing the window did not end the program"
echo "shell_e2e: passed"
