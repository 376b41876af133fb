#!/usr/bin/env bash
# Taking colours from the screen with the real program in a real X server: a test image of known
# colours is shown beside the main window, the capture surface is laid over the screen, the pointer
# is moved over the image and the hex code is read back through the copy button and the clipboard.
# Usage: capture_e2e.sh <colvane> bare|openbox|scaled
#   bare     no window manager
#   openbox  under openbox
#   scaled   no window manager, QT_SCALE_FACTOR=2: the pixel read is still the screen pixel
# Set CAPTURE_E2E_SHOT=<file.png> to keep a screenshot taken while the first capture shows.
source "$(dirname "$0")/lib.sh"

app=$1
mode=${2:-bare}

e2e_start_x 1280x1024
case "$mode" in
  bare) ;;
  openbox) e2e_start_wm ;;
  scaled) export QT_SCALE_FACTOR=2 ;;
  *) fail "unknown mode '$mode'" ;;
esac

# A window's client origin on the screen: sets E2E_X, E2E_Y. xwininfo, because xdotool's
# getwindowgeometry counts a reparenting window manager's frame offset twice.
window_origin() {
  local info
  info=$(xwininfo -id "$1")
  E2E_X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  E2E_Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
}

# ---- test images ---------------------------------------------------------------------------
# 160 x 200: four 80 x 80 quadrants, then a 160 x 40 strip of a 2 x 2 checker, so that reading
# one device pixel off shows. Image B has other colours in the same places.
make_image() { # name tl tr bl br checker00 checker10 checker01 checker11
  local out="$E2E_TMP/$1.png" t="$E2E_TMP/$1"
  convert -size 80x80 "xc:$2" -size 80x80 "xc:$3" +append "$t-top.png"
  convert -size 80x80 "xc:$4" -size 80x80 "xc:$5" +append "$t-bottom.png"
  convert -size 2x2 "xc:$6" -fill "$7" -draw 'point 1,0' -fill "$8" -draw 'point 0,1' \
    -fill "$9" -draw 'point 1,1' "$t-tile.png"
  convert -size 160x40 "tile:$t-tile.png" "$t-strip.png"
  convert "$t-top.png" "$t-bottom.png" "$t-strip.png" -append -type TrueColor "PNG24:$out"
}
declare -A A=([tl]='#C81E32' [tr]='#1EB464' [bl]='#3250DC' [br]='#F0DC14'
  [c00]='#102030' [c10]='#405060' [c01]='#708090' [c11]='#A0B0C0')
declare -A B=([tl]='#0A0B0C' [tr]='#FAFBFC' [bl]='#808182' [br]='#00FF7F'
  [c00]='#FF0000' [c10]='#00FF00' [c01]='#0000FF' [c11]='#FFFFFF')
make_image A "${A[tl]}" "${A[tr]}" "${A[bl]}" "${A[br]}" "${A[c00]}" "${A[c10]}" "${A[c01]}" "${A[c11]}"
make_image B "${B[tl]}" "${B[tr]}" "${B[bl]}" "${B[br]}" "${B[c00]}" "${B[c10]}" "${B[c01]}" "${B[c11]}"

# Shows image $1 at +900+40 (right of the main window in every mode); sets IMG_PID, IMG_WIN and
# IMG_X, IMG_Y (the image's top-left corner on the screen).
show_image() {
  display -geometry +900+40 -borderwidth 0 -title "capture-test-$1" "$E2E_TMP/$1.png" \
    >/dev/null 2>&1 &
  IMG_PID=$!
  track_pid "$IMG_PID"
  IMG_WIN=$(e2e_wait_window "^capture-test-$1\$") || fail "image $1 did not appear"
  window_origin "$IMG_WIN"
  IMG_X=$E2E_X IMG_Y=$E2E_Y
  wait_screen_pixel $((IMG_X + 40)) $((IMG_Y + 40)) "$(eval echo "\${$1[tl]}")" \
    "image $1 on the screen"
}

# The colour that the screen shows at device pixel ($1, $2), as #RRGGBB.
screen_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n1 |
    grep -o '#[0-9A-F]\{6\}' | head -n1 || true
}

wait_screen_pixel() { # x y colour what
  local got=""
  for _ in $(seq 50); do
    got=$(screen_pixel "$1" "$2")
    [ "$got" = "$3" ] && return 0
    sleep 0.1
  done
  fail "$4: the screen shows $got at $1,$2, expected $3"
}

# ---- the program -----------------------------------------------------------------------------
show_image A
e2e_start_app "$app"
main=$E2E_WIN

# Device pixels per twip: 1/15 at 96 dpi, twice that when Qt scales by 2.
eval "$(xdotool getwindowgeometry --shell "$main")"
scale=$(((WIDTH + 156) / 313))
[ "$mode" = scaled ] && [ "$scale" -ne 2 ] && fail "QT_SCALE_FACTOR=2 gave a ${WIDTH}-pixel window"
window_origin "$main"
echo "capture_e2e[$mode]: main window ${WIDTH}x${HEIGHT} at $E2E_X,$E2E_Y, scale $scale"

# Device pixel of the centre of a control at twips (left, top, width, height) on the main window.
control_point() {
  window_origin "$main"
  CX=$((E2E_X + ($1 + $3 / 2) * scale / 15))
  CY=$((E2E_Y + ($2 + $4 / 2) * scale / 15))
}
click_control() { # left top width height [button]
  control_point "$1" "$2" "$3" "$4"
  xdotool mousemove --sync "$CX" "$CY" click "${5:-1}"
}
click_btPick() { click_control 45 3600 2175 375; }
click_btExit() { click_control 2565 4005 1995 375; }
click_btCopy1() { click_control $((45 + 1695)) $((1215 + 630)) 420 330; } # in Frame2

# The surface: the program's visible window covering the whole screen.
surface_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null); do
    window_origin "$id"
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$E2E_X" -eq 0 ] && [ "$E2E_Y" -eq 0 ] && [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
wait_surface() {
  for _ in $(seq 100); do
    SURFACE=$(surface_window) && return 0
    sleep 0.05
  done
  fail "$1: no capture surface over the screen"
}
wait_no_surface() {
  for _ in $(seq 100); do
    surface_window >/dev/null || return 0
    sleep 0.05
  done
  fail "$1: the capture surface is still showing"
}

# btPick, the instruction box closed with Return, then the surface. The box must not be in the
# snapshot: where it stood beside the main window the surface shows what the screen showed before.
start_capture() {
  import -window root "$E2E_TMP/before.png"
  click_btPick
  local box bx by mx my
  box=$(e2e_wait_window '^Colvane$') || fail "$1: no instruction box"
  [ -z "$(surface_window)" ] || fail "$1: the surface showed before the box was closed"
  window_origin "$box"
  bx=$((E2E_X + 4)) by=$((E2E_Y + 4))
  window_origin "$main"
  mx=$E2E_X my=$E2E_Y
  if [ "$mode" = openbox ]; then
    xdotool windowactivate --sync "$box"
  else
    xdotool windowfocus --sync "$box"
  fi
  xdotool key Return
  wait_surface "$1"
  if [ "$bx" -lt "$mx" ] || [ "$by" -lt "$my" ]; then
    local was
    was=$(convert "$E2E_TMP/before.png" -crop "1x1+$bx+$by" -depth 8 txt:- | tail -n1 |
      grep -o '#[0-9A-F]\{6\}' | head -n1)
    [ "$(screen_pixel "$bx" "$by")" = "$was" ] ||
      fail "$1: the snapshot shows the instruction box at $bx,$by"
  else
    echo "capture_e2e[$mode]: the box lies within the main window; not looked for in the snapshot"
  fi
}

# Moves the pointer to the image's pixel ($1, $2), copies the hex code and checks it is $3.
expect_colour_at() { # x y colour what
  xdotool mousemove --sync $((IMG_X + $1)) $((IMG_Y + $2))
  e2e_set_clipboard 'before'
  click_btCopy1
  e2e_expect_clipboard "$3" "$4 (image pixel $1,$2)"
}

# Every quadrant and the four pixels of one checker cell of image $1 (a name of an array).
expect_image() { # array what
  local -n img=$1
  expect_colour_at 20 20 "${img[tl]}" "$2: top left"
  expect_colour_at 150 10 "${img[tr]}" "$2: top right"
  expect_colour_at 5 155 "${img[bl]}" "$2: bottom left"
  expect_colour_at 100 100 "${img[br]}" "$2: bottom right"
  expect_colour_at 60 180 "${img[c00]}" "$2: checker 0,0"
  expect_colour_at 61 180 "${img[c10]}" "$2: checker 1,0"
  expect_colour_at 60 181 "${img[c01]}" "$2: checker 0,1"
  expect_colour_at 61 181 "${img[c11]}" "$2: checker 1,1"
}

# ---- first capture: image A -------------------------------------------------------------------
start_capture "capture 1"
[ -n "${CAPTURE_E2E_SHOT:-}" ] && import -window root "$CAPTURE_E2E_SHOT"
expect_image A "capture 1"

# The main window is in front of the surface: its live colour bar (lbColor at twips 585,45) shows
# the last colour hovered, where the snapshot still shows the startup white.
expect_colour_at 100 100 "${A[br]}" "capture 1: colour bar"
window_origin "$main"
wait_screen_pixel $((E2E_X + (585 + 300) * scale / 15)) $((E2E_Y + (45 + 300) * scale / 15)) \
  "${A[br]}" "capture 1: the main window's colour bar in front of the surface"

# The image changes under the surface: image B takes A's place, is put back under the surface and
# the main window, and the colours read are still A's, from the snapshot.
kill "$IMG_PID"
show_image B
xdotool windowraise "$SURFACE" windowraise "$main"
wait_screen_pixel $((IMG_X + 40)) $((IMG_Y + 40)) "${A[tl]}" "capture 1: surface back over B"
expect_image A "capture 1 after the change"

# A right click takes the colour at its point and ends the capture.
xdotool mousemove --sync $((IMG_X + 61)) $((IMG_Y + 181)) click 3
wait_no_surface "capture 1 taken"
e2e_set_clipboard 'before'
click_btCopy1
e2e_expect_clipboard "${A[c11]}" "capture 1: the colour taken"

# ---- second capture: btPick works again and takes a fresh snapshot, now of image B --------------
start_capture "capture 2"
expect_image B "capture 2"
xdotool mousemove --sync $((IMG_X + 60)) $((IMG_Y + 181)) click 1
wait_no_surface "capture 2 taken"
e2e_set_clipboard 'before'
click_btCopy1
e2e_expect_clipboard "${B[c01]}" "capture 2: the colour taken"

# ---- third capture: closing the main window ends the program, surface and all ------------------
start_capture "capture 3"
click_btExit
for _ in $(seq 100); do kill -0 "$E2E_APP_PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$E2E_APP_PID" 2>/dev/null && fail "closing the main window during a capture did not end the program"

echo "capture_e2e[$mode]: passed"
