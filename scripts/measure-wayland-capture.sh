#!/usr/bin/env bash
# Capture start until the surfaces show on Wayland, beside the desktop portal's Screenshot round
# trip alone, in one run, in a private headless session at output scale $1 (default 1): sway
# (default) or GNOME ($2 = gnome, scale 1 or 2).
# Needs the build tree (build/bench/colvane_bench).
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/support/displays.sh
if [ "${2:-sway}" = gnome ]; then
  start_gnome_session "${1:-1}"
else
  start_wayland_session "${1:-1}"
fi
export XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
QT_QPA_PLATFORM=wayland build/bench/colvane_bench --benchmark_filter=Wayland \
  --benchmark_repetitions="${REPETITIONS:-9}" --benchmark_report_aggregates_only=true
