#!/usr/bin/env bash
# Runs lupdate over the program's sources into the table named first (further arguments go to
# lupdate). The one place that lists the folders whose texts the program shows, for
# update-translations.sh and for the test that keeps the table complete.
set -euo pipefail
table=$(realpath -m "$1")
shift
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
folders=(core cli display)
# The core marks its sentences with COLVANE_TRANSLATABLE, as it has no Qt (core/color/Translatable.h).
"$lupdate" -locations none -no-ui-lines -tr-function-alias QT_TRANSLATE_NOOP+=COLVANE_TRANSLATABLE \
  "${folders[@]}" -extensions cpp,h -ts "$table" "$@"
