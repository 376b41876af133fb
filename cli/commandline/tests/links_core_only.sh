#!/usr/bin/env bash
# The program itself must not need the GUI libraries: they are the display module's (see
# cli/commandline/CommandLine.h). Usage: links_core_only.sh <program> <display module>
set -euo pipefail
program=$1 module=$2
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "the program needs: $(echo $needed)"
bad=$(grep -E '^lib(Qt6(Gui|Widgets|DBus|XcbQpa)|xcb|X11|GL|EGL|fontconfig|freetype|dbus-1)' <<<"$needed" || true)
if [ -n "$bad" ]; then
  echo "FAIL: the program links $(echo $bad); that belongs in the display module" >&2
  exit 1
fi
grep -qx 'libQt6Core.so.6' <<<"$needed" || { echo "FAIL: the program does not link Qt Core" >&2; exit 1; }
# The module still carries the window and the pick.
readelf -d "$module" | grep -q 'libQt6Widgets' || { echo "FAIL: $module lacks Qt Widgets" >&2; exit 1; }
readelf --dyn-syms -W "$module" | grep -q ' colvaneRunWithDisplay$' \
  || { echo "FAIL: $module exports no colvaneRunWithDisplay" >&2; exit 1; }
readelf --dyn-syms -W "$module" | grep -q ' colvaneDisplayVersion$' \
  || { echo "FAIL: $module exports no colvaneDisplayVersion" >&2; exit 1; }
