#!/usr/bin/env bash
# The program through the accessibility bus (AT-SPI) as a screen reader meets it; the checks are
# in accessibility_tree.py. Runs in a session bus of its own with the accessibility bus started
# in it, as a desktop session would have them.
# Usage: accessibility_e2e.sh <colvane>
if [ -z "${COLVANE_A11Y_SESSION:-}" ]; then
  exec dbus-run-session -- env COLVANE_A11Y_SESSION=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
app=$1
e2e_start_x
e2e_start_wm

/usr/libexec/at-spi-bus-launcher --launch-immediately >>"$E2E_TMP/a11y.log" 2>&1 &
track_pid $!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_app "$app" --lang en
# The system's python: pyatspi and its GLib bindings are Debian packages.
/usr/bin/python3 "$(dirname "$0")/accessibility_tree.py" || fail "the accessibility tree (above)"
echo "accessibility_e2e: passed"
