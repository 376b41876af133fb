#!/usr/bin/env bash
# colvane --pick as a desktop shortcut runs it: a known picture on the screen, the capture surface
# without the main window, the pointer or the keys choose a pixel, and its code is printed.
# Every pixel of the picture encodes its own position (red = x, green = y, blue = 0x80), so a pick
# one pixel off shows.
# Usage: pick_e2e.sh <colvane> [openbox]
source "$(dirname "$0")/lib.sh"

app=$1
e2e_start_x 1280x1024
[ "${2:-}" = openbox ] && e2e_start_wm

picture=$E2E_TMP/position.ppm
awk 'BEGIN { print "P3\n256 256\n255"; for (y = 0; y < 256; y++) for (x = 0; x < 256; x++) print x, y, 128 }' \
  >"$picture"
display -geometry +300+200 -borderwidth 0 -title pick-test "$picture" >/dev/null 2>&1 &
track_pid $!
win=$(e2e_wait_window '^pick-test$') || fail "the picture did not appear"
e2e_window_origin "$win"
PX=$E2E_X PY=$E2E_Y
for _ in $(seq 50); do
  shown=$(import -window root -crop "1x1+$((PX + 10))+$((PY + 20))" -depth 8 txt:- 2>/dev/null |
    grep -o '#[0-9A-F]\{6\}' | head -n1 || true)
  [ "$shown" = "#0A1480" ] && break
  sleep 0.1
done
[ "$shown" = "#0A1480" ] || fail "the picture is not on the screen (pixel 10,20 shows '$shown')"

# Starts a pick with the given options; returns once the surface covers the screen.
start_pick() {
  "$app" --pick "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" &
  PICK_PID=$!
  track_pid "$PICK_PID"
  local id
  for _ in $(seq 150); do
    for id in $(xdotool search --onlyvisible --pid "$PICK_PID" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] && return 0
    done
    sleep 0.1
  done
  fail "--pick $*: no capture surface over the screen"
}

# Waits for the pick to end; checks its exit status and exactly what it printed.
expect_pick() { # status output what
  local status=0
  for _ in $(seq 100); do kill -0 "$PICK_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$PICK_PID" 2>/dev/null && fail "$3: the pick did not end"
  wait "$PICK_PID" || status=$?
  cat "$E2E_TMP/err" >>"$E2E_TMP/app.log" # for the sanitizer check at exit
  [ "$status" -eq "$1" ] || fail "$3: exit status $status, expected $1 ($(cat "$E2E_TMP/err"))"
  [ "$(cat "$E2E_TMP/out")" = "$2" ] || fail "$3: printed '$(cat "$E2E_TMP/out")', expected '$2'"
  if [ -n "$2" ]; then
    [ "$(tail -c1 "$E2E_TMP/out" | od -An -c | tr -d ' ')" = '\n' ] || fail "$3: no newline"
  fi
}

# A click takes the pixel under the pointer; hex by default.
start_pick
xdotool mousemove --sync $((PX + 10)) $((PY + 20)) click 1
expect_pick 0 "#0A1480" "click"

# Arrow keys move the pick position one pixel, Shift+arrows ten; Enter takes it.
start_pick --format rgb
xdotool mousemove --sync $((PX + 100)) $((PY + 50))
xdotool key Right Right Down shift+Right Left
expect_pick_keys() { xdotool key Return; expect_pick 0 "$1" "$2"; }
expect_pick_keys "111,51,128" "arrows then Enter"

start_pick --format long
xdotool mousemove --sync $((PX + 255)) $((PY + 255))
xdotool key Return
expect_pick 0 "$((255 + 255 * 256 + 128 * 65536))" "Enter, decimal code"

# Every notation of --convert: the same text for the picked colour; a colour the name list does
# not name prints nothing under --format name and ends with status 1.
start_pick --format oklch
xdotool mousemove --sync $((PX + 10)) $((PY + 20)) click 1
expect_pick 0 "$("$app" --convert '#0A1480' --format oklch)" "click, oklch"
start_pick --format name
xdotool mousemove --sync $((PX + 10)) $((PY + 20)) click 1
expect_pick 1 "" "click, a colour without a name"

# Esc cancels: nothing printed, status 1.
start_pick
xdotool mousemove --sync $((PX + 30)) $((PY + 30))
xdotool key Escape
expect_pick 1 "" "Esc"

# Every colour taken is in the history, newest first, never twice in a row (the two last picks
# took the same colour); the cancelled pick left nothing.
history=$("$app" --history --format rgb | tr '\n' ' ')
[ "$history" = "10,20,128 255,255,128 111,51,128 10,20,128 " ] \
  || fail "the history after five picks: $history"
echo "pick_e2e: ok"
