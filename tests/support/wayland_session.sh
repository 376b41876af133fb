# A private headless Wayland session for tests: sway on its headless back end with a known
# background picture, its own D-Bus session bus, pipewire and the desktop portals.
# Source this file, then call start_wayland_session. Every process it starts is ended by its PID
# when the shell exits (or on stop_wayland_session).
#
#   start_wayland_session [scale]     output scale, default 1 (fractional ones such as 1.5 work)
#
# Settings read from the environment when it is called:
#   WAYLAND_SESSION_SIZE      the output's size in device pixels, default 1280x1024
#   WAYLAND_SESSION_PICTURE   a PNG of that size for the background; default a generated picture
#                             whose pixel (x, y) is session_color_at x y
#   WAYLAND_SESSION_PORTALS   which portal back ends run: "wlr gtk" (default), "wlr", or "none"
#                             (no portal at all)
#   WAYLAND_SESSION_OUTPUTS   how many outputs, side by side from left to right, default 1
#   WAYLAND_SESSION_NO_GRIM   when set, the wlroots portal cannot find grim and refuses every
#                             screenshot
#
# Exports for the program under test: WAYLAND_DISPLAY (the socket's full path),
# DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR (private to this session), XDG_CURRENT_DESKTOP,
# WAYLAND_SESSION_OUTPUT (the output's name, for swaymsg) and SWAYSOCK.
#
# sway refuses to run as root, so under root it runs as an unprivileged user made here on first
# use; everything else (bus, portals, the program under test) runs as the caller and reaches sway
# by its socket's full path, so nothing of the build tree needs to be readable by that user.

WAYLAND_SESSION_USER=colvane-sway
WAYLAND_SESSION_PIDS=()
WAYLAND_SESSION_DIRS=()

# The colour of the generated background at device pixel (x, y), as #rrggbb: distinct for every
# pixel of an output up to 4096 × 4096.
session_color_at() {
  local x=$1 y=$2
  printf '#%02x%02x%02x' $((x & 255)) $((y & 255)) $((((x >> 8) & 15) | (((y >> 8) & 15) << 4)))
}

# A session that does not start is the harness's failure (displays.sh), where that is known.
_wayland_session_fail() {
  [ -n "${_wayland_session_rundir:-}" ] && tail -n 20 "$_wayland_session_rundir"/*.log >&2 2>/dev/null
  declare -F harness_fail >/dev/null && harness_fail "wayland session: $*"
  echo "wayland session: $*" >&2
  return 1
}

# The session's process $1 (named $2, logging to $3) dying while the test runs makes its failure
# the harness's.
_wayland_session_watch() { ! declare -F harness_watch >/dev/null || harness_watch "$@"; }

_wayland_session_user() {
  local i
  for i in 1 2 3 4 5 6 7 8 9 10; do
    id -u "$WAYLAND_SESSION_USER" >/dev/null 2>&1 && return 0
    # Two tests starting at once race for the passwd lock; the loser tries again.
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
      "$WAYLAND_SESSION_USER" >/dev/null 2>&1 || sleep 0.3
  done
  id -u "$WAYLAND_SESSION_USER" >/dev/null 2>&1 ||
    _wayland_session_fail "cannot create the user $WAYLAND_SESSION_USER for sway"
}

# Runs "$@" in the background as the sway user (or as the caller when not root); sets
# _wayland_session_pid to its PID.
_wayland_session_spawn_as_sway_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid="$WAYLAND_SESSION_USER" --regid="$WAYLAND_SESSION_USER" --clear-groups \
      --reset-env -- env "${_wayland_session_sway_env[@]}" "$@" &
  else
    env "${_wayland_session_sway_env[@]}" "$@" &
  fi
  _wayland_session_pid=$!
  WAYLAND_SESSION_PIDS+=("$_wayland_session_pid")
}

_wayland_session_spawn() {
  "$@" &
  _wayland_session_pid=$!
  WAYLAND_SESSION_PIDS+=("$_wayland_session_pid")
}

# Waits up to $1 tenths of a second for the command "${@:2}" to succeed.
_wayland_session_wait() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

_wayland_session_has_name() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

_wayland_session_make_picture() {
  local size=$1 out=$2 w h
  w=${size%x*}
  h=${size#*x}
  awk -v W="$w" -v H="$h" 'BEGIN {
    printf "P3\n%d %d\n255\n", W, H
    for (y = 0; y < H; y++)
      for (x = 0; x < W; x++)
        printf "%d %d %d\n", x % 256, y % 256, int(x / 256) % 16 + (int(y / 256) % 16) * 16
  }' >"$out.ppm"
  convert "$out.ppm" "$out" && rm -f "$out.ppm"
}

stop_wayland_session() {
  local i pid
  # Clients first, sway last, so nothing reconnects to a half-gone session.
  for ((i = ${#WAYLAND_SESSION_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${WAYLAND_SESSION_PIDS[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  WAYLAND_SESSION_PIDS=()
  for i in "${WAYLAND_SESSION_DIRS[@]}"; do rm -rf "$i"; done
  WAYLAND_SESSION_DIRS=()
  return 0
}

start_wayland_session() {
  local scale=${1:-1}
  local size=${WAYLAND_SESSION_SIZE:-1280x1024}
  local portals=${WAYLAND_SESSION_PORTALS:-wlr gtk}

  # Ended on exit: through displays.sh (after the processes it tracks, the program under test
  # among them), or else before whatever the caller's own exit trap does, keeping the exit status.
  if declare -F on_exit >/dev/null; then
    on_exit stop_wayland_session
  else
    local previous
    previous=$(trap -p EXIT | sed -e "s/^trap -- '//" -e "s/' EXIT\$//")
    # shellcheck disable=SC2064
    trap "_wayland_session_status=\$?; stop_wayland_session; ${previous:+$previous;} exit \$_wayland_session_status" EXIT
  fi

  # sway's runtime directory belongs to the sway user; the rest of the session keeps its own.
  local swaydir rundir
  swaydir=$(mktemp -d /tmp/colvane-sway.XXXXXX) || return 1
  rundir=$(mktemp -d /tmp/colvane-wl.XXXXXX) || return 1
  WAYLAND_SESSION_DIRS+=("$swaydir" "$rundir")
  _wayland_session_rundir=$rundir
  if [ "$(id -u)" -eq 0 ]; then
    _wayland_session_user || return 1
    chown "$WAYLAND_SESSION_USER:" "$swaydir"
  fi
  chmod 700 "$swaydir" "$rundir"

  local picture=${WAYLAND_SESSION_PICTURE:-}
  if [ -z "$picture" ]; then
    picture=$rundir/background.png
    _wayland_session_make_picture "$size" "$picture" || _wayland_session_fail "no picture" || return 1
  fi

  cat >"$swaydir/config" <<EOF
output * mode $size scale $scale
# The test starts swaybg itself, so that it can end it by its PID.
swaybg_command -
default_border none
default_floating_border none
focus_follows_mouse no
EOF

  _wayland_session_sway_env=(XDG_RUNTIME_DIR="$swaydir" WLR_BACKENDS=headless
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 HOME="$swaydir" PATH=/usr/bin:/bin)
  _wayland_session_spawn_as_sway_user sway -c "$swaydir/config" 2>"$rundir/sway.log"
  local sway_pid=$_wayland_session_pid
  _wayland_session_watch "$sway_pid" sway "$rundir/sway.log"

  local socket=
  local i
  for i in $(seq 100); do
    socket=$(find "$swaydir" -maxdepth 1 -name 'wayland-*' -type s 2>/dev/null | head -n1)
    [ -n "$socket" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$socket" ]; then
    cat "$rundir/sway.log" >&2
    _wayland_session_fail "sway did not start"
    return 1
  fi

  export WAYLAND_DISPLAY=$socket
  export XDG_RUNTIME_DIR=$rundir
  export XDG_SESSION_TYPE=wayland
  export XDG_CURRENT_DESKTOP=sway:GNOME
  export SWAYSOCK
  SWAYSOCK=$(find "$swaydir" -maxdepth 1 -name 'sway-ipc.*' -type s | head -n1)
  _wayland_session_wait 50 swaymsg -t get_outputs || _wayland_session_fail "sway does not answer" || return 1
  WAYLAND_SESSION_OUTPUT=$(swaymsg -t get_outputs -r | jq -r ".[0].name")
  # More outputs of the same size and scale, each right of the one before.
  local n
  for ((n = 2; n <= ${WAYLAND_SESSION_OUTPUTS:-1}; n++)); do
    swaymsg create_output >/dev/null || _wayland_session_fail "cannot add an output" || return 1
    swaymsg output "$WAYLAND_SESSION_OUTPUT" pos 0 0 >/dev/null
    swaymsg output "HEADLESS-$n" mode "$size" scale "$scale" \
      pos "$(awk -v n="$n" -v w="${size%x*}" -v s="$scale" 'BEGIN { printf "%d", (n - 1) * w / s }')" 0 \
      >/dev/null
  done
  export WAYLAND_SESSION_OUTPUT

  _wayland_session_spawn swaybg -o '*' -i "$picture" -m stretch 2>"$rundir/swaybg.log"
  _wayland_session_watch "$_wayland_session_pid" swaybg "$rundir/swaybg.log"

  # A bus of our own that starts nothing by itself: only what runs here is on it.
  mkdir -p "$rundir/services"
  cat >"$rundir/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$rundir</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$rundir/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  exec 4>"$rundir/bus.address"
  _wayland_session_spawn dbus-daemon --config-file="$rundir/bus.conf" --nofork --print-address=4
  _wayland_session_watch "$_wayland_session_pid" dbus-daemon
  exec 4>&-
  _wayland_session_wait 50 test -s "$rundir/bus.address" || _wayland_session_fail "no bus" || return 1
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$rundir/bus.address")
  export DBUS_SESSION_BUS_ADDRESS

  _wayland_session_spawn pipewire 2>"$rundir/pipewire.log"
  _wayland_session_watch "$_wayland_session_pid" pipewire "$rundir/pipewire.log"
  # The wlroots portal gives up at start when pipewire is not listening yet.
  _wayland_session_wait 100 test -S "$rundir/pipewire-0" || _wayland_session_fail "no pipewire" || return 1

  [ "$portals" = none ] && return 0
  local name
  case " $portals " in *" wlr "*)
    # xdg-desktop-portal-wlr takes screenshots with grim, found on its PATH: WAYLAND_SESSION_NO_GRIM
    # leaves it out, so that every screenshot is refused.
    local wlr_path=$PATH
    [ -n "${WAYLAND_SESSION_NO_GRIM:-}" ] && wlr_path=/nonexistent
    _wayland_session_spawn env PATH="$wlr_path" /usr/libexec/xdg-desktop-portal-wlr -r 2>"$rundir/portal-wlr.log"
    _wayland_session_watch "$_wayland_session_pid" xdg-desktop-portal-wlr "$rundir/portal-wlr.log"
    name=org.freedesktop.impl.portal.desktop.wlr
    _wayland_session_wait 100 _wayland_session_has_name "$name" ||
      _wayland_session_fail "no $name" || return 1
    ;;
  esac
  case " $portals " in *" gtk "*)
    _wayland_session_spawn /usr/libexec/xdg-desktop-portal-gtk -r 2>"$rundir/portal-gtk.log"
    _wayland_session_watch "$_wayland_session_pid" xdg-desktop-portal-gtk "$rundir/portal-gtk.log"
    name=org.freedesktop.impl.portal.desktop.gtk
    _wayland_session_wait 100 _wayland_session_has_name "$name" ||
      _wayland_session_fail "no $name" || return 1
    ;;
  esac
  _wayland_session_spawn /usr/libexec/xdg-desktop-portal -r 2>"$rundir/portal.log"
  _wayland_session_watch "$_wayland_session_pid" xdg-desktop-portal "$rundir/portal.log"
  name=org.freedesktop.portal.Desktop
  _wayland_session_wait 100 _wayland_session_has_name "$name" ||
    _wayland_session_fail "no $name" || return 1
}
