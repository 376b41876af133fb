#!/usr/bin/env bash
# Refreshes the translation tables from the sources with lupdate: new texts come in unfinished,
# texts no longer in the sources are marked vanished. Then translate the unfinished entries
# (Qt Linguist, or by hand in the .ts file) and build; lrelease runs as part of the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/lupdate.sh cli/translations/colvane_zh_CN.ts "$@"
