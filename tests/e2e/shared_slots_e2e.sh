#!/usr/bin/env bash
# Two windows of the real program and the command line share the slots: each window's store keeps
# the other's, a window shows what --load-slots writes while it is open, and a --load-slots that
# waits on a held lock, or is killed while it waits, costs no one's store. Prints how long the
# window took to show an outside change, as seen through screenshots.
# Usage: shared_slots_e2e.sh <colvane>
source "$(dirname "$0")/lib.sh"
app=$1
e2e_start_x
e2e_start_wm
store="$XDG_CONFIG_HOME/QelvoColorPicker/QelvoColorPicker.ini"

# The colour the screen shows at device pixel ($1, $2), as #RRGGBB.
screen_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n1 |
    grep -o '#[0-9A-F]\{6\}' | head -n1 || true
}

# Slot $2 of window $1 as the screen shows it.
slot_pixel() {
  e2e_window_origin "$1"
  screen_pixel $((E2E_X + (600 + 360 * $2 + 150) / 15)) $((E2E_Y + (810 + 142) / 15))
}

# Waits up to 5 s for slot $2 of window $1 to show $3; fails with $4.
expect_slot() {
  local got=""
  for _ in $(seq 50); do
    got=$(slot_pixel "$1" "$2")
    [ "$got" = "$3" ] && return 0
    sleep 0.1
  done
  fail "$4: slot $2 shows $got, expected $3"
}

# Slot $1's value in the store file.
stored() { sed -n "s/^Color$1=//p" "$store"; }

expect_stored() {
  [ "$(stored "$1")" = "$2" ] || fail "$3: the store holds Color$1=$(stored "$1"), expected $2: $(cat "$store")"
}

# Shows colour r,g,b ($2, #RRGGBB $3) in window $1 through its RGB box, then stores it in slot $4.
# Keys go to the active window: a second window that was just mapped may take the focus back
# from the first, so the typing is checked on the colour bar and done again if it went astray.
store_in_window() {
  local attempt shown=""
  for attempt in 1 2 3; do
    xdotool windowactivate --sync "$1"
    E2E_FRAME_X=45 E2E_FRAME_Y=1215 e2e_click_twips "$1" $((585 + 547)) $((1035 + 165))
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
    for _ in $(seq 20); do
      e2e_window_origin "$1"
      shown=$(screen_pixel $((E2E_X + (585 + 600) / 15)) $((E2E_Y + (45 + 300) / 15)))
      [ "$shown" = "$3" ] && break 2
      sleep 0.1
    done
  done
  [ "$shown" = "$3" ] || fail "window $1 does not show $2 after typing it: its bar shows $shown"
  [ "$attempt" -eq 1 ] || echo "typing $2 into window $1 took $attempt attempts"
  e2e_click_twips "$1" $((600 + 360 * $4 + 150)) $((810 + 142)) 3
}

# Waits up to 5 s for the store to hold value $2 for slot $1; fails with $3.
wait_stored() {
  for _ in $(seq 50); do
    [ -s "$store" ] && [ "$(stored "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  expect_stored "$@"
}

# Starts a window and moves it to ($1, $2), so that two of them do not overlap; sets WIN.
start_window_at() {
  "$app" >>"$E2E_TMP/app.log" 2>&1 &
  local pid=$!
  track_pid "$pid"
  WIN=""
  for _ in $(seq 150); do
    WIN=$(xdotool search --all --onlyvisible --pid "$pid" --name 'Veltrane->Colvane' 2>/dev/null | head -n1) || true
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  [ -n "$WIN" ] || fail "window $pid did not appear: $(tail -n 20 "$E2E_TMP/app.log")"
  xdotool windowmove "$WIN" "$1" "$2"
  for _ in $(seq 50); do
    e2e_window_origin "$WIN"
    [ "$E2E_X" -lt $(($1 + 40)) ] && [ "$E2E_X" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "window $pid did not move"
}

start_window_at 20 40
win_a=$WIN
start_window_at 640 40
win_b=$WIN

# Window A stores red in slot 1, then window B blue in slot 2: both stay, and each window shows
# the other's.
store_in_window "$win_a" '255,0,0' '#FF0000' 1
wait_stored 1 255 "A's store"
store_in_window "$win_b" '0,0,255' '#0000FF' 2
wait_stored 2 16711680 "B's store"
expect_stored 1 255 "A's store after B's"
expect_slot "$win_a" 2 '#0000FF' "window A after B's store"
expect_slot "$win_b" 1 '#FF0000' "window B after A's store"

# --load-slots while both are open: shown in both, and neither window's slots are lost.
start=$(date +%s%N)
printf '#00FF00\n#FFFF00\n' | "$app" --load-slots - || fail "--load-slots failed"
wrote=$(date +%s%N)
for _ in $(seq 100); do [ "$(slot_pixel "$win_a" 0)" = '#00FF00' ] && break; sleep 0.02; done
shown=$(date +%s%N)
expect_slot "$win_a" 0 '#00FF00' "window A after --load-slots"
expect_slot "$win_a" 1 '#FFFF00' "window A after --load-slots"
expect_slot "$win_b" 0 '#00FF00' "window B after --load-slots"
expect_stored 2 16711680 "B's store after --load-slots"
echo "reload: shown $(((shown - wrote) / 1000000)) ms after --load-slots returned (--load-slots took $(((wrote - start) / 1000000)) ms; screenshots poll every ~20-60 ms)"

# A window's store after --load-slots keeps what --load-slots wrote.
store_in_window "$win_b" '10,20,30' '#0A141E' 7
wait_stored 7 1971210 "B's store after --load-slots"
expect_stored 0 65280 "--load-slots' slot after B's store"
expect_slot "$win_a" 7 '#0A141E' "window A after B's second store"

# Reads lines from file descriptor $1 until one begins with $2 (up to 10 s without a line).
read_until() {
  local line
  while IFS= read -r -t 10 line <&"$1"; do
    [[ $line == "$2"* ]] && return 0
  done
  return 1
}
# Waits until the flock(1) of PID $1 holds the lock, which it takes before it starts its command.
wait_lock_held() {
  for _ in $(seq 50); do
    ! flock -n "$store.lock" true && return 0
    kill -0 "$1" 2>/dev/null || fail "the lock's holder ended early"
    sleep 0.05
  done
  fail "the lock's holder did not take the lock"
}

# Another run holds the lock: --load-slots waits for it and then stores.
flock "$store.lock" sleep 1 &
holder=$!
wait_lock_held "$holder"
printf '#123456\n' | "$app" --load-slots - || fail "--load-slots gave up on a lock held for a second"
wait "$holder"
expect_stored 0 5649426 "--load-slots after waiting for the lock"
expect_stored 7 1971210 "B's store after a --load-slots that waited"

# Killed with SIGKILL while it waits: the next store goes through and nothing is left beside it.
flock "$store.lock" sleep 1 &
holder=$!
wait_lock_held "$holder"
# It tries the lock again and again: killed once it has opened the lock file.
exec {opened}< <(exec inotifywait -e open "$store.lock" 2>&1)
watcher=$!
track_pid "$watcher"
read_until "$opened" 'Watches established.' || fail "could not watch the lock file"
printf '#654321\n' | "$app" --load-slots - &
waiter=$!
read_until "$opened" "$store.lock OPEN" || fail "--load-slots did not open the lock"
kill -9 "$waiter"
exec {opened}<&-
wait "$waiter" 2>/dev/null || true
wait "$holder"
store_in_window "$win_a" '0,255,255' '#00FFFF' 9
wait_stored 9 16776960 "A's store after a killed --load-slots"
expect_stored 0 5649426 "the slot a killed --load-slots did not write"
expect_slot "$win_b" 9 '#00FFFF' "window B after A's store"
leftover=$(ls -A "$(dirname "$store")")
[ "$leftover" = "$(basename "$store")" ] || fail "left beside the store: $leftover"
echo "shared_slots_e2e: passed"
