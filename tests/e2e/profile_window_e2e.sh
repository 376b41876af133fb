#!/usr/bin/env bash
# The window's capture on a screen with a monitor profile (Adobe RGB on the X root window): by
# default a pick takes the screen value and the sRGB value is shown beside it; the setting chosen
# in the context menu of the sliders' frame makes a pick take the sRGB value, and it is still so
# after a restart. The notation menu gives the value the pick did not take in every notation too.
# Optional second argument: a scale for Qt (QT_SCALE_FACTOR), for screenshots.
# Usage: profile_window_e2e.sh <colvane> [scale]
source "$(dirname "$0")/lib.sh"

app=$1
scale=${2:-1}
here=$(dirname "$0")
e2e_start_x 1280x1024
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$E2E_TMP/no-system-bus
export QT_SCALE_FACTOR=$scale
unset COLVANE_PROFILE_SOURCE
xsetroot -solid '#336699'
/usr/bin/python3 "$here/root_property.py" set _ICC_PROFILE /usr/share/color/icc/colord/AdobeRGB1998.icc
read -r srgb _ <<<"$(/usr/bin/python3 "$here/published_srgb.py" adobe-rgb 51 102 153)"
IFS=, read -r r g b <<<"$srgb"
srgb_hex=$(printf '#%02X%02X%02X' "$r" "$g" "$b")

window_origin() {
  local info
  info=$(xwininfo -id "$1")
  E2E_X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  E2E_Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
}
point() { # twips left top width height: sets CX, CY in the main window
  window_origin "$E2E_WIN"
  CX=$(awk -v o="$E2E_X" -v t="$1" -v w="$3" -v s="$scale" 'BEGIN { printf "%d", o + (t + w / 2) * s / 15 }')
  CY=$(awk -v o="$E2E_Y" -v t="$2" -v h="$4" -v s="$scale" 'BEGIN { printf "%d", o + (t + h / 2) * s / 15 }')
}
surface_shows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] && return 0
  done
  return 1
}

# A screenshot of the screen once it stays the same between two looks (the loupe has followed
# the pointer).
screenshot_settled() { # file
  import -window root "$1"
  for _ in $(seq 50); do
    import -window root "$E2E_TMP/next.png"
    [ "$(compare -metric AE "$1" "$E2E_TMP/next.png" null: 2>&1)" = 0 ] && return 0
    mv "$E2E_TMP/next.png" "$1"
  done
  fail "the screen does not settle after the pointer moved"
}

# btPick, the instruction box closed, the pointer over the desktop; a screenshot of the capture,
# then a click takes the colour.
pick_from_desktop() { # screenshot
  point 45 3600 2175 375
  xdotool mousemove "$CX" "$CY" click 1
  e2e_wait_window '^Colvane$' >/dev/null || fail "no instruction box"
  xdotool key Return
  for _ in $(seq 100); do surface_shows && break; sleep 0.05; done
  surface_shows || fail "no capture surface"
  xdotool mousemove 900 700
  screenshot_settled "$1"
  xdotool click 1
  for _ in $(seq 100); do surface_shows || break; sleep 0.05; done
}

hex_box() { # copies txCol(1) with its button: prints the clipboard
  e2e_set_clipboard before
  point $((45 + 1695)) $((1215 + 630)) 420 330
  xdotool mousemove "$CX" "$CY" click 1
  for _ in $(seq 50); do [ "$(e2e_clipboard)" = before ] || break; sleep 0.1; done
  e2e_clipboard
}

# The notation menu's submenu of the value the pick did not take (key v), its hex entry (key 1).
app_windows() { xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l; }
wait_more_windows() { # than $1
  for _ in $(seq 100); do [ "$(app_windows)" -gt "$1" ] && return 0; sleep 0.05; done
  fail "$2 did not open"
}
other_value() { # expected what
  local before
  e2e_set_clipboard before
  before=$(app_windows)
  point 45 360 495 300
  xdotool mousemove "$CX" "$CY" click 1
  wait_more_windows "$before" "the notation menu"
  xdotool key v
  wait_more_windows $((before + 1)) "the notation menu's other value"
  xdotool key 1
  e2e_expect_clipboard "$1" "$2"
  # A copy from the submenu is remembered as every copy is.
  for _ in $(seq 50); do [ "$(head -n1 "$history" 2>/dev/null)" = "$1" ] && return 0; sleep 0.1; done
  fail "$2: the history begins with '$(head -n1 "$history" 2>/dev/null)', not the copied $1"
}

history=$XDG_CONFIG_HOME/QelvoColorPicker/history.txt
e2e_start_app "$app"
pick_from_desktop "$E2E_TMP/screen-value.png"
got=$(hex_box)
[ "$got" = "#336699" ] || fail "default: the pick took '$got', not the screen value #336699"
other_value "$srgb_hex" "default: the notation menu's sRGB value"

# The setting, from the sliders' frame's context menu (its first entry), over its empty head.
point $((2340 + 90)) $((1215 + 45)) 1500 255
windows=$(app_windows)
xdotool mousemove "$CX" "$CY" click 3
wait_more_windows "$windows" "the sliders' frame's menu"
xdotool key Down Return
for _ in $(seq 50); do
  grep -qs 'PickTakes=srgb' "$XDG_CONFIG_HOME/QelvoColorPicker/ColorManagement.ini" && break
  sleep 0.1
done
grep -q 'PickTakes=srgb' "$XDG_CONFIG_HOME/QelvoColorPicker/ColorManagement.ini" ||
  fail "the setting was not kept ($(cat "$XDG_CONFIG_HOME/QelvoColorPicker/ColorManagement.ini" 2>&1))"
# The screen value copied again goes before the sRGB value copied from the submenu, so that the
# next run's pick of the sRGB value shows in the history (it is never there twice in a row).
[ "$(hex_box)" = "#336699" ] || fail "the screen value is no longer shown"
kill "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true

e2e_start_app "$app"
pick_from_desktop "$E2E_TMP/srgb-value.png"
# The history keeps the colour taken (before a copy would add it too).
for _ in $(seq 50); do [ "$(head -n1 "$history" 2>/dev/null)" = "$srgb_hex" ] && break; sleep 0.1; done
[ "$(head -n1 "$history" 2>/dev/null)" = "$srgb_hex" ] ||
  fail "the history keeps '$(head -n1 "$history" 2>/dev/null)', not the colour taken $srgb_hex"
got=$(hex_box)
[ "$got" = "$srgb_hex" ] || fail "after a restart: the pick took '$got', not the sRGB value $srgb_hex"
other_value "#336699" "a pick of the sRGB value: the notation menu's screen value"
if [ -n "${PROFILE_SCREENSHOTS:-}" ]; then
  cp "$E2E_TMP/screen-value.png" "$PROFILE_SCREENSHOTS-screen.png"
  cp "$E2E_TMP/srgb-value.png" "$PROFILE_SCREENSHOTS-srgb.png"
fi
echo "profile_window_e2e: ok"
