#!/usr/bin/env bash
# colvane --pick on GNOME 43 (headless gnome-shell, its own portal), natively on Wayland and under
# Xwayland, at monitor scale 1 and 2, in one session: the desktop's permission dialog answered
# after 8 s (Deny, its remedy, then Allow), then at each scale and platform the frozen surface
# compared with the desktop it stands for, the exact pixel taken by a click whose press and release
# come at once, and no screenshot file left behind; the main window's capture started by the
# keyboard on either platform, the window above the surface showing the colour under the pointer
# as it moves and the one taken, with no notification of the desktop; and a surface closed by the
# compositor ends the pick. The background's pixel (x, y) encodes its own position.
# Usage: gnome_capture_e2e.sh <colvane>
source "$(dirname "$0")/lib.sh"

app=$1
command -v gnome-shell >/dev/null || fail "gnome-shell is not installed (scripts/setup.sh)"
# On failure, what the shell said (registered first: it runs before the session is removed).
on_exit '[ -f "$E2E_TMP/passed" ] || tail -n 40 "${_gnome_session_dir:-/nonexistent}/gnome-shell.log" >&2 || true'
GNOME_SESSION_ASK=1 start_gnome_session 1 || harness_fail "the GNOME session did not start"
export XDG_CONFIG_HOME=$E2E_TMP/config
export COLVANE_LANG=en # the messages are checked in the source language
pictures=$HOME/Pictures
W=1920 H=1080

# Starts --pick on platform $1 (wayland or xcb); sets PICK_PID.
start_pick() {
  QT_QPA_PLATFORM=$1 "$app" --pick >"$E2E_TMP/out" 2>"$E2E_TMP/err" &
  PICK_PID=$!
  track_pid "$PICK_PID"
}

# True once a window of the pick covers the whole monitor (in the compositor's coordinates).
surface_shows() {
  [ "$(gnome_eval "global.get_window_actors().some(a => { const w = a.meta_window;
    const r = w.get_frame_rect(); return w.get_pid() == $PICK_PID && a.visible && a.is_mapped()
      && r.x == 0 && r.y == 0 && r.width == $W && r.height == $H; })")" = true ]
}
# A window that the compositor has just mapped may not take input for a frame or two.
wait_surface() { # what
  for _ in $(seq 150); do
    surface_shows && sleep 0.3 && return 0
    kill -0 "$PICK_PID" 2>/dev/null || fail "$1: the pick ended ($(cat "$E2E_TMP/err"))"
    sleep 0.1
  done
  fail "$1: no surface over the whole monitor"
}

# Waits for the pick to end: status $1, output $2.
expect_pick() { # status output what
  local status=0
  for _ in $(seq 100); do kill -0 "$PICK_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$PICK_PID" 2>/dev/null && fail "$3: the pick did not end"
  wait "$PICK_PID" || status=$?
  cat "$E2E_TMP/err" >>"$E2E_TMP/app.log"
  [ "$status" -eq "$1" ] || fail "$3: exit status $status, expected $1 ($(cat "$E2E_TMP/err"))"
  [ "$(cat "$E2E_TMP/out")" = "$2" ] || fail "$3: printed '$(cat "$E2E_TMP/out")', expected '$2'"
}

no_litter() { # what
  [ -z "$(ls -A "$pictures")" ] || fail "$1: left behind in ~/Pictures: $(ls -A "$pictures")"
}

upper() { tr '[:lower:]' '[:upper:]'; }

# The label of the button that has the shell's keyboard focus, if any.
dialog_focus() {
  gnome_eval 'const f = global.stage.key_focus; f && f.label ? String(f.label) : ""' || true
}

# Waits until the desktop's dialog shows (the shell is modal), 8 s after the pick started at the
# soonest, and answers it: Deny has the focus, Tab moves to Allow.
answer_dialog() { # deny|allow
  local start=$SECONDS
  for _ in $(seq 150); do
    [ "$(gnome_eval 'Main.modalCount > 0')" = true ] && break
    kill -0 "$PICK_PID" 2>/dev/null || fail "dialog: the pick ended ($(cat "$E2E_TMP/err"))"
    sleep 0.1
  done
  [ "$(gnome_eval 'Main.modalCount > 0')" = true ] || fail "dialog: the desktop asked nothing"
  sleep $((8 - (SECONDS - start) > 0 ? 8 - (SECONDS - start) : 0))
  kill -0 "$PICK_PID" 2>/dev/null || fail "dialog: the pick gave up while the desktop asked ($(cat "$E2E_TMP/err"))"
  # The keys go to the dialog's focused button once it has one (a dialog that shows late, as in a
  # sanitized build, may not have it yet): Deny first, Tab moves to Allow.
  local want=Deny
  [ "$1" = allow ] && want=Allow
  for _ in $(seq 50); do [ "$(dialog_focus)" = Deny ] && break; sleep 0.1; done
  [ "$(dialog_focus)" = Deny ] || harness_fail "dialog: Deny never had the focus ($(dialog_focus))"
  if [ "$1" = allow ]; then
    gnome_key 0xff09
    for _ in $(seq 50); do [ "$(dialog_focus)" = Allow ] && break; sleep 0.1; done
  fi
  [ "$(dialog_focus)" = "$want" ] || harness_fail "dialog: Tab did not reach $want ($(dialog_focus))"
  gnome_key 0xff0d
}

# ---- first use: the desktop asks, and takes its time -------------------------------------------
start_pick wayland
answer_dialog deny # after 8 s, longer than any limit on the portal's call
expect_pick 1 "" "dialog, Deny"
grep -q "did not allow" "$E2E_TMP/err" || fail "dialog, Deny: said '$(cat "$E2E_TMP/err")'"
grep -qiE "wlr|grim|KWin" "$E2E_TMP/err" && fail "dialog, Deny: another desktop's remedy: $(cat "$E2E_TMP/err")"
# GNOME keeps the answer; the message's own remedy lets it ask again.
remedy=$(grep '^gdbus call' "$E2E_TMP/err") || fail "dialog, Deny: no remedy to run"
eval "$remedy" >/dev/null || fail "dialog, Deny: the remedy failed: $remedy"

start_pick wayland
answer_dialog allow
wait_surface "dialog, Allow"
gnome_pointer 1400 800
gnome_click
expect_pick 0 "$(session_color_at 1400 800 | upper)" "dialog, Allow"
no_litter "dialog, Allow"

# ---- each scale and platform -------------------------------------------------------------------
# The surface over the desktop it froze, the loupe left out (it lies beside the pointer, which
# stays in the right half); then a click takes the pixel under the pointer.
pick_case() { # scale platform
  local what="scale $1, $2" x=1500 y=$((700 + ${#2})) shown
  gnome_pointer "$x" "$y"
  gnome_screenshot "$E2E_TMP/desktop.png"
  start_pick "$2"
  wait_surface "$what"
  gnome_pointer "$x" "$y" # on Wayland the loupe starts at the centre, until the pointer moves
  sleep 0.5
  gnome_screenshot "$E2E_TMP/surface-$1-$2.png"
  if [ -n "${GNOME_E2E_KEEP:-}" ]; then
    cp "$E2E_TMP/surface-$1-$2.png" "$GNOME_E2E_KEEP/"
    cp "$E2E_TMP/desktop.png" "$GNOME_E2E_KEEP/desktop-$1-$2.png"
  fi
  convert "$E2E_TMP/desktop.png" -crop 1200x1000+0+80 +repage "$E2E_TMP/a.png"
  convert "$E2E_TMP/surface-$1-$2.png" -crop 1200x1000+0+80 +repage "$E2E_TMP/b.png"
  shown=$(compare -metric AE "$E2E_TMP/a.png" "$E2E_TMP/b.png" null: 2>&1) || true
  [ "$shown" = 0 ] || fail "$what: the surface differs from the desktop in $shown pixels" \
    "(kept: ${GNOME_E2E_KEEP:-set GNOME_E2E_KEEP to keep the pictures})"
  gnome_click
  expect_pick 0 "$(session_color_at "$x" "$y" | upper)" "$what"
  no_litter "$what"
}

for scale in 1 2; do
  if [ "$scale" != 1 ]; then
    _gnome_session_scale "$scale" || harness_fail "cannot set scale $scale"
    sleep 1
  fi
  pick_case "$scale" wayland
  pick_case "$scale" xcb
done

# ---- the window's capture: the window stays in front, its codes follow, no notification ---------
# A Colvane failure says "window capture"; the session's own trouble ("gnome session:", the
# shell's log) shows as such.
# Every notification of a program added to the message tray since the last call (the shell's
# own, such as its note that the screen lock is off, aside): the shell removes the one of a window
# that asked for attention when that window goes.
notifications() {
  gnome_eval 'if (!global.colvaneNotified) {
      global.colvaneNotified = [];
      Main.messageTray.connect("source-added", (tray, source) => {
        if (source instanceof imports.ui.messageTray.SystemNotificationSource)
          return;
        global.colvaneNotified.push(source.title);
        source.connect("notification-added", (s, n) => global.colvaneNotified.push(n.title));
      });
    }
    global.colvaneNotified.splice(0).join("; ")'
}
# The window's frame in the compositor (logical pixels): sets WX, WY, WW, WH; false while none.
main_window() {
  local r
  r=$(gnome_eval "const w = global.get_window_actors().map(a => a.meta_window).find(w =>
    w.get_pid() == $APP_PID && w.get_title() == 'Veltrane->Colvane' && w.showing_on_its_workspace());
    w ? (r => [r.x, r.y, r.width, r.height].join(' '))(w.get_frame_rect()) : ''") || return 1
  [ -n "$r" ] && read -r WX WY WW WH <<<"$r"
}
main_focused() {
  [ "$(gnome_eval "global.display.focus_window ? global.display.focus_window.get_pid() == $APP_PID
    && global.display.focus_window.get_title() == 'Veltrane->Colvane' : false")" = true ]
}
window_shown() { # title
  [ "$(gnome_eval "global.get_window_actors().some(a => a.meta_window.get_pid() == $APP_PID
    && a.meta_window.get_title() == '$1' && a.is_mapped())")" = true ]
}
# Keys pressed together, then released in reverse order, each stamped when it comes.
keys() { # keysym...
  local k js="const t = () => GLib.get_monotonic_time();"
  for k in "$@"; do js+="global.colvaneKeyboard.notify_keyval(t(), $k, Clutter.KeyState.PRESSED);"; done
  for ((k = $#; k >= 1; k--)); do
    js+="global.colvaneKeyboard.notify_keyval(t(), ${!k}, Clutter.KeyState.RELEASED);"
  done
  gnome_eval "$js" >/dev/null
}
clipboard() {
  gnome_eval 'global.colvaneClip = null; imports.gi.St.Clipboard.get_default().get_text(
    imports.gi.St.ClipboardType.CLIPBOARD, (c, t) => { global.colvaneClip = t; })' >/dev/null
  for _ in $(seq 20); do
    local t
    t=$(gnome_eval 'global.colvaneClip === null ? "-" : String(global.colvaneClip)')
    [ "$t" != - ] && { echo "$t"; return 0; }
    sleep 0.1
  done
}
# True once the main window's part of the monitor shows colour $1 in at least the colour bar's
# area (260 x 43 pixels, less its swatches): the window lies above the surface and shows it.
window_shows() { # colour shot
  main_window || return 1
  gnome_screenshot "$2"
  local n
  n=$(convert "$2" -crop "${WW}x${WH}+$WX+$WY" +repage -fill black +opaque "$1" \
    -fill white -opaque "$1" -format '%[fx:round(mean*w*h)]' info:)
  [ "$n" -ge 4000 ]
}
expect_window_shows() { # colour what shot
  for _ in $(seq 50); do window_shows "$1" "$3" && return 0; sleep 0.1; done
  fail "window capture, $2: the main window does not show $1 (kept: $3)"
}
window_case() { # platform
  local what="window capture, $1" shots=${GNOME_E2E_KEEP:-$E2E_TMP} c1 c2 notified
  notifications >/dev/null
  QT_QPA_PLATFORM=$1 "$app" >>"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
  track_pid "$APP_PID"
  for _ in $(seq 150); do main_window && main_focused && break; sleep 0.1; done
  main_focused || fail "$what: the main window did not show with the focus"
  # Alt+R focuses the RGB box; 开始从屏幕捕获 is its seventh Tab stop; Enter closes the box.
  keys 0xffe9 0x72
  for _ in 1 2 3 4 5 6 7; do gnome_key 0xff09; done
  gnome_key 0x20
  for _ in $(seq 100); do window_shown Colvane && break; sleep 0.1; done
  window_shown Colvane || fail "$what: no instruction box"
  gnome_key 0xff0d
  PICK_PID=$APP_PID wait_surface "$what"
  # Far from the window (which the compositor places), so that the loupe beside the pointer
  # leaves it uncovered.
  main_window || fail "$what: the main window is gone"
  local x1=1500 x2=1300
  [ $((WX + WW / 2)) -lt 960 ] || x1=300 x2=500
  gnome_pointer "$x1" 300
  c1=$(session_color_at "$x1" 300 | upper)
  expect_window_shows "$c1" "before the click, at $x1,300" "$shots/window-$1-capture.png"
  gnome_pointer "$x2" 850
  c2=$(session_color_at "$x2" 850 | upper)
  expect_window_shows "$c2" "the pointer moved on to $x2,850" "$shots/window-$1-moved.png"
  gnome_click
  for _ in $(seq 100); do PICK_PID=$APP_PID surface_shows || break; sleep 0.1; done
  PICK_PID=$APP_PID surface_shows && fail "$what: the surface stayed after the click"
  expect_window_shows "$c2" "after the click" "$shots/window-$1-picked.png"
  # The keys go to the focused window: the main window once the surface has gone and the focus
  # has come back to it, which a slow (sanitized) build takes a moment for.
  for _ in $(seq 100); do main_focused && break; sleep 0.1; done
  main_focused || fail "$what: the main window did not get the focus back after the capture"
  keys 0xffe9 0x32 # Alt+2: the Hex code's copy button
  local hex=""
  for _ in $(seq 50); do hex=$(clipboard); [ "$hex" = "$c2" ] && break; sleep 0.1; done
  [ "$hex" = "$c2" ] || fail "$what: the Hex code is '$hex' after the click, expected $c2"
  notified=$(notifications)
  [ -z "$notified" ] || fail "$what: the desktop notified: $notified"
  no_litter "$what"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
}
_gnome_session_scale 1 || harness_fail "cannot set scale 1"
for _ in $(seq 50); do
  [ "$(gnome_eval 'global.display.get_monitor_scale(0)')" = 1 ] && break
  sleep 0.1
done
window_case xcb
window_case wayland

# ---- the compositor closes the surface: the pick ends as Esc ends it ----------------------------
start_pick wayland
wait_surface "closed"
gnome_eval "global.get_window_actors().map(a => a.meta_window)
  .filter(w => w.get_pid() == $PICK_PID).forEach(w => w.delete(global.get_current_time()))" >/dev/null
expect_pick 1 "" "the compositor closed the surface"
no_litter "closed"
touch "$E2E_TMP/passed"
echo "gnome_capture_e2e: ok"
