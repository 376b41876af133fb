# Display servers for the test and measure scripts: a private Xvfb, openbox on it, and a Wayland
# session where tests/support/wayland_session.sh provides one (start_wayland_session).
#
# Source this file once, near the top of a bash script. It owns the script's EXIT trap: every
# process started through it, or handed to track_pid, is ended by its PID when the script exits,
# newest first (the program before its window manager before its server); commands given to
# on_exit run after that, and one that fails fails the script. DISPLAYS_TMP is a scratch folder
# removed at exit.

DISPLAYS_TMP=$(mktemp -d)
DISPLAYS_PIDS=()
DISPLAYS_EXIT_COMMANDS=()

track_pid() { DISPLAYS_PIDS+=("$1"); }

on_exit() { DISPLAYS_EXIT_COMMANDS+=("$1"); }

# Asks $1 to end, and kills it if it is still there after 5 s, so that a stuck process cannot
# hold the script (and its test) until the test's timeout.
displays_end_pid() {
  local pid=$1 i
  kill "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 250; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.02
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

displays_cleanup() {
  local status=$? i
  for ((i = ${#DISPLAYS_PIDS[@]} - 1; i >= 0; i--)); do displays_end_pid "${DISPLAYS_PIDS[i]}"; done
  for i in "${DISPLAYS_EXIT_COMMANDS[@]}"; do eval "$i" || status=1; done
  rm -rf "$DISPLAYS_TMP"
  exit "$status"
}
trap displays_cleanup EXIT

displays_fail() {
  echo "displays: $*" >&2
  exit 1
}

# Starts Xvfb on a free display with one screen of WIDTHxHEIGHT (default 1280x1024; depth 24
# unless given as WIDTHxHEIGHTxDEPTH), and points DISPLAY and Qt at it. Extra arguments go to
# Xvfb. The server reports its display number on a pipe once it accepts clients, so nothing polls.
start_xvfb() {
  local size=${1:-1280x1024}
  shift || true
  [[ $size == *x*x* ]] || size=${size}x24
  local n=${#DISPLAYS_PIDS[@]} display
  local fifo=$DISPLAYS_TMP/xvfb$n.fifo log=$DISPLAYS_TMP/xvfb$n.log
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$size" -noreset -s 0 -nolisten tcp "$@" 3>"$fifo" 2>"$log" &
  track_pid $!
  # The read ends at the number, or at end of file when Xvfb exits without one.
  if ! read -r -t 30 display <"$fifo" || [ -z "$display" ]; then
    cat "$log" >&2
    displays_fail "Xvfb did not start"
  fi
  export DISPLAY=:$display
  # The program under test must use this server, not a session the caller happens to run in.
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE
}

# Starts openbox on $DISPLAY and returns once it manages the screen: openbox names itself on the
# root window (_NET_SUPPORTING_WM_CHECK) after it has selected the root's substructure redirect,
# so every window mapped from then on is managed. xprop -spy prints the root's properties at once
# and again on every change, so the wait ends on the X event, not on a poll. (Spying on that one
# property does not work: before openbox starts, its atom does not exist yet.)
start_openbox() {
  openbox --sm-disable >"$DISPLAYS_TMP/openbox.log" 2>&1 &
  track_pid $!
  local spy line managed=
  exec {spy}< <(exec stdbuf -oL xprop -root -spy 2>/dev/null)
  local spy_pid=$!
  while IFS= read -r -t 15 line <&"$spy"; do
    if [[ $line == "_NET_SUPPORTING_WM_CHECK(WINDOW): window id #"* ]]; then
      managed=1
      break
    fi
  done
  exec {spy}<&-
  displays_end_pid "$spy_pid"
  if [ -z "$managed" ]; then
    cat "$DISPLAYS_TMP/openbox.log" >&2
    displays_fail "openbox did not take over the screen"
  fi
}

# start_wayland_session comes from its own file, where that is present.
if [ -f "$(dirname "${BASH_SOURCE[0]}")/wayland_session.sh" ]; then
  # shellcheck source=/dev/null
  source "$(dirname "${BASH_SOURCE[0]}")/wayland_session.sh"
fi

# start_gnome_session likewise.
if [ -f "$(dirname "${BASH_SOURCE[0]}")/gnome_session.sh" ]; then
  # shellcheck source=/dev/null
  source "$(dirname "${BASH_SOURCE[0]}")/gnome_session.sh"
fi
