#!/usr/bin/env bash
# Sets up, builds and starts Colvane.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
Colvane is built (build/bin/colvane), but there is no display to show it on: DISPLAY is not set.
To run it in a virtual X server instead:
    Xvfb :99 -screen 0 1920x1080x24 -noreset -s 0 &
    DISPLAY=:99 build/bin/colvane
MSG
  exit 1
fi
exec build/bin/colvane
