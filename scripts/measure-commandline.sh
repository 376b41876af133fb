#!/usr/bin/env bash
# What the command line costs, each beside its floor measured in the same run:
#  - colvane --pick from exec until its capture surface is mapped (the X server's MapNotify), beside
#    an empty full-screen Qt window started the same way; this is what a desktop shortcut feels;
#  - colvane --version and --contrast, run to their end, beside a program that only builds a
#    QCoreApplication (no display connection, no fonts, no window system for either).
# Runs in its own Xvfb (1920x1080) without a window manager. Usage: scripts/measure-commandline.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=${BUILD_DIR:-build}
cmake --build "$build" -j2 --target colvane startup_probe empty_fullscreen bare_core run_probe >/dev/null

source tests/support/displays.sh
tmp=$DISPLAYS_TMP
start_xvfb 1920x1080
export XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$tmp/runtime"

probe=$build/bench/process/startup_probe
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
until_mapped() { # name title program [args...]
  local name=$1 title=$2 out=$tmp/$1.txt
  shift 2
  : >"$out"
  "$probe" "$title" "$@" >/dev/null 2>&1 || true # warm the page cache
  for _ in $(seq "$runs"); do "$probe" "$title" "$@" 2>/dev/null >>"$out"; done
  local ms kib
  ms=$(sed 's/startup_ms=\([0-9.]*\).*/\1/' "$out" | median)
  kib=$(sed 's/.*rss_kib=\([0-9]*\).*/\1/' "$out" | median)
  printf '%-22s until mapped, median %6.1f ms   VmRSS median %5.1f MiB   (%s runs)\n' \
    "$name" "$ms" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$(wc -l <"$out")"
}
to_the_end() { # name program [args...]
  local name=$1 result
  shift
  "$build/bench/process/run_probe" 2 "$@" >/dev/null # warm the page cache
  result=$(env -u DISPLAY "$build/bench/process/run_probe" "$runs" "$@")
  printf '%-22s run to its end, median %6.1f ms   peak RSS %5.1f MiB   (%s runs, no DISPLAY)\n' \
    "$name" "$(sed 's/median_ms=\([0-9.]*\).*/\1/' <<<"$result")" \
    "$(awk -v k="$(sed 's/.*maxrss_kib=\([0-9]*\).*/\1/' <<<"$result")" 'BEGIN { print k / 1024 }')" "$runs"
}

until_mapped "empty full-screen Qt" "Empty full-screen window" "$build/bench/process/empty_fullscreen"
until_mapped "colvane --pick" "" "$build/bin/colvane" --pick
to_the_end "bare QCoreApplication" "$build/bench/process/bare_core"
to_the_end "colvane --version" "$build/bin/colvane" --version
to_the_end "colvane --contrast" "$build/bin/colvane" --contrast '#777777' white
