#!/usr/bin/env bash
# The window by keyboard alone, under openbox: the slot row is reached with Shift+Tab and walked
# with the arrows, Shift+F10 and the Menu key store into a slot, the palette button is reached
# with Tab and pressed with Space, a grid cell is taken with Enter and a gradient drawn to another
# with Shift+Enter. What is shown is read back from the clipboard (the Hex copy button by its
# mnemonic) and from the screen.
# Usage: keyboard_e2e.sh <colvane>
source "$(dirname "$0")/lib.sh"
app=$1
e2e_start_x
e2e_start_wm
store="$XDG_CONFIG_HOME/QelvoColorPicker/QelvoColorPicker.ini"

keys() { xdotool key --delay 40 "$@"; }
expect_hex() { keys alt+2; e2e_expect_clipboard "$1" "$2"; }
wait_store() {
  local _
  for _ in $(seq 50); do grep -qx "$1" "$store" 2>/dev/null && return 0; sleep 0.1; done
  fail "$2: the store lacks $1: $(cat "$store" 2>/dev/null)"
}
# The colour of the screen's pixel at the client point ($1, $2) of the main window, as #RRGGBB.
pixel() {
  import -window root -crop "1x1+$((E2E_X + $1))+$((E2E_Y + $2))" txt:- |
    grep -o '#[0-9A-F]\{6\}' | head -n1
}

e2e_start_app "$app" --lang en
xdotool windowactivate --sync "$E2E_WIN"
e2e_window_origin "$E2E_WIN"

# The Long box has the focus at start.
xdotool type --delay 20 '255'
keys Return
expect_hex '#FF0000' "Enter in the Long box"

# One Shift+Tab back from the Long box is the slot row, at its first slot.
keys shift+Tab Right Right shift+F10
wait_store 'Color2=255' "Shift+F10 on the third slot"
keys Right Menu
wait_store 'Color3=255' "the Menu key on the fourth slot"
grep -qx 'Color0=16777215' "$store" || fail "the arrows stored into a slot they passed"

# Tab order from the slot row: the Long box and its copy button, Hex and its button, RGB and its
# button, the name list, the three sliders, the depth options, then the four buttons.
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
keys space # the palette button: the panel opens with the grid palette
keys Tab Tab # past the exit button into the palette area, at its top-left cell
# The bottom row holds the greys: #999999 is its fifth cell, #CCCCCC its fourth.
keys Next Right Right Right Right Return
expect_hex '#999999' "Enter on a cell of the grid palette"
keys Left shift+Return
expect_hex '#CCCCCC' "Shift+Enter on a cell of the grid palette"
# The gradient runs across the colour bar (client 41,5 to 296,43) from the first colour to the
# second.
[ "$(pixel 41 20)" = '#999999' ] || fail "the gradient starts at $(pixel 41 20), not #999999"
[ "$(pixel 296 20)" = '#CCCCCC' ] || fail "the gradient ends at $(pixel 296 20), not #CCCCCC"
mid=$(pixel 168 20)
[[ $mid > '#999999' && $mid < '#CCCCCC' ]] || fail "the gradient's middle is $mid"

# The hue strip is the next stop: its top row is red.
keys Tab Return
expect_hex '#FF0000' "Enter on the hue strip's top row"
keys Next Up Return
expect_hex '#FF0600' "Enter on the hue strip's second row from the bottom"
echo "keyboard_e2e: passed"
