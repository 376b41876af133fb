#!/usr/bin/env bash
# Runs a command in a private headless Wayland session (tests/support/wayland_session.sh) at the
# output scale given first, and ends the session afterwards.
set -euo pipefail
# displays.sh brings the session and tells a session that died from a failure of the command.
# shellcheck source=../../../tests/support/displays.sh
source "$(dirname "$0")/../../../tests/support/displays.sh"
scale=$1
shift
start_wayland_session "$scale"
"$@"
