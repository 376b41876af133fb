#!/usr/bin/env bash
# Refreshes the translation tables from the sources with lupdate: new texts come in unfinished,
# texts no longer in the sources are marked vanished. Then translate the unfinished entries
# (Qt Linguist, or by hand in the .ts file) and build; lrelease runs as part of the build.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -locations none -no-ui-lines \
  app color bitmap toolkit resources capture slotstore monitorprofile mainwindow commandline \
  translations \
  -extensions cpp,h -ts translations/colvane_zh_CN.ts "$@"
