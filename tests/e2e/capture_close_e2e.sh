#!/usr/bin/env bash
# A capture always ends: the window manager closes (WM_DELETE_WINDOW, as Alt+F4 does) a capture
# surface or the loupe, during the main window's capture and during --pick. The capture ends as
# Esc ends it: the main window shows the colour from before and btPick works again; --pick prints
# nothing and exits 1.
# Usage: capture_close_e2e.sh <colvane> <wm_delete>
source "$(dirname "$0")/lib.sh"

app=$1
wm_delete=$2
e2e_start_x 1280x1024
e2e_start_wm

# Something to hover that is not the startup white.
convert -size 200x200 xc:'#3250DC' "$E2E_TMP/blue.png"
display -geometry +900+500 -borderwidth 0 -title close-test "$E2E_TMP/blue.png" >/dev/null 2>&1 &
track_pid $!
e2e_wait_window '^close-test$' >/dev/null || fail "the picture did not appear"

# The visible windows of process $1: the surface (the whole screen) in SURFACE, another one that
# is not the main window in OTHER (the loupe).
find_windows() { # pid main
  local id
  SURFACE="" OTHER=""
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [ "$id" = "${2:-}" ] && continue
    e2e_window_size "$id" 2>/dev/null
    [ -n "$E2E_W" ] || continue # gone since the search
    if [ "$E2E_W" -eq 1280 ] && [ "$E2E_H" -eq 1024 ]; then SURFACE=$id; else OTHER=$id; fi
  done
}
wait_capture() { # pid main what
  for _ in $(seq 100); do
    find_windows "$1" "${2:-}"
    [ -n "$SURFACE" ] && [ -n "$OTHER" ] && return 0
    sleep 0.1
  done
  fail "$3: no surface and loupe (surface '$SURFACE', loupe '$OTHER')"
}
wait_no_capture() { # pid main what
  for _ in $(seq 100); do
    find_windows "$1" "${2:-}"
    [ -z "$SURFACE" ] && [ -z "$OTHER" ] && return 0
    sleep 0.1
  done
  fail "$3: the capture's windows are still showing"
}
close_window() { # which
  if [ "$1" = surface ]; then "$wm_delete" "$SURFACE"; else "$wm_delete" "$OTHER"; fi
}

# ---- the main window's capture -----------------------------------------------------------------
e2e_start_app "$app"
main=$E2E_WIN
# The first window found may be replaced as the program settles: take the one that stays.
for _ in $(seq 50); do
  xwininfo -id "$main" >/dev/null 2>&1 && break
  sleep 0.1
  main=$(e2e_wait_window 'Veltrane->Colvane') || fail "main window did not appear"
done
e2e_window_origin "$main"
MX=$E2E_X MY=$E2E_Y
click_twips() { xdotool mousemove --sync $((MX + $1 / 15)) $((MY + $2 / 15)) click 1; }
start_capture() { # what
  click_twips $((45 + 2175 / 2)) $((3600 + 375 / 2)) # btPick
  local box
  box=$(e2e_wait_window '^Colvane$') || fail "$1: no instruction box (is btPick enabled?)"
  xdotool windowactivate --sync "$box" key Return
  xdotool mousemove --sync 1000 600
  wait_capture "$E2E_APP_PID" "$main" "$1"
}
for which in surface loupe; do
  start_capture "window, $which"
  xdotool mousemove --sync 1010 610
  close_window "$which"
  wait_no_capture "$E2E_APP_PID" "$main" "window, $which closed"
  e2e_set_clipboard before
  click_twips $((45 + 1695 + 420 / 2)) $((1215 + 630 + 330 / 2)) # btCopy(0)
  e2e_expect_clipboard "#FFFFFF" "window, $which closed: the colour from before"
done
start_capture "window, after two closed captures" # btPick works again
xdotool key Escape
wait_no_capture "$E2E_APP_PID" "$main" "window, Esc"

# ---- --pick --------------------------------------------------------------------------------------
for which in surface loupe; do
  "$app" --pick >"$E2E_TMP/out" 2>"$E2E_TMP/err" &
  pid=$!
  track_pid "$pid"
  xdotool mousemove --sync 1000 600
  wait_capture "$pid" "" "--pick, $which"
  close_window "$which"
  status=0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "--pick, $which closed: the pick did not end"
  wait "$pid" || status=$?
  cat "$E2E_TMP/err" >>"$E2E_TMP/app.log"
  [ "$status" -eq 1 ] || fail "--pick, $which closed: exit status $status, expected 1"
  [ -s "$E2E_TMP/out" ] && fail "--pick, $which closed: printed '$(cat "$E2E_TMP/out")'"
done
echo "capture_close_e2e: ok"
