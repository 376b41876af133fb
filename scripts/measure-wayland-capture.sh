#!/usr/bin/env bash
# Capture start until the surfaces show on Wayland, beside the desktop portal's Screenshot round
# trip alone, in one run, in a private headless sway session at output scale $1 (default 1).
# Needs the build tree (build/bench/colvane_bench).
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/support/wayland_session.sh
start_wayland_session "${1:-1}"
export XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
QT_QPA_PLATFORM=wayland build/bench/colvane_bench --benchmark_filter=Wayland \
  --benchmark_repetitions="${REPETITIONS:-9}" --benchmark_report_aggregates_only=true
