#!/usr/bin/env bash
# Sets up, builds and runs every test suite (unit, widget and end-to-end under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
cd build
ctest --no-tests=error --output-on-failure -j2
