#!/usr/bin/env bash
# A slot stored by a right click survives a restart of the real program: the INI file holds it,
# and a left click on the slot after the restart shows its colour in the codes. Every code copied
# goes into the history, which the menu under the slots' caption lists and --history prints.
# Usage: slots_e2e.sh <colvane>
source "$(dirname "$0")/lib.sh"
app=$1
e2e_start_x
e2e_start_wm
store="$XDG_CONFIG_HOME/QelvoColorPicker/QelvoColorPicker.ini"

# Controls by their design places in twips, clicked at their centres.
click_txCol2() { E2E_FRAME_X=45 E2E_FRAME_Y=1215 e2e_click_twips "$E2E_WIN" $((585 + 547)) $((1035 + 165)); }
click_btCopy1() { E2E_FRAME_X=45 E2E_FRAME_Y=1215 e2e_click_twips "$E2E_WIN" $((1695 + 210)) $((630 + 165)); }
click_slot3() { e2e_click_twips "$E2E_WIN" $((600 + 360 * 3 + 150)) $((810 + 142)) "$1"; }
click_btExit() { e2e_click_twips "$E2E_WIN" $((2565 + 997)) $((4005 + 187)); }

wait_exit() {
  local _
  for _ in $(seq 50); do kill -0 "$E2E_APP_PID" 2>/dev/null || return 0; sleep 0.1; done
  fail "$1"
}

# First run: nothing stored yet.
e2e_start_app "$app"
[ ! -e "$store" ] || fail "a first start wrote the store"

click_txCol2
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 '255,0,0'
xdotool key Return
click_btCopy1
e2e_expect_clipboard '#FF0000' "typing 255,0,0 into the RGB box"

click_slot3 3 # right button: store the shown colour
for _ in $(seq 50); do [ -s "$store" ] && break; sleep 0.1; done
[ -s "$store" ] || fail "a right click on slot 3 wrote no store at $store"
grep -qx '\[Slots\]' "$store" || fail "store has no [Slots] section: $(cat "$store")"
grep -qx 'Color3=255' "$store" || fail "store lacks Color3=255: $(cat "$store")"
keys=$(grep -cE '^Color([0-9]|10)=' "$store")
[ "$keys" -eq 11 ] || fail "store holds $keys slot keys, expected 11: $(cat "$store")"
grep -qx 'Color0=16777215' "$store" || fail "an untouched slot is not stored white: $(cat "$store")"
# The slot clicked has the focus but shows no focus mark over its colour: red 4 pixels in from
# each corner of its 20 x 19 pixels (left 1680, top 810 twips), and just inside its border.
e2e_window_origin "$E2E_WIN"
slot_pixel() {
  import -window root -crop "1x1+$((E2E_X + 112 + $1))+$((E2E_Y + 54 + $2))" -depth 8 txt:- \
    2>/dev/null | tail -n1 | grep -o '#[0-9A-F]\{6\}' | head -n1 || true
}
for point in "4 4" "15 4" "4 14" "15 14" "1 1"; do
  got=""
  for _ in $(seq 30); do
    # shellcheck disable=SC2086
    got=$(slot_pixel $point)
    [ "$got" = '#FF0000' ] && break
    sleep 0.1
  done
  [ "$got" = '#FF0000' ] || fail "slot 3 after a right click shows $got at ($point), not its red"
done

click_btExit
wait_exit "the exit button did not end the program"

# Second run: the slot comes back from the store.
e2e_start_app "$app"
click_btCopy1
e2e_expect_clipboard '#FFFFFF' "the codes after a restart"
click_slot3 1 # left button: select the slot's colour
click_btCopy1
e2e_expect_clipboard '#FF0000' "slot 3 after a restart"

# The history lists the copies newest first (#FF0000, #FFFFFF, #FF0000): a click on the slots'
# caption opens it, and its second entry shows white; Ctrl+H opens it too.
e2e_click_twips "$E2E_WIN" 210 925
xdotool key Down Down Return
click_btCopy1
e2e_expect_clipboard '#FFFFFF' "the history's second entry"
xdotool key ctrl+h Down Down Return
click_btCopy1
e2e_expect_clipboard '#FF0000' "the history's second entry by the keyboard"

xdotool windowactivate --sync "$E2E_WIN" key alt+F4
wait_exit "closing the window did not end the program"

# Each code copied went into the history, across the restart.
copied=$("$app" --history | tr '\n' ' ')
[ "$copied" = "#FF0000 #FFFFFF #FF0000 #FFFFFF #FF0000 " ] || fail "the history after five copies: $copied"
echo "slots_e2e: passed"
