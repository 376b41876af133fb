# A private headless GNOME session for tests: gnome-shell 43 on a virtual monitor with a known
# background, its own session bus (the desktop portals are started from it on demand) and a
# private system bus without services (with the machine's system bus gnome-shell 43 exits at
# start when logind cannot be started), Xwayland on demand, and input through Clutter's virtual
# devices. gnome-shell runs as the caller, root included.
# Source this file (displays.sh does), then call start_gnome_session. Every process it starts is
# ended by its PID when the shell exits (or on stop_gnome_session).
#
#   start_gnome_session [scale]     monitor scale, 1 (default) or 2
#
# Settings read from the environment when it is called:
#   GNOME_SESSION_PICTURE     a PNG of 1920x1080 for the background; default a generated picture
#                             whose pixel (x, y) is session_color_at x y (wayland_session.sh)
#   GNOME_SESSION_ASK         when set, the screenshot permission is not granted beforehand: the
#                             desktop asks the user ("Allow Applications to Take Screenshots?")
#
# Exports for the program under test: WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (Xwayland),
# DBUS_SESSION_BUS_ADDRESS, DBUS_SYSTEM_BUS_ADDRESS, XDG_RUNTIME_DIR, XDG_CURRENT_DESKTOP, HOME
# (private: the portal saves its screenshots in $HOME/Pictures).
#
# gnome_eval JS          runs JS in the shell (unsafe mode, set by a small extension of ours) and
#                        prints its result
# gnome_pointer X Y      moves the pointer to logical X, Y
# gnome_click [BUTTON]   presses and releases a button (1 left) with no pause between them
# gnome_key KEYSYM       presses, then releases a key (a keysym number, e.g. 0xff1b for Esc)
# gnome_screenshot FILE  saves what the monitor shows as FILE (PNG, device pixels)

GNOME_SESSION_PIDS=()
GNOME_SESSION_DIRS=()
GNOME_SESSION_SIZE=1920x1080

# A session that does not start is the harness's failure (displays.sh), where that is known.
_gnome_session_fail() {
  [ -n "${_gnome_session_dir:-}" ] && tail -n 30 "$_gnome_session_dir"/*.log >&2 2>/dev/null
  declare -F harness_fail >/dev/null && harness_fail "gnome session: $*"
  echo "gnome session: $*" >&2
  return 1
}

_gnome_session_spawn() { # log command...
  local log=$1
  shift
  "$@" 2>>"$log" &
  _gnome_session_pid=$!
  GNOME_SESSION_PIDS+=("$_gnome_session_pid")
  # Dying while the test runs makes its failure the harness's.
  ! declare -F harness_watch >/dev/null || harness_watch "$_gnome_session_pid" "$(basename "$1")" "$log"
}

_gnome_session_wait() { # tenths command...
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

stop_gnome_session() {
  local i pid
  for ((i = ${#GNOME_SESSION_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${GNOME_SESSION_PIDS[i]}
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  GNOME_SESSION_PIDS=()
  for i in "${GNOME_SESSION_DIRS[@]}"; do rm -rf "$i"; done
  GNOME_SESSION_DIRS=()
  return 0
}

gnome_eval() {
  local out
  out=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval \
    "const Clutter = imports.gi.Clutter; const GLib = imports.gi.GLib; const Main = imports.ui.main; $1" \
    2>&1) || { echo "$out" >&2; return 1; }
  # (true, '"value"') -> value
  [[ $out == "(true, "* ]] || { echo "gnome_eval: $out" >&2; return 1; }
  out=${out#(true, \'}
  out=${out%\')}
  out=${out#\"}
  echo "${out%\"}"
}

# Virtual devices are made once, before the program starts: the first event of a new device is
# lost. Events carry the current time: mutter 43 aborts on events stamped in the future when a
# window closes under the click.
# An event the shell did not take is the harness's failure.
_gnome_session_inject() { # what js
  gnome_eval "$2" >/dev/null && return 0
  declare -F harness_fail >/dev/null && harness_fail "gnome-shell did not take the injected $1"
  return 1
}
gnome_pointer() {
  _gnome_session_inject "pointer motion" \
    "global.colvanePointer.notify_absolute_motion(GLib.get_monotonic_time(), $1, $2)"
}
gnome_click() {
  local b=${1:-1}
  _gnome_session_inject "click" "const t = GLib.get_monotonic_time();
    global.colvanePointer.notify_button(t, $b, Clutter.ButtonState.PRESSED);
    global.colvanePointer.notify_button(t, $b, Clutter.ButtonState.RELEASED)"
}
# Press and release in two calls, each stamped when it comes, as a typed key is.
gnome_key() {
  _gnome_session_inject "key press" \
    "global.colvaneKeyboard.notify_keyval(GLib.get_monotonic_time(), $1, Clutter.KeyState.PRESSED)" &&
    _gnome_session_inject "key release" \
      "global.colvaneKeyboard.notify_keyval(GLib.get_monotonic_time(), $1, Clutter.KeyState.RELEASED)"
}

gnome_screenshot() {
  gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.Screenshot false false "$1" >/dev/null
}

# The virtual monitor at scale $1, through mutter's display configuration.
_gnome_session_scale() {
  local state serial connector mode scale=$1
  [[ $scale == *.* ]] || scale=$scale.0 # a double
  state=$(gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
    --object-path /org/gnome/Mutter/DisplayConfig --method org.gnome.Mutter.DisplayConfig.GetCurrentState) ||
    return 1
  serial=$(sed -n 's/^(uint32 \([0-9]*\),.*/\1/p' <<<"$state")
  connector=$(grep -o "(('[^']*'" <<<"$state" | head -n1 | tr -d "(')")
  mode=$(grep -o "'${GNOME_SESSION_SIZE}@[0-9.]*'" <<<"$state" | head -n1 | tr -d "'")
  [ -n "$serial" ] && [ -n "$connector" ] && [ -n "$mode" ] || return 1
  gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
    --object-path /org/gnome/Mutter/DisplayConfig --method org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig \
    "$serial" 1 "[(0, 0, $scale, 0, true, [('$connector', '$mode', @a{sv} {})])]" "@a{sv} {}" >/dev/null
}

start_gnome_session() {
  local scale=${1:-1}
  command -v gnome-shell >/dev/null || { _gnome_session_fail "gnome-shell is not installed"; return 1; }
  # Xwayland's sockets go there; mutter 43 aborts at start otherwise ("Failed to start X Wayland:
  # Directory is not writable").
  if [ -d /tmp/.X11-unix ] && [ "$(stat -c %a /tmp/.X11-unix)" != 1777 ]; then
    _gnome_session_fail "/tmp/.X11-unix is mode $(stat -c %a /tmp/.X11-unix), not 1777 (chmod 1777 /tmp/.X11-unix)"
    return 1
  fi
  if declare -F on_exit >/dev/null; then
    on_exit stop_gnome_session
  else
    trap "_gnome_session_status=\$?; stop_gnome_session; exit \$_gnome_session_status" EXIT
  fi

  local dir
  dir=$(mktemp -d /tmp/colvane-gnome.XXXXXX) || return 1
  chmod 700 "$dir"
  GNOME_SESSION_DIRS+=("$dir")
  _gnome_session_dir=$dir
  mkdir -p "$dir/run" "$dir/home/Pictures"
  chmod 700 "$dir/run"
  export XDG_RUNTIME_DIR=$dir/run HOME=$dir/home
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME DISPLAY XAUTHORITY
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
  export WAYLAND_DISPLAY=colvane-gnome-$$
  export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=dconf

  cat >"$dir/system.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$dir/run/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
    <allow own="*"/><allow user="*"/>
  </policy>
</busconfig>
EOF
  _gnome_session_spawn "$dir/system-bus.log" dbus-daemon --config-file="$dir/system.conf" --nofork
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$dir/run/system_bus_socket
  # The session bus starts the portals and gnome-shell's helpers from the installed services,
  # with this session's environment.
  exec 4>"$dir/bus.address"
  _gnome_session_spawn "$dir/session-bus.log" dbus-daemon --session --nofork --print-address=4
  exec 4>&-
  _gnome_session_wait 50 test -s "$dir/bus.address" || { _gnome_session_fail "no session bus"; return 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$dir/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
  dbus-update-activation-environment XDG_RUNTIME_DIR HOME XDG_SESSION_TYPE XDG_CURRENT_DESKTOP \
    WAYLAND_DISPLAY DBUS_SYSTEM_BUS_ADDRESS NO_AT_BRIDGE GSETTINGS_BACKEND ||
    { _gnome_session_fail "cannot set the bus's activation environment"; return 1; }

  local picture=${GNOME_SESSION_PICTURE:-}
  if [ -z "$picture" ]; then
    picture=$dir/background.png
    _wayland_session_make_picture "$GNOME_SESSION_SIZE" "$picture" ||
      { _gnome_session_fail "no picture"; return 1; }
  fi
  # The extension that lets the tests drive the shell, enabled with the settings below.
  local ext=$HOME/.local/share/gnome-shell/extensions/colvane-test@colvane.test
  mkdir -p "$ext"
  cat >"$ext/metadata.json" <<'EOF'
{ "uuid": "colvane-test@colvane.test", "name": "Colvane tests", "description": "Unsafe mode for tests",
  "shell-version": ["43"] }
EOF
  cat >"$ext/extension.js" <<'EOF'
function init() {
    return {
        enable() { global.context.unsafe_mode = true; },
        disable() { },
    };
}
EOF
  gsettings set org.gnome.shell enabled-extensions "['colvane-test@colvane.test']" &&
    gsettings set org.gnome.shell disable-user-extensions false &&
    gsettings set org.gnome.shell welcome-dialog-last-shown-version '999' &&
    gsettings set org.gnome.desktop.interface enable-animations false &&
    gsettings set org.gnome.desktop.notifications show-banners false &&
    gsettings set org.gnome.desktop.background picture-uri "file://$picture" &&
    gsettings set org.gnome.desktop.background picture-uri-dark "file://$picture" &&
    gsettings set org.gnome.desktop.background picture-options stretched ||
    { _gnome_session_fail "gsettings failed"; return 1; }

  _gnome_session_spawn "$dir/gnome-shell.log" gnome-shell --headless \
    --virtual-monitor "$GNOME_SESSION_SIZE" --wayland-display "$WAYLAND_DISPLAY" >>"$dir/gnome-shell.log"
  local shell_pid=$_gnome_session_pid
  local i ok=
  for i in $(seq 300); do
    kill -0 "$shell_pid" 2>/dev/null || break
    if gnome_eval "1" >/dev/null 2>&1; then ok=1; break; fi
    sleep 0.1
  done
  [ -n "$ok" ] || { _gnome_session_fail "gnome-shell did not start (or unsafe mode is off)"; return 1; }

  # Xwayland's public display (the one whose first client starts it), as mutter reports it.
  DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$dir/gnome-shell.log" | head -n1)
  XAUTHORITY=$(gnome_eval 'GLib.getenv("XAUTHORITY")')
  export DISPLAY XAUTHORITY
  gnome_eval 'const seat = Clutter.get_default_backend().get_default_seat();
    global.colvanePointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
    global.colvaneKeyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
    global.colvanePointer.notify_absolute_motion(GLib.get_monotonic_time(), 1, 1);
    global.colvaneKeyboard.notify_keyval(GLib.get_monotonic_time(), 0xffe1, Clutter.KeyState.PRESSED);
    global.colvaneKeyboard.notify_keyval(GLib.get_monotonic_time(), 0xffe1, Clutter.KeyState.RELEASED)' \
    >/dev/null || { _gnome_session_fail "no virtual input devices"; return 1; }
  # The overview shows at start; the desktop is wanted.
  gnome_eval 'Main.overview.hide()' >/dev/null

  if [ -z "${GNOME_SESSION_ASK:-}" ]; then
    gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
      --object-path /org/freedesktop/impl/portal/PermissionStore \
      --method org.freedesktop.impl.portal.PermissionStore.SetPermission \
      screenshot true screenshot "" "['yes']" >/dev/null ||
      { _gnome_session_fail "cannot grant the screenshot permission"; return 1; }
  fi
  if [ "$scale" != 1 ]; then
    _gnome_session_scale "$scale" || { _gnome_session_fail "cannot set scale $scale"; return 1; }
  fi
  return 0
}
