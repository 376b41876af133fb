#!/usr/bin/env bash
# Runs a command against a private Xvfb (WIDTHxHEIGHT from CAPTURE_XVFB_SIZE, default 1920x1080)
# on a free display, without a window manager, and ends the server afterwards.
set -euo pipefail
# shellcheck source=../../../tests/support/displays.sh
source "$(dirname "$0")/../../../tests/support/displays.sh"

start_xvfb "${CAPTURE_XVFB_SIZE:-1920x1080}"
export XDG_CONFIG_HOME="$DISPLAYS_TMP/config"
"$@"
