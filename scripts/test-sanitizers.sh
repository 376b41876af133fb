#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (the "asan" preset, in
# build-asan/) and runs the whole test suite against that build, end-to-end tests included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
# gnome_capture_e2e runs in the normal suite only: under this build's load the headless
# gnome-shell (43.8) itself has segfaulted mid-test (on fresh machines too), which says nothing of
# the program; the pick's own code runs sanitized in pick_e2e and the wayland_capture tests.
ctest --preset asan -j2 -E '^gnome_capture_e2e$'
