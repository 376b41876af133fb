#!/usr/bin/env bash
# Runs a command against a private Xvfb (WIDTHxHEIGHT from CAPTURE_XVFB_SIZE, default 1920x1080)
# on a free display, without a window manager, and ends the server afterwards.
set -euo pipefail

tmp=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 "${CAPTURE_XVFB_SIZE:-1920x1080}x24" -noreset -s 0 -nolisten tcp \
  2>"$tmp/xvfb.log" &
xvfb=$!
exec 3>&-
for _ in $(seq 200); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=:$(cat "$tmp/display")
# An X session of its own, even when the tests run inside a Wayland desktop.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
export XDG_CONFIG_HOME="$tmp/config"
"$@"
