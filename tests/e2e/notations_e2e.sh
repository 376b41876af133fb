#!/usr/bin/env bash
# Every notation of the shown colour copied from the notation menu, and colours pasted into the
# window in several notations, through the real X clipboard; bare or under openbox.
# Usage: notations_e2e.sh <colvane> bare|openbox
source "$(dirname "$0")/lib.sh"

e2e_start_x 1280x1024
[ "${2:-openbox}" = openbox ] && e2e_start_wm
e2e_start_app "$1"
xdotool windowactivate --sync "$E2E_WIN" 2>/dev/null || xdotool windowfocus --sync "$E2E_WIN"
e2e_window_size "$E2E_WIN"
size_before="${E2E_W}x${E2E_H}"

# The notation button (twips 45,360, 495 x 300) and the hex copy button btCopy(1) of Frame2.
# Opens the notation menu and waits until its popup window is mapped, so that the next key goes to
# it and not to the window.
app_windows() { xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l; }
notation_menu() {
  local before i
  before=$(app_windows)
  e2e_click_twips "$E2E_WIN" $((45 + 495 / 2)) $((360 + 300 / 2))
  for i in $(seq 100); do
    [ "$(app_windows)" -gt "$before" ] && return 0
    sleep 0.05
  done
  fail "the notation menu did not open"
}
# The hex code on show, through btCopy(1); a click lost while a loaded machine is still placing
# the window is repeated (copying twice changes nothing).
shown_hex() {
  local attempt i
  e2e_set_clipboard 'before'
  for attempt in 1 2 3; do
    e2e_click_twips "$E2E_WIN" $((45 + 1695 + 420 / 2)) $((1215 + 630 + 330 / 2))
    for i in $(seq 30); do
      [ "$(e2e_clipboard)" = before ] || break 2
      sleep 0.1
    done
  done
  e2e_expect_clipboard "$1" "$2"
}

# Pasted with Ctrl+Shift+V, which works wherever the focus is, even in a code box.
e2e_click_twips "$E2E_WIN" $((45 + 585 + 1095 / 2)) $((1215 + 630 + 330 / 2)) # txCol(1)
e2e_set_clipboard 'oklch(63.7% 0.237 25.331)'
xdotool key --clearmodifiers ctrl+shift+v
shown_hex '#FB2C36' 'oklch() pasted with Ctrl+Shift+V'

# Each entry's key copies its notation of the shown colour.
keys=(1 2 5 6 7 8 9 a b c d e f)
expected=('#FB2C36' '251,44,54' 'rgb(251 44 54)' 'hsl(357.1 96.3% 57.8%)'
  'hwb(357.1 17.3% 1.6%)' 'hsv(357.1 82.5% 98.4%)' 'cmyk(0% 82.5% 78.5% 1.6%)'
  'lab(55.58 75.14 49.16)' 'lch(55.58 89.79 33.19)' 'oklab(0.6378 0.21429 0.10192)'
  'oklch(0.6378 0.23729 25.44)' 'color(display-p3 0.9053 0.2633 0.2525)'
  'color(srgb 0.984 0.173 0.212)')
for i in "${!keys[@]}"; do
  e2e_set_clipboard 'before'
  notation_menu
  xdotool key "${keys[$i]}"
  e2e_expect_clipboard "${expected[$i]}" "menu entry ${keys[$i]}"
done

# The arrows and Enter choose an entry too.
e2e_set_clipboard 'before'
notation_menu
xdotool key Down Down Return # the second entry: rgb
e2e_expect_clipboard '251,44,54' 'menu entry chosen with the arrows'

# A copy from the menu goes to the front of the history, as every copy does: a colour pasted (which
# the history does not take) and then copied from the menu only.
e2e_set_clipboard 'hsl(120 100% 25%)'
xdotool key --clearmodifiers ctrl+shift+v
history_front() { "$1" --history | head -n1; }
[ "$(history_front "$1")" != '#008000' ] || fail "a pasted colour went into the history"
e2e_set_clipboard 'before'
notation_menu
xdotool key 6
e2e_expect_clipboard 'hsl(120 100% 25.1%)' 'menu entry 6 of the pasted colour'
for _ in $(seq 50); do [ "$(history_front "$1")" = '#008000' ] && break; sleep 0.1; done
[ "$(history_front "$1")" = '#008000' ] ||
  fail "a copy from the menu is not in front of the history: $("$1" --history | head -n3 | tr '\n' ' ')"

# The menu's paste entry, and Ctrl+V once the focus is outside the code boxes (on the button).
e2e_set_clipboard 'hsl(210 40% 50%)'
notation_menu
xdotool key p
shown_hex '#4D80B3' 'hsl() pasted from the menu'
e2e_set_clipboard 'color(display-p3 0 1 0)'
notation_menu
xdotool key Escape
xdotool key --clearmodifiers ctrl+v
shown_hex '#00FB29' 'display-p3 green pasted with Ctrl+V, gamut-mapped'

# Typed into the menu's entry box.
notation_menu
xdotool key t
dialog=$(e2e_wait_window '^颜色$') || fail "the colour entry box did not appear"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'rebeccapurple'
xdotool key Return
shown_hex '#663399' 'a colour name typed in'

# Something that is no colour changes nothing (its message box is closed with Enter).
e2e_set_clipboard 'var(--brand)'
xdotool key --clearmodifiers ctrl+shift+v
box=$(e2e_wait_window '^Colvane$') || fail "no message for a refused paste"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
shown_hex '#663399' 'refused paste'

e2e_window_size "$E2E_WIN"
[ "${E2E_W}x${E2E_H}" = "$size_before" ] || fail "window size changed: $size_before -> ${E2E_W}x${E2E_H}"
echo "notations_e2e: passed"
