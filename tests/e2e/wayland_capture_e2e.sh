#!/usr/bin/env bash
# Taking a colour from the screen on Qt's native Wayland platform, through the desktop portal, by
# the keyboard alone (the headless seat has no pointer): the surface covers the output, the arrows
# move the pick position by device pixels, Enter takes the colour, whose code must be exactly the
# background's at that device pixel, on either of two outputs too; before Enter the main window
# shows that colour above the surface, and the loupe shows beside the pick position. Without a
# working portal, one message and nothing changed.
# Usage: wayland_capture_e2e.sh <colvane> scale1|scale2|outputs2|refused|missing
source "$(dirname "$0")/wayland_lib.sh"

mode=$2
case "$mode" in
  scale1) wl_start_session 1 ;;
  scale2) wl_start_session 2 ;;
  outputs2) WAYLAND_SESSION_OUTPUTS=2 wl_start_session 1 ;;
  refused) WAYLAND_SESSION_NO_GRIM=1 wl_start_session 1 ;;
  missing) WAYLAND_SESSION_PORTALS=none wl_start_session 1 ;;
  *) fail "unknown mode '$mode'" ;;
esac
wl_start_app "$1"
wl_wait_keyboard

# A known colour first, which a failed capture must leave as it is.
wl_enter_code r '255,0,0' '#FF0000'

fullscreen_shown() {
  swaymsg -t get_tree -r | jq -e 'any(.. | objects; .fullscreen_mode? == 1 and .visible? == true)' \
    >/dev/null
}
# 开始从屏幕捕获 is the seventh stop after the RGB box (its copy button, the name list, the three
# sliders, the depth options); its instruction box is closed with Enter.
press_pick() {
  wl_keys -M alt -k r -m alt -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab -k space
  wl_wait_window Colvane || fail "no instruction box"
  local box
  box=$(wl_window_id Colvane)
  wl_keys -k Return
  wl_wait_closed "$box" || fail "the instruction box did not close"
}

if [ "$mode" = refused ] || [ "$mode" = missing ]; then
  press_pick
  wl_wait_window Colvane || fail "no message that the screen cannot be read"
  fullscreen_shown && fail "a capture surface showed without a snapshot"
  wl_keys -k Return
  wl_wait_window Colvane gone || fail "the message did not close"
  wl_keys -M alt -k 2 -m alt
  wl_expect_clipboard "#FF0000" "colour after the failed capture"
  # 开始从屏幕捕获 is enabled again: its seventh Tab stop still reaches it, so the instruction
  # box and then the message come again (a disabled button would leave 使用说明 there instead).
  press_pick
  wl_wait_window Colvane || fail "btPick was not enabled again"
  wl_keys -k Return
  echo "wayland_capture_e2e $mode: passed"
  exit 0
fi

press_pick
for _ in $(seq 100); do fullscreen_shown && break; sleep 0.1; done
fullscreen_shown || fail "no full-screen capture surface"

# The pick position starts at the centre of the first output's device pixels, (639, 511) of
# 1280x1024, which the main window covers in the snapshot; the keys move it off it: to (1100, 100),
# or with two outputs across to the second one, to its (159, 511).
keys=()
if [ "$mode" = outputs2 ]; then
  for _ in $(seq 80); do keys+=(-M shift -k Right -m shift); done
  x=159 y=511
else
  x=1100 y=100
  for _ in $(seq 46); do keys+=(-M shift -k Right -m shift); done
  for _ in $(seq 41); do keys+=(-M shift -k Up -m shift); done
  keys+=(-k Right -k Right -k Up -k Left)
fi
expected=$(session_color_at $x $y | tr a-f A-F)
wl_keys "${keys[@]}"
# Before Enter: the main window lies above the surface, its colour bar (twips 585,45) showing the
# colour at the pick position. Not with two outputs: there the window stays under the surfaces
# (a child of one output's surface would stop sway repainting the other's).
scale=1
[ "$mode" = scale2 ] && scale=2
if [ "$mode" != outputs2 ]; then
  # (sway counts a window under a full-screen one as not visible, whatever it shows.)
  read -r WL_X WL_Y < <(swaymsg -t get_tree -r | jq -r 'first(.. | objects
    | select(.name? == "Veltrane->Colvane" and .pid? != null)) | "\(.rect.x) \(.rect.y)"')
  bar_x=$(((WL_X + 585 / 15 + 10) * scale)) bar_y=$(((WL_Y + 45 / 15 + 10) * scale))
  for _ in $(seq 50); do
    pixel=$(wl_screen_pixel "$bar_x" "$bar_y")
    [ "$pixel" = "$expected" ] && break
    sleep 0.1
  done
  [ -n "${WAYLAND_E2E_SHOT:-}" ] && grim "$WAYLAND_E2E_SHOT"
  [ "$pixel" = "$expected" ] ||
    fail "during the capture the main window's colour bar shows '$pixel', expected $expected"
fi
# The loupe beside the pick position: its code's strip is #202020, a colour that the background
# has at one pixel of each output, so hundreds of them near the pick are the loupe's. With two
# outputs the pick lies on the second, 1280 pixels right of the first's corner.
pick_x=$((x / scale)) pick_y=$((y / scale))
[ "$mode" = outputs2 ] && pick_x=$((pick_x + 1280))
for _ in $(seq 20); do
  strip=$(wl_count_pixels '#202020' $((pick_x - 300)) $((pick_y - 300)) 600 600)
  [ "$strip" -gt 200 ] && break
  sleep 0.1
done
[ "$strip" -gt 200 ] || fail "no loupe beside the pick position ($strip pixels of its strip)"
wl_keys -k Return
for _ in $(seq 100); do fullscreen_shown || break; sleep 0.1; done
fullscreen_shown && fail "the capture surface did not close on Enter"

wl_keys -M alt -k 2 -m alt
wl_expect_clipboard "$expected" "colour taken at device pixel ($x, $y)"
echo "wayland_capture_e2e $mode: passed"
