#!/usr/bin/env bash
# Start-up time (until the main window is mapped, from the X server's MapNotify) and resident
# memory one second later, for colvane and, in the same run, for an empty Qt window (the floor).
# Runs in its own Xvfb without a window manager. Usage: scripts/measure-startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=${BUILD_DIR:-build}
cmake --build "$build" -j2 --target colvane startup_probe empty_window >/dev/null

tmp=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -s 0 -nolisten tcp 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$tmp/display")
export XDG_CONFIG_HOME=$tmp/config

probe=$build/bench/process/startup_probe
measure() { # name title program
  local out=$tmp/$1.txt
  : >"$out"
  "$probe" "$2" "$3" >/dev/null || true # warm the page cache
  for _ in $(seq "$runs"); do "$probe" "$2" "$3" >>"$out"; done
  sort -t= -k2 -n "$out" | awk -F'[= ]' -v name="$1" '
    { ms[NR]=$2; rss[NR]=$4 }
    END { n=asort(rss); printf "%-14s start-up median %.1f ms (min %.1f), VmRSS median %.1f MiB\n",
          name, ms[int((NR+1)/2)], ms[1], rss[int((n+1)/2)]/1024 }'
}
measure "empty Qt" "Empty Qt window" "$build/bench/process/empty_window"
measure "colvane" "Veltrane->Colvane" "$build/app/colvane"
