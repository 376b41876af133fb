#!/usr/bin/env bash
# Start-up time (until the main window is mapped, from the X server's MapNotify) and resident
# memory one second later, for colvane and, in the same run, for an empty Qt window (the floor).
# Runs in its own Xvfb without a window manager. Usage: scripts/measure-startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=${BUILD_DIR:-build}
cmake --build "$build" -j2 --target colvane startup_probe empty_window >/dev/null

source tests/support/displays.sh
tmp=$DISPLAYS_TMP
start_xvfb 1920x1080
export XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$tmp/runtime"

probe=$build/bench/process/startup_probe
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
measure() { # name title program
  local out=$tmp/$1.txt
  : >"$out"
  "$probe" "$2" "$3" >/dev/null 2>&1 || true # warm the page cache
  for _ in $(seq "$runs"); do "$probe" "$2" "$3" 2>/dev/null >>"$out"; done
  local ms kib
  ms=$(sed 's/startup_ms=\([0-9.]*\).*/\1/' "$out" | median)
  kib=$(sed 's/.*rss_kib=\([0-9]*\).*/\1/' "$out" | median)
  printf '%-10s start-up median %6.1f ms   VmRSS median %5.1f MiB   (%s runs)\n' \
    "$1" "$ms" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$(wc -l <"$out")"
}
measure "empty Qt" "Empty Qt window" "$build/bench/process/empty_window"
measure "colvane" "Veltrane->Colvane" "$build/bin/colvane"
