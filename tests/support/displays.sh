# Display servers for the test and measure scripts: a private Xvfb, openbox on it, and a Wayland
# session where tests/support/wayland_session.sh provides one (start_wayland_session).
#
# Source this file once, near the top of a bash script. It owns the script's EXIT trap: every
# process started through it, or handed to track_pid, is ended by its PID when the script exits,
# newest first (the program before its window manager before its server); commands given to
# on_exit run after that, and one that fails fails the script. DISPLAYS_TMP is a scratch folder
# removed at exit.
#
# A failure of the harness (a display server, window manager, compositor or portal that died or
# never started, a setup problem of the machine) exits with HARNESS_FAIL_STATUS, so that
# tests/support/run_e2e.sh can tell it from a failure of the program and run the test once more.
# harness_fail says so at once; processes given to harness_watch are looked at when the script
# fails otherwise: one that has ended, or whose log shows a crash, makes the failure the harness's.

DISPLAYS_TMP=$(mktemp -d)
DISPLAYS_PIDS=()
DISPLAYS_EXIT_COMMANDS=()

HARNESS_FAIL_STATUS=75 # EX_TEMPFAIL
HARNESS_WATCH=()

track_pid() { DISPLAYS_PIDS+=("$1"); }

harness_fail() {
  echo "harness failure: $*" >&2
  [ -z "${HARNESS_REASON_FILE:-}" ] || echo "$*" >>"$HARNESS_REASON_FILE"
  exit "$HARNESS_FAIL_STATUS"
}

# harness_watch PID NAME [LOG]: PID is part of the harness and must live as long as the test.
harness_watch() { HARNESS_WATCH+=("$1|$2|${3:-}"); }

harness_unwatch() {
  local i
  for i in "${!HARNESS_WATCH[@]}"; do
    [[ ${HARNESS_WATCH[i]} == "$1|"* ]] && unset 'HARNESS_WATCH[i]'
  done
  return 0
}

# What a crashed or aborted harness process leaves in its log (glib, X servers, mutter, bash).
HARNESS_CRASH_PATTERN='Segmentation fault|SIGSEGV|SIGABRT|received signal [0-9]|Bail out!|^\*\* ERROR|\(core dumped\)|Fatal server error|Failed to start X Wayland|Connection to xwayland lost|Xwayland terminated'

# A child that died stays a zombie until the shell reaps it, and kill -0 still reaches a zombie.
harness_alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Prints why the harness is to blame for a failure, or nothing (status 1) when it looks sound.
harness_verdict() {
  local entry pid name log line
  for entry in "${HARNESS_WATCH[@]}"; do
    IFS='|' read -r pid name log <<<"$entry"
    if ! harness_alive "$pid"; then
      echo "$name (pid $pid) ended during the test"
      return 0
    fi
    if [ -n "$log" ] && line=$(grep -m1 -E "$HARNESS_CRASH_PATTERN" "$log" 2>/dev/null); then
      echo "$name's log shows a crash: $line"
      return 0
    fi
  done
  return 1
}

# A failure of the test is the harness's when a watched process went. Looked at once before the
# test's own processes are ended (a watched one may go with them, as a compositor does that
# crashes while a client's window closes) and once after.
displays_classify() {
  local status=$1 why
  [ "$status" -ne 0 ] && [ "$status" -ne "$HARNESS_FAIL_STATUS" ] || return 1
  why=$(harness_verdict) || return 1
  echo "harness failure: $why (the failure above follows from it)" >&2
  [ -z "${HARNESS_REASON_FILE:-}" ] || echo "$why" >>"$HARNESS_REASON_FILE"
}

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
  local status=$? i harness=
  displays_classify "$status" && harness=1
  for ((i = ${#DISPLAYS_PIDS[@]} - 1; i >= 0; i--)); do
    harness_unwatch "${DISPLAYS_PIDS[i]}" # the X server and window manager end here on purpose
    displays_end_pid "${DISPLAYS_PIDS[i]}"
  done
  if [ -z "$harness" ] && displays_classify "$status"; then harness=1; fi
  [ -z "$harness" ] || status=$HARNESS_FAIL_STATUS
  for i in "${DISPLAYS_EXIT_COMMANDS[@]}"; do eval "$i" || status=1; done
  rm -rf "$DISPLAYS_TMP"
  exit "$status"
}
trap displays_cleanup EXIT

displays_fail() { harness_fail "displays: $*"; }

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
  harness_watch $! Xvfb "$log"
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
  harness_watch $! openbox "$DISPLAYS_TMP/openbox.log"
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
