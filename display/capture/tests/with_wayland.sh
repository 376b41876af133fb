#!/usr/bin/env bash
# Runs a command in a private headless Wayland session (tests/support/wayland_session.sh) at the
# output scale given first, and ends the session afterwards.
set -euo pipefail
source "$(dirname "$0")/../../../tests/support/wayland_session.sh"
scale=$1
shift
start_wayland_session "$scale"
"$@"
