#!/usr/bin/env bash
# Runs one end-to-end test script (the rest of the arguments) as ctest does: a failure of the
# harness (tests/support/displays.sh: status 75) is run once more, saying so; a failure of the
# program fails at once. Each run's status is the test's.
# Usage: run_e2e.sh SCRIPT ARGS...
set -uo pipefail

harness_status=75
reason=$(mktemp)
trap 'rm -f "$reason"' EXIT

HARNESS_REASON_FILE=$reason bash "$@"
status=$?
if [ "$status" -eq "$harness_status" ]; then
  echo "harness failure: $(paste -sd ';' "$reason" | sed 's/;/; /g'); retrying once" >&2
  : >"$reason"
  HARNESS_REASON_FILE=$reason bash "$@"
  status=$?
  [ "$status" -ne "$harness_status" ] ||
    echo "harness failure again: $(paste -sd ';' "$reason" | sed 's/;/; /g'); giving up" >&2
fi
exit "$status"
