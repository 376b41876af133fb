#!/usr/bin/env bash
# The main window on Qt's native Wayland platform, through what a keyboard reaches: typed codes
# with Enter, pasting, the copy buttons (read back with wl-paste), the palette panel and the
# About box.
# Usage: wayland_window_e2e.sh <colvane>
source "$(dirname "$0")/wayland_lib.sh"

wl_start_session 1
wl_start_app "$1"
# The first message box: F1 shows the About box and Enter closes it, once the keyboard reaches us.
wl_wait_keyboard
title='Veltrane->Colvane'

# Alt+R focuses the RGB box (its label's mnemonic); Alt+1..3 press the copy buttons.
wl_enter_code r '255,0,0' '#FF0000'
expected=("255" "#FF0000" "255,0,0")
for i in 0 1 2; do
  wl_set_clipboard 'before'
  wl_keys -M alt -k $((i + 1)) -m alt
  wl_expect_clipboard "${expected[$i]}" "copy button $((i + 1))"
done

# A pasted code, read on Enter; the colour bar (twips 585,45 on the window) shows it.
wl_set_clipboard '0,0,255'
wl_keys -M alt -k h -m alt -M alt -k r -m alt -M ctrl -k a -k v -m ctrl -k Return -M alt -k 2 -m alt
wl_expect_clipboard "#0000FF" "pasted RGB code"
wl_window_rect "$title"
pixel=$(wl_screen_pixel $((WL_X + 585 / 15 + 10)) $((WL_Y + 45 / 15 + 10)))
[ "$pixel" = "#0000FF" ] || fail "colour bar pixel is '$pixel', expected #0000FF"

# The palette panel: from the RGB box, Tab reaches 调色板-> after its copy button, the name
# list, the three sliders, the depth options, 开始从屏幕捕获 and 使用说明.
[ "$WL_W" -eq 307 ] || fail "collapsed window is $WL_W wide, expected 307"
wl_keys -M alt -k r -m alt -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab -k space
for _ in $(seq 50); do
  wl_window_rect "$title"
  [ "$WL_W" -eq 607 ] && break
  sleep 0.1
done
[ "$WL_W" -eq 607 ] || fail "expanded window is $WL_W wide, expected 607"

echo "wayland_window_e2e: passed"
