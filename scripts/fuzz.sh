#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang, ASan, UBSan) and runs each one for a
# bounded time, starting from its seed corpus in fuzz/corpus/<Name>/. Fails on any crash, leak,
# sanitizer report or input slower than 10 s; the input that did it is kept in build-fuzz/findings/
# with its log (copy it into the corpus once fixed: the corpus replay test then keeps it).
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

build=build-fuzz
mkdir -p "$build/findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=()
while read -r name; do
  [ -n "$name" ] || continue
  # New inputs go to a scratch folder: the seed corpus in the tree stays small and reviewed.
  mkdir "$work/$name"
  log=$build/findings/$name.log
  if "$build/fuzz/${name}Fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" "$work/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$name")
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  printf '%-16s %-6s %12s executions in %s s\n' "$name" "$status" "${runs:-?}" "$seconds"
done <"$build/fuzz/fuzzers.txt"

if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "--- $name (full log: $build/findings/$name.log)" >&2
    grep -E -A30 '^==[0-9]+==|runtime error|deadly signal|ERROR: libFuzzer' \
      "$build/findings/$name.log" | head -60 >&2 || true
  done
  exit 1
fi
