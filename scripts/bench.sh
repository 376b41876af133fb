#!/usr/bin/env bash
# Every row of the start-up and pointer figures beside its floor, measured in the same run and
# interleaved (floor, program, floor, program...), so that a loaded machine disturbs both alike:
#  - colvane --pick from exec until its surface is mapped, beside an empty full-screen Qt window;
#  - colvane --version and --contrast run to their end without a display, beside a bare
#    QCoreApplication: median wall time, median CPU time (user and system) and peak RSS;
#  - the window from exec until mapped and its RSS a second later, beside an empty Qt window, and
#    beside a window with one label of text (what fonts cost any window that shows text);
#  - one pointer move during a capture (1920x1080) with the loupe, beside the same move without it,
#    in a run of moves and after a pause (colvane_bench BM_PointerMove, CPU time of the GUI
#    thread, median of the repetitions).
# Mapping is timed from the X server's MapNotify, in a private Xvfb without a window manager; the
# CPU rows (every thread's time on a CPU until then, or until the end) are the ones to trust on a
# loaded machine.
# It reports and never judges: the exit status is 0 whenever it could measure. CI runs it so that
# a change that makes a row worse shows in the log. Usage: scripts/bench.sh [runs] (default 21:
# the ratio of a median of 11 swung by up to 0.3 from one run to the next).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
build=${BUILD_DIR:-build}
cmake --build "$build" -j2 --target colvane colvane_bench startup_probe empty_fullscreen \
  empty_window text_window bare_core run_probe >/dev/null

source tests/support/displays.sh
tmp=$DISPLAYS_TMP
start_xvfb 1920x1080
export XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$tmp/runtime"

probes=$build/bench/process
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; } # name, from key=value lines
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f×", a / b; else print "-" }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
row() { # what now floor-name floor ratio target
  printf '%-44s %12s   %-34s %12s   %7s   %s\n' "$1" "$2" "$3" "$4" "$5" "$6"
}

# until_mapped <key> <title> <program> [args...]: one start, appended to $tmp/<key>.txt
until_mapped() {
  local key=$1 title=$2
  shift 2
  "$probes/startup_probe" "$title" "$@" 2>/dev/null >>"$tmp/$key.txt" || true
}
# to_the_end <key> <program> [args...]: one run without a display, appended to $tmp/<key>.txt
to_the_end() {
  local key=$1
  shift
  env -u DISPLAY "$probes/run_probe" 1 "$@" >>"$tmp/$key.txt" || true
}

# Warm the page cache, then alternate.
until_mapped warm "Empty full-screen window" "$probes/empty_fullscreen"
until_mapped warm "" "$build/bin/colvane" --pick
until_mapped warm "Empty Qt window" "$probes/empty_window"
until_mapped warm "Colvane" "$build/bin/colvane"
until_mapped warm "Text Qt window" "$probes/text_window"
to_the_end warm "$probes/bare_core"
to_the_end warm "$build/bin/colvane" --version
for _ in $(seq "$runs"); do
  until_mapped fullscreen "Empty full-screen window" "$probes/empty_fullscreen"
  until_mapped pick "" "$build/bin/colvane" --pick
  until_mapped empty "Empty Qt window" "$probes/empty_window"
  until_mapped window "Colvane" "$build/bin/colvane"
  until_mapped text "Text Qt window" "$probes/text_window"
  to_the_end core "$probes/bare_core"
  to_the_end version "$build/bin/colvane" --version
  to_the_end core "$probes/bare_core"
  to_the_end contrast "$build/bin/colvane" --contrast '#777777' white
done

stat() { # key field reducer
  local values
  values=$(field "$2" <"$tmp/$1.txt" || true)
  [ -n "$values" ] || { echo 0; return; }
  if [ "$3" = max ]; then sort -n <<<"$values" | tail -1; else median <<<"$values"; fi
}

echo "Start-up and memory, $runs runs each, interleaved with the floor (medians; peak RSS: largest)"
row "what" "now" "floor" "floor" "ratio" "target"
p=$(stat pick startup_ms median) f=$(stat fullscreen startup_ms median)
row "--pick exec until the surface is mapped" "$p ms" "empty full-screen Qt window" "$f ms" \
  "$(ratio "$p" "$f")" "≤ 1.25×"
p=$(stat pick cpu_ms median) f=$(stat fullscreen cpu_ms median)
row "--pick, CPU until the surface is mapped" "$p ms" "empty full-screen Qt window" "$f ms" \
  "$(ratio "$p" "$f")" "-"
for option in version contrast; do
  for what in median_ms:wall cpu_ms:CPU; do
    key=${what%%:*} unit=${what#*:}
    n=$(stat "$option" "$key" median) f=$(stat core "$key" median)
    row "--$option run to the end, no display ($unit)" "$n ms" "bare QCoreApplication" "$f ms" \
      "$(ratio "$n" "$f")" "≤ 1.2×"
  done
  n=$(stat "$option" maxrss_kib max) f=$(stat core maxrss_kib max)
  row "--$option peak RSS" "$(mib "$n") MiB" "bare QCoreApplication" "$(mib "$f") MiB" \
    "$(ratio "$n" "$f")" "≤ 1.3×"
done
w=$(stat window startup_ms median) f=$(stat empty startup_ms median)
row "the window, exec until mapped" "$w ms" "empty Qt widget window" "$f ms" "$(ratio "$w" "$f")" \
  "≤ 1.3×"
w=$(stat window cpu_ms median) f=$(stat empty cpu_ms median)
row "the window, CPU until mapped" "$w ms" "empty Qt widget window" "$f ms" "$(ratio "$w" "$f")" \
  "-"
w=$(stat window rss_kib median) f=$(stat empty rss_kib median)
row "the window, RSS a second after mapping" "$(mib "$w") MiB" "empty Qt widget window" \
  "$(mib "$f") MiB" "$(ratio "$w" "$f")" "≤ 1.25×"
w=$(stat window startup_ms median) f=$(stat text startup_ms median)
row "the window, exec until mapped" "$w ms" "Qt window with one label of text" "$f ms" \
  "$(ratio "$w" "$f")" "-"
w=$(stat window cpu_ms median) f=$(stat text cpu_ms median)
row "the window, CPU until mapped" "$w ms" "Qt window with one label of text" "$f ms" \
  "$(ratio "$w" "$f")" "-"
w=$(stat window rss_kib median) f=$(stat text rss_kib median)
row "the window, RSS a second after mapping" "$(mib "$w") MiB" "Qt window with one label of text" \
  "$(mib "$f") MiB" "$(ratio "$w" "$f")" "-"

echo
echo "One pointer move during a capture, 1920x1080 (colvane_bench, CPU of the GUI thread, median)"
json=$tmp/pointer.json
QT_QPA_PLATFORM=xcb "$build/bench/colvane_bench" --benchmark_filter='BM_PointerMove/[01]/1/' \
  --benchmark_min_time=0.2 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$json" 2>/dev/null || true
us() { # name time-kind
  jq -r --arg n "BM_PointerMove/$1/real_time" --arg k "$2" '.benchmarks[]?
    | select(.run_name == $n and .aggregate_name == "median") | .[$k]' "$json" 2>/dev/null | head -1
}
micro() { printf '%.0f µs' "$1"; }
with=$(us 1/1/0 cpu_time) without=$(us 0/1/0 cpu_time)
if [ -n "$with" ] && [ -n "$without" ]; then
  row "what" "now" "floor" "floor" "ratio" "target"
  row "a move in a run, with the loupe (CPU)" "$(micro "$with")" "the same move without the loupe" \
    "$(micro "$without")" "$(ratio "$with" "$without")" "≤ 300 µs"
  row "a move in a run, with the loupe (wall)" "$(micro "$(us 1/1/0 real_time)")" \
    "the same move without the loupe" "$(micro "$(us 0/1/0 real_time)")" \
    "$(ratio "$(us 1/1/0 real_time)" "$(us 0/1/0 real_time)")" "-"
  row "what the loupe adds (CPU)" "$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.0f µs", a - b }')" \
    "" "" "-" "≤ 100 µs"
  # The displays follow a run of moves once per frame; a move after a pause updates them all.
  row "a move after a pause, with the loupe (CPU)" "$(micro "$(us 1/1/1 cpu_time)")" \
    "the same move without the loupe" "$(micro "$(us 0/1/1 cpu_time)")" \
    "$(ratio "$(us 1/1/1 cpu_time)" "$(us 0/1/1 cpu_time)")" "-"
else
  echo "the pointer benchmark did not run (no X server for colvane_bench?)"
fi
