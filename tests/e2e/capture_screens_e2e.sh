#!/usr/bin/env bash
# Taking colours from a desktop of two monitors (RandR monitors on one Xvfb screen, the right one
# primary) with the real program: a picture in which every pixel's colour encodes its position is
# laid over the whole desktop, so every code read back says which device pixel it came from.
# Usage: capture_screens_e2e.sh <colvane> <desktop_picture> bare|openbox SCALE
# Set CAPTURE_E2E_SHOTS=<folder> to keep the screenshots of the loupe.
source "$(dirname "$0")/lib.sh"

app=$1
picture=$2
mode=${3:-bare}
scale=${4:-1}
shots=${CAPTURE_E2E_SHOTS:-$E2E_TMP}
mkdir -p "$shots"
tag="capture_screens_e2e[$mode $scale]"

e2e_start_x 3840x1080
xrandr --setmonitor LEFT 1920/508x1080/286+0+0 screen >/dev/null
xrandr --setmonitor '*RIGHT' 1920/508x1080/286+1920+0 none >/dev/null
[ "$(xrandr --listmonitors | head -n1)" = "Monitors: 2" ] || fail "two monitors were not made"
case "$mode" in
  bare) ;;
  openbox) e2e_start_wm ;;
  *) fail "unknown mode '$mode'" ;;
esac
code() { "$picture" code "$1" "$2"; }
"$picture" make 3840 1080 "$E2E_TMP/desktop.png"
# display leaves the picture as the root window's background and exits 1 all the same.
display -window root "$E2E_TMP/desktop.png" || true
[ "$(import -window root -crop 1x1+1001+777 -depth 8 txt:- | tail -n1 | grep -o "#[0-9A-F]\{6\}")" = "$(code 1001 777)" ] ||
  fail "the picture is not on the desktop"

export QT_SCALE_FACTOR=$scale
e2e_start_app "$app"
main=$E2E_WIN

window_origin() {
  local info
  info=$(xwininfo -id "$1")
  E2E_X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  E2E_Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  E2E_W=$(sed -n 's/^ *Width: *//p' <<<"$info")
  E2E_H=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# The device pixel at the centre of a control at twips (left, top, width, height) on the main
# window; device pixels per twip are scale / 15.
click_control() { # left top width height
  window_origin "$main"
  local x y
  x=$(awk -v o="$E2E_X" -v l="$1" -v w="$3" -v s="$scale" 'BEGIN { printf "%d", o + (l + w / 2) * s / 15 }')
  y=$(awk -v o="$E2E_Y" -v t="$2" -v h="$4" -v s="$scale" 'BEGIN { printf "%d", o + (t + h / 2) * s / 15 }')
  xdotool mousemove --sync "$x" "$y" click 1
}
click_btPick() { click_control 45 3600 2175 375; }
click_btCopy1() { click_control $((45 + 1695)) $((1215 + 630)) 420 330; }

# Surfaces: the program's windows lying exactly over a monitor.
surfaces() {
  local id n=0
  for id in $(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null); do
    window_origin "$id"
    if [ "$E2E_Y" -eq 0 ] && [ "$E2E_W" -eq 1920 ] && [ "$E2E_H" -eq 1080 ] &&
      { [ "$E2E_X" -eq 0 ] || [ "$E2E_X" -eq 1920 ]; }; then
      n=$((n + 1))
    fi
  done
  echo "$n"
}
wait_surfaces() { # count what
  for _ in $(seq 100); do
    [ "$(surfaces)" -eq "$1" ] && return 0
    sleep 0.05
  done
  fail "$2: $(surfaces) capture surfaces, expected $1"
}

start_capture() {
  click_btPick
  local box
  box=$(e2e_wait_window '^Colvane$') || fail "$1: no instruction box"
  if [ "$mode" = openbox ]; then
    xdotool windowactivate --sync "$box"
  else
    xdotool windowfocus --sync "$box"
  fi
  xdotool key Return
  wait_surfaces 2 "$1"
}

# The main window's hex code box holds what btCopy puts on the clipboard.
expect_shown() { # code what
  e2e_set_clipboard 'before'
  click_btCopy1
  e2e_expect_clipboard "$1" "$2"
}
expect_preview() { # x y what
  xdotool mousemove --sync "$1" "$2"
  expect_shown "$(code "$1" "$2")" "$3 (device pixel $1,$2)"
}

# ---- the pointer over both monitors; a click on the left one takes the colour -----------------
start_capture "capture 1"
expect_preview 300 500 "capture 1: left monitor"
expect_preview 1001 777 "capture 1: left monitor, odd pixel"
expect_preview 1919 1079 "capture 1: left monitor's last pixel"
expect_preview 1920 0 "capture 1: right monitor's first pixel"
expect_preview 3001 95 "capture 1: right monitor"
xdotool mousemove --sync 1003 555 click 1
wait_surfaces 0 "capture 1 taken"
expect_shown "$(code 1003 555)" "capture 1: the colour taken"

# ---- keys: arrows by one device pixel, Shift by ten, across the monitors; Enter takes it --------
start_capture "capture 2"
xdotool mousemove --sync 1905 300
xdotool key Right Right Right Down Down shift+Right shift+Up Left
# 1905 + 3 + 10 - 1, 300 + 2 - 10
eval "$(xdotool getmouselocation --shell)"
[ "$X,$Y" = "1917,292" ] || fail "capture 2: the pointer is at $X,$Y, not at the pick position 1917,292"
xdotool key Return
wait_surfaces 0 "capture 2 taken with Enter"
expect_shown "$(code 1917 292)" "capture 2: arrows, Shift+arrows and Enter"

start_capture "capture 3"
xdotool mousemove --sync 1915 40 key shift+Right Right space
wait_surfaces 0 "capture 3 taken with Space"
expect_shown "$(code 1926 40)" "capture 3: across to the right monitor, Space"

# ---- Esc: the colour from before is back, nothing is taken, btPick works again -----------------
start_capture "capture 4"
expect_preview 640 480 "capture 4: preview"
xdotool mousemove --sync 700 500 key Escape
wait_surfaces 0 "capture 4 cancelled"
expect_shown "$(code 1926 40)" "capture 4: Esc shows the colour from before the capture"

# ---- the loupe: a pixel enlarged beside the pointer, on the pointer's monitor at every corner ----
# The pick pixel's colour occurs once in the picture: in a screenshot, anywhere but at the pixel
# itself it can only be the loupe's centre block.
loupe_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null); do
    window_origin "$id"
    if [ "$E2E_W" -lt 600 ] && [ "$E2E_H" -lt 600 ] && [ "$id" != "$main" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
check_loupe() { # x y screen_left name [zoom]
  local x=$1 y=$2 left=$3 zoom=${5:-10} shot="$shots/loupe-$mode-$scale-$4.png" found count
  window_origin "$main"
  local mainRect="$E2E_X $E2E_Y $E2E_W $E2E_H"
  xdotool mousemove --sync "$x" "$y"
  # A screenshot can catch the loupe after it moved but before the capture surface under it
  # repainted the spot it left, so the centre colour shows twice for a moment: look again until
  # the picture settles; a loupe that keeps showing a wrong picture still fails below.
  for _ in $(seq 50); do
    import -window root "$shot"
    found=$("$picture" find "$shot" "$(code "$x" "$y" | tr -d '#')" "$x" "$y" $mainRect)
    read -r count bl bt br bb <<<"$found"
    [ "$count" -ge $(((zoom - 3) * (zoom - 3))) ] && [ $((br - bl)) -lt "$zoom" ] &&
      [ $((bb - bt)) -lt "$zoom" ] && break
    sleep 0.1
  done
  [ "$count" -ge $(((zoom - 3) * (zoom - 3))) ] ||
    fail "loupe $4: pixel $x,$y fills $count screen pixels in the loupe"
  [ $((br - bl)) -lt "$zoom" ] && [ $((bb - bt)) -lt "$zoom" ] ||
    fail "loupe $4: pixel $x,$y shows over $bl,$bt-$br,$bb, more than one ${zoom}-pixel block"
  local id
  id=$(loupe_window) || fail "loupe $4: no loupe window"
  window_origin "$id"
  [ "$E2E_X" -ge "$left" ] && [ $((E2E_X + E2E_W)) -le $((left + 1920)) ] &&
    [ "$E2E_Y" -ge 0 ] && [ $((E2E_Y + E2E_H)) -le 1080 ] ||
    fail "loupe $4: at $E2E_X,$E2E_Y ${E2E_W}x$E2E_H, not wholly on the monitor at $left"
  if [ "$x" -ge "$E2E_X" ] && [ "$x" -lt $((E2E_X + E2E_W)) ] &&
    [ "$y" -ge "$E2E_Y" ] && [ "$y" -lt $((E2E_Y + E2E_H)) ]; then
    fail "loupe $4: covers the pick position $x,$y"
  fi
  [ "$bl" -ge "$E2E_X" ] && [ "$br" -lt $((E2E_X + E2E_W)) ] ||
    fail "loupe $4: the enlarged pixel lies outside the loupe"
}

start_capture "capture 5"
check_loupe 700 400 0 middle
xdotool click 4
check_loupe 700 400 0 zoomed 12
xdotool click 5
check_loupe 2 2 0 left-top
check_loupe 1917 2 0 left-top-right
check_loupe 2 1077 0 left-bottom-left
check_loupe 1917 1077 0 left-bottom-right
check_loupe 1922 2 1920 right-top-left
check_loupe 3837 1077 1920 right-bottom-right
xdotool key Escape
wait_surfaces 0 "capture 5 cancelled"

echo "$tag: passed"
