#!/usr/bin/env bash
# Soak: many captures in one window and many `colvane --pick` runs on Xvfb with openbox, then
# what they left behind, each figure beside its limit. Exits non-zero only when a limit is
# exceeded (or the program stops doing its job); the figures are printed either way.
#
#   scripts/soak.sh [captures] [picks]     default 500 and 200; builds the program when missing
#
# Every step waits on the program's state (the surface over the screen, the history's front
# line, the pick's exit), never on a time.
set -euo pipefail
cd "$(dirname "$0")/.."
captures=${1:-500}
picks=${2:-200}
app=$PWD/build/bin/colvane
[ -x "$app" ] || scripts/build.sh
source tests/support/displays.sh

fail() { echo "soak: $*" >&2; exit 1; }

start_xvfb 1280x1024
start_openbox
export XDG_CONFIG_HOME=$DISPLAYS_TMP/config
export XDG_RUNTIME_DIR=$DISPLAYS_TMP/runtime HOME=$DISPLAYS_TMP/home
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME/Pictures"
# No bus: a bus started on demand for the X display would leave its own folders behind.
export COLVANE_CAPTURE=x11 DBUS_SYSTEM_BUS_ADDRESS=unix:path=$DISPLAYS_TMP/no-system-bus
export DBUS_SESSION_BUS_ADDRESS=unix:path=$DISPLAYS_TMP/no-session-bus
history=$XDG_CONFIG_HOME/QelvoColorPicker/history.txt

# Two colours side by side on the root window: successive picks alternate between them, so that
# each one shows as a new front line of the history.
convert -size 1280x1024 xc:white -fill black -draw 'rectangle 0,0 639,1023' "xbm:$DISPLAYS_TMP/root.xbm"
xsetroot -bitmap "$DISPLAYS_TMP/root.xbm" -fg '#C03010' -bg '#1040C0'
left=(300 900 '#C03010') right=(1000 900 '#1040C0')

wait_for() { # seconds what command...
  local tries=$(($1 * 50)) what=$2 i
  shift 2
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.02
  done
  fail "$what"
}
covers_screen() { # pid
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] && return 0
  done
  return 1
}
no_surface() { ! covers_screen "$1"; }
history_front_is() { [ "$(head -n1 "$history" 2>/dev/null)" = "$1" ]; }
instruction_box() { xdotool search --onlyvisible --pid "$app_pid" --name '^Colvane$' 2>/dev/null | head -n1; }
has_instruction_box() { [ -n "$(instruction_box)" ]; }
no_instruction_box() { [ -z "$(instruction_box)" ]; }

"$app" >>"$DISPLAYS_TMP/app.log" 2>&1 &
app_pid=$!
track_pid "$app_pid"
win=""
for _ in $(seq 150); do
  win=$(xdotool search --onlyvisible --pid "$app_pid" --name 'Veltrane->Colvane' 2>/dev/null | head -n1) || true
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "the window did not appear: $(tail -n 20 "$DISPLAYS_TMP/app.log")"
# 开始从屏幕捕获 (btPick), from the window's client origin, in twips.
read -r ox oy < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ { x = $NF }
  /Absolute upper-left Y/ { print x, $NF }')
pick_x=$((ox + (45 + 2175 / 2) / 15)) pick_y=$((oy + (3600 + 375 / 2) / 15))

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status"; }
fds() { find "/proc/$app_pid/fd" -mindepth 1 -maxdepth 1 | wc -l; }
# The window's X resources, as xrestop counts them for its client (found by the resource base of
# the window's id): their total and every kind.
x_resources() {
  xrestop -b -m 1 2>/dev/null | awk -v base="$(printf '0x%x' $((win & ~0x1fffff)))" '
    function flush() { if (mine) { printf "%d (%s)\n", total, substr(kinds, 3); found = 1 } }
    /^[0-9]+ - / { flush(); mine = 0; total = 0; kinds = "" }
    $1 == "res_base" { mine = ($3 == base) }
    /^\t(windows|GCs|fonts|pixmaps|pictures|glyphsets|colormaps|passive grabs|cursors|unknowns) *:/ {
      split($0, kv, ":"); name = kv[1]; gsub(/^[ \t]+|[ \t]+$/, "", name)
      total += kv[2]; kinds = kinds ", " name " " kv[2] + 0 }
    END { flush(); if (!found) print "? (no such client)" }'
}
x_clients() { xrestop -b -m 1 2>/dev/null | grep -c '^[0-9]* - ' || true; }
leftovers() { find "$XDG_RUNTIME_DIR" "$HOME/Pictures" -mindepth 1 2>/dev/null | sort; }

capture() { # x y colour n
  xdotool mousemove "$pick_x" "$pick_y" click 1
  wait_for 10 "capture $4: no instruction box" has_instruction_box
  xdotool key Return
  wait_for 10 "capture $4: no surface over the screen" covers_screen "$app_pid"
  xdotool mousemove "$1" "$2" click 1
  wait_for 10 "capture $4: the history does not begin with $3" history_front_is "$3"
  wait_for 10 "capture $4: the surface stayed" no_surface "$app_pid"
}

start=$SECONDS
fds_start=$(fds)
for ((n = 1; n <= captures; n++)); do
  if ((n % 2)); then capture "${left[@]}" "$n"; else capture "${right[@]}" "$n"; fi
  if ((n == 10)); then
    rss10=$(rss_kib) fds10=$(fds) xres10=$(x_resources)
  fi
done
rss_last=$(rss_kib) fds_last=$(fds) xres_last=$(x_resources)
captures_took=$((SECONDS - start))
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

start=$SECONDS
clients_before=$(x_clients)
failed_picks=0
for ((n = 1; n <= picks; n++)); do
  if ((n % 2)); then set -- "${left[@]}"; else set -- "${right[@]}"; fi
  "$app" --pick >"$DISPLAYS_TMP/out" 2>>"$DISPLAYS_TMP/app.log" &
  pid=$!
  wait_for 15 "--pick $n: no surface over the screen" covers_screen "$pid"
  xdotool mousemove "$1" "$2" click 1
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] && [ "$(cat "$DISPLAYS_TMP/out")" = "$3" ] || failed_picks=$((failed_picks + 1))
done
clients_after=$(x_clients)
picks_took=$((SECONDS - start))
left_files=$(leftovers)

# ---- the figures beside their limits -----------------------------------------------------------
exceeded=0
row() { # what value limit ok
  local verdict=ok
  [ "$4" = 1 ] || { verdict=EXCEEDED; exceeded=1; }
  printf '%-52s %-36s limit %-22s %s\n' "$1" "$2" "$3" "$verdict"
}
check() { if "$@"; then echo 1; else echo 0; fi; }
grown=$((rss_last - rss10))
echo "soak: $captures captures in one window ($captures_took s), $picks --pick runs ($picks_took s)"
row "window VmRSS after capture 10 / $captures" "$rss10 KiB / $rss_last KiB (+$grown)" \
  "+2048 KiB" "$(check [ "$grown" -le 2048 ])"
row "window open descriptors at start / capture 10 / $captures" "$fds_start / $fds10 / $fds_last" \
  "none more after 10" "$(check [ "$fds_last" -le "$fds10" ])"
row "window X resources after capture 10" "$xres10" "" 1
no_more_x_resources() { [ "${xres_last%% *}" != '?' ] && [ "${xres_last%% *}" -le "${xres10%% *}" ]; }
row "window X resources after capture $captures" "$xres_last" "none more after 10" \
  "$(check no_more_x_resources)"
row "--pick runs that did not print the colour" "$failed_picks of $picks" "0" \
  "$(check [ "$failed_picks" -eq 0 ])"
row "X clients before / after the --pick runs" "$clients_before / $clients_after" "none more" \
  "$(check [ "$clients_after" -le "$clients_before" ])"
left_count=0
[ -z "$left_files" ] || left_count=$(wc -l <<<"$left_files")
row "files left in XDG_RUNTIME_DIR and ~/Pictures" "$left_count" "0" "$(check [ -z "$left_files" ])"
[ -z "$left_files" ] || echo "$left_files" | sed 's/^/  left: /'
exit "$exceeded"
