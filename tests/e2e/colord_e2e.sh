#!/usr/bin/env bash
# colvane --pick --managed with the profile from colord, on a private system bus where a fake
# colord runs (colord_template.py): a device with a profile converts, a device without one, no
# colord and a colord that answers too late leave the screen value and say why, and the slow one
# does not hold up the capture.
# Usage: colord_e2e.sh <colvane>
source "$(dirname "$0")/lib.sh"

app=$1
here=$(dirname "$0")
e2e_start_x 640x480
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset COLVANE_PROFILE_SOURCE
# The messages are compared in the source language.
export COLVANE_LANG=en

# A private bus in place of the system bus; it reports its address once it accepts clients.
mkfifo "$E2E_TMP/bus.fifo"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus.fifo" 2>"$E2E_TMP/bus.log" &
track_pid $!
read -r -t 15 DBUS_SYSTEM_BUS_ADDRESS <"$E2E_TMP/bus.fifo" || fail "no private bus"
export DBUS_SYSTEM_BUS_ADDRESS

# Starts the fake colord with the JSON parameters $1 and waits until it owns its name.
start_colord() {
  /usr/bin/python3 -m dbusmock --system --template "$here/colord_template.py" -p "$1" \
    >>"$E2E_TMP/colord.log" 2>&1 &
  COLORD_PID=$!
  track_pid "$COLORD_PID"
  for _ in $(seq 100); do
    dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.ColorManager 2>/dev/null |
      grep -q 'boolean true' && return 0
    sleep 0.1
  done
  harness_fail "the fake colord did not start ($(cat "$E2E_TMP/colord.log"))"
}
stop_colord() { displays_end_pid "$COLORD_PID"; }

xsetroot -solid '#C89678' # 200,150,120

# Picks the middle of the screen; sets OUT, ERR and STATUS.
pick() {
  "$app" --pick --managed --format rgb >"$E2E_TMP/out" 2>"$E2E_TMP/err" &
  local pid=$! id covered=
  track_pid "$pid"
  for _ in $(seq 150); do
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      [ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 480 ] && covered=1
    done
    [ -n "$covered" ] && break
    sleep 0.1
  done
  [ -n "$covered" ] || fail "no capture surface"
  xdotool mousemove 320 240 click 1
  STATUS=0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the pick did not end"
  wait "$pid" || STATUS=$?
  OUT=$(cat "$E2E_TMP/out")
  ERR=$(cat "$E2E_TMP/err")
  printf '%s\n' "$ERR" >>"$E2E_TMP/app.log"
}

expect() { # what output stderr-pattern (empty: stderr empty)
  [ "$STATUS" -eq 0 ] && [ "$OUT" = "$2" ] || fail "$1: status $STATUS, printed '$OUT', expected '$2' ($ERR)"
  if [ -z "$3" ]; then
    [ -z "$ERR" ] || fail "$1: stderr '$ERR'"
  else
    grep -q -- "$3" <<<"$ERR" || fail "$1: stderr '$ERR' does not say '$3'"
  fi
}

read -r adobe _ <<<"$(/usr/bin/python3 "$here/published_srgb.py" adobe-rgb 200 150 120)"

start_colord '{"devices": {"screen": "/usr/share/color/icc/colord/AdobeRGB1998.icc"}}'
pick
expect "colord's profile" "$adobe" ""
stop_colord

start_colord '{"devices": {"another-output": "/usr/share/color/icc/colord/AdobeRGB1998.icc"}}'
pick
expect "no device" "200,150,120" "nothing in colord (device XRANDR_name=screen)"
stop_colord

start_colord '{"devices": {"screen": "/nonexistent/profile.icc"}}'
pick
expect "missing file" "200,150,120" "/nonexistent/profile.icc"
stop_colord

pick
expect "no colord" "200,150,120" "colord does not run"

# An answer after 8 s: the pick ends long before it, on the screen value.
start_colord '{"devices": {"screen": "/usr/share/color/icc/colord/AdobeRGB1998.icc"}, "delay": 8}'
pick
expect "slow colord" "200,150,120" "no answer within"
stop_colord
echo "colord_e2e: ok"
