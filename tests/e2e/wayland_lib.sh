# Helpers for end-to-end tests of the real program on Qt's native Wayland platform, in a private
# headless sway session (tests/support/wayland_session.sh) driven with wtype and read back with
# grim, wl-paste and swaymsg. It sources lib.sh, whose displays.sh brings start_wayland_session.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Starts the session at output scale $1 (default 1) and gives the program a fresh configuration.
wl_start_session() {
  start_wayland_session "${1:-1}" || harness_fail "the Wayland session did not start"
  export XDG_CONFIG_HOME=$E2E_TMP/config
  unset DISPLAY
}

# The sway tree's node for the visible window named $1, as JSON (nothing when there is none).
wl_window_node() {
  swaymsg -t get_tree -r | jq -c --arg name "$1" \
    'first(.. | objects | select(.name? == $name and .visible? == true and .pid? != null))' \
    2>/dev/null || true
}

# Waits until a window named $1 shows (or, with $2 = gone, until none does), up to $2 (or $3)
# tenths of a second, default 15 s.
wl_wait_window() {
  local i node tenths=150
  case "${2:-}" in gone) tenths=${3:-150} ;; "") ;; *) tenths=$2 ;; esac
  for ((i = 0; i < tenths; i++)); do
    node=$(wl_window_node "$1")
    if [ "${2:-}" = gone ]; then [ -z "$node" ] && return 0; else [ -n "$node" ] && return 0; fi
    sleep 0.1
  done
  return 1
}

# Waits up to 5 s until sway gives the keyboard focus to the window named $1: keys sent after
# that reach it, since sway tells the program before it passes on later keys.
wl_wait_focus() {
  local i
  for i in $(seq 50); do
    swaymsg -t get_tree -r | jq -e --arg name "$1" \
      'any(.. | objects; .name? == $name and .focused? == true)' >/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Sets WL_X, WL_Y, WL_W, WL_H to the logical rectangle of the window named $1.
wl_window_rect() {
  local node
  node=$(wl_window_node "$1")
  [ -n "$node" ] || fail "no window named '$1'"
  read -r WL_X WL_Y WL_W WL_H < <(jq -r '.rect | "\(.x) \(.y) \(.width) \(.height)"' <<<"$node")
}

# Starts "$@" on Qt's Wayland platform; E2E_APP_PID is set once the main window shows.
wl_start_app() {
  QT_QPA_PLATFORM=wayland "$@" >"$E2E_TMP/app.log" 2>&1 &
  E2E_APP_PID=$!
  track_pid "$E2E_APP_PID"
  wl_wait_window 'Veltrane->Colvane' || { cat "$E2E_TMP/app.log" >&2; fail "main window did not appear"; }
}

# Sends keys with wtype, in one call: each call makes a new virtual keyboard, and the first key
# after a keymap change can be lost, so harmless Shift_L presses lead.
wl_keys() { wtype -s 50 -k Shift_L -s 50 -k Shift_L -s 50 -d 20 "$@"; }

wl_clipboard() { timeout 5 wl-paste -n 2>/dev/null || true; }

# Puts $1 on the clipboard (served by a wl-copy of ours until the program takes it over).
wl_set_clipboard() {
  printf '%s' "$1" | wl-copy --foreground &
  track_pid $!
  local i
  for i in $(seq 50); do
    [ "$(wl_clipboard)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "could not put '$1' on the clipboard"
}

# Waits until the clipboard holds $1 (up to 5 s); fails with $2 otherwise.
wl_expect_clipboard() {
  local i got=""
  for i in $(seq 50); do
    got=$(wl_clipboard)
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: clipboard holds '$got', expected '$1'"
}

# The colour (#RRGGBB) of device pixel ($1, $2) of the whole output, read by grim.
wl_screen_pixel() {
  grim -t ppm "$E2E_TMP/screen.ppm" || fail "grim failed"
  convert "$E2E_TMP/screen.ppm" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n1 |
    grep -o '#[0-9A-F]\{6\}' | head -n1
}

# How many pixels of colour $1 (#RRGGBB) the logical rectangle $4 x $5 at ($2, $3) shows, read by
# grim in device pixels; the part off the outputs counts none.
wl_count_pixels() {
  local x=$2 y=$3 w=$4 h=$5
  ((x < 0)) && w=$((w + x)) x=0
  ((y < 0)) && h=$((h + y)) y=0
  grim -t ppm -g "$x,$y ${w}x$h" "$E2E_TMP/region.ppm" || fail "grim failed"
  convert "$E2E_TMP/region.ppm" -fill black +opaque "$1" -fill white -opaque "$1" \
    -format '%[fx:round(mean*w*h)]' info:
}

# Waits until keys reach the program's main window: a window that sway has just mapped may take
# keyboard focus a moment later, so F1 is sent until the About box answers, which Enter closes.
wl_wait_keyboard() {
  local i
  for i in $(seq 10); do
    wl_keys -k F1
    if wl_wait_window 'About Colvane' 20; then
      wl_keys -k Return
      wl_wait_window 'About Colvane' gone || fail "Enter did not close the About box"
      wl_wait_focus 'Veltrane->Colvane' || fail "the main window did not get the focus back"
      return 0
    fi
  done
  fail "keys never reached the main window"
}

# The sway id of the visible window named $1 (empty when none shows).
wl_window_id() { wl_window_node "$1" | jq -r '.id // empty' 2>/dev/null || true; }

# Waits up to 15 s until no window has the sway id $1.
wl_wait_closed() {
  local i
  for i in $(seq 150); do
    swaymsg -t get_tree -r | jq -e --argjson id "$1" 'any(.. | objects; .id? == $id)' >/dev/null ||
      return 0
    sleep 0.1
  done
  return 1
}

# Types code $2 into the code box whose label mnemonic is $1 (l, h or r), presses Enter, and
# checks with the Hex copy button that the colour became $3. A key lost to a new virtual keyboard
# (see wl_keys) would leave the text in another box, so the whole entry is tried up to three
# times; a fault of the program fails every time.
wl_enter_code() {
  local i
  for i in 1 2 3; do
    wl_set_clipboard 'before'
    wl_keys -M alt -k "$1" -m alt -M ctrl -k a -m ctrl "$2" -k Return -M alt -k 2 -m alt
    for _ in $(seq 20); do
      [ "$(wl_clipboard)" = "$3" ] && return 0
      sleep 0.1
    done
  done
  fail "typing '$2' into the box of Alt+$1 gave $(wl_clipboard), expected $3"
}
