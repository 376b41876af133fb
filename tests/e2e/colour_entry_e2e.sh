#!/usr/bin/env bash
# Typing an RGB code with Enter in the real program selects the colour, and each copy button
# puts its code on the X clipboard.
# Usage: colour_entry_e2e.sh <colvane>
# lib.sh ends every process it started on exit and gives the program a fresh XDG_CONFIG_HOME
# under its own mktemp -d folder, so no slots of the user running the test are read or written.
source "$(dirname "$0")/lib.sh"

e2e_start_x 1280x1024
e2e_start_wm
e2e_start_app "$1"

# Controls of Frame2 (at twips 45,1215 on the window); a Qt frame's children are placed from
# its outer corner, so the frame's border adds nothing.
export E2E_FRAME_X=45 E2E_FRAME_Y=1215
xdotool windowactivate --sync "$E2E_WIN"
e2e_click_twips "$E2E_WIN" $((585 + 1095 / 2)) $((1035 + 330 / 2)) # txCol(2)
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 '255,0,0'
xdotool key Return

copy_rows=(225 630 1035)
expected=("255" "#FF0000" "255,0,0")
for i in 0 1 2; do
  e2e_set_clipboard 'before'
  e2e_click_twips "$E2E_WIN" $((1695 + 420 / 2)) $((${copy_rows[$i]} + 330 / 2)) # btCopy(i)
  e2e_expect_clipboard "${expected[$i]}" "btCopy($i)"
done

# Ctrl+V from the keyboard gets past the box's key filter; Enter reads the pasted code.
e2e_set_clipboard '0,0,255'
e2e_click_twips "$E2E_WIN" $((585 + 1095 / 2)) $((1035 + 330 / 2)) # txCol(2)
xdotool key --clearmodifiers ctrl+a ctrl+v Return
e2e_click_twips "$E2E_WIN" $((1695 + 420 / 2)) $((630 + 330 / 2)) # btCopy(1)
e2e_expect_clipboard "#0000FF" "pasted RGB code"

# Back to red by the hex box, which the colour bar then shows.
e2e_click_twips "$E2E_WIN" $((585 + 1095 / 2)) $((630 + 330 / 2)) # txCol(1)
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 '#ff0000'
xdotool key Return

# The colour bar shows the colour too: a pixel well inside lbColor (twips 585,45 on the window).
unset E2E_FRAME_X E2E_FRAME_Y
e2e_window_origin "$E2E_WIN"
pixel=$(import -window root -crop "1x1+$((E2E_X + 585 / 15 + 10))+$((E2E_Y + 45 / 15 + 10))" \
  -depth 8 txt:- | tail -n1)
case "$pixel" in
  *"#FF0000"*) ;;
  *) fail "colour bar pixel is '$pixel', expected #FF0000" ;;
esac
echo "colour_entry_e2e: passed"
