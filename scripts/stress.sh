#!/usr/bin/env bash
# The suite several times in a row with every core kept busy by stress-ng, then, per test, how
# many runs failed and how many passed only after a retry of a harness failure. Exits 1 when any
# run of any test failed.
#
#   scripts/stress.sh [runs] [build dir] [ctest arguments...]
#       runs        default 5
#       build dir   default build (build-asan for the sanitizer suite)
#   e.g. scripts/stress.sh 5; scripts/stress.sh 2 build-asan; scripts/stress.sh 3 build -L e2e
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
dir=${2:-build}
shift 2 || shift $#
[ -d "$dir" ] || { echo "stress: no build in $dir (scripts/build.sh)" >&2; exit 2; }
command -v stress-ng >/dev/null || { echo "stress: stress-ng is missing (scripts/setup.sh)" >&2; exit 2; }

results=$(mktemp -d)
stress-ng --cpu "$(nproc)" --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null; rm -rf "$results"' EXIT

for ((run = 1; run <= runs; run++)); do
  echo "=== stress run $run of $runs (stress-ng --cpu $(nproc) beside it)"
  ctest --test-dir "$dir" --no-tests=error --output-on-failure --output-junit "$results/$run.xml" \
    "$@" || true
done

# Per test: failed runs, and runs that passed or failed after a harness failure's retry.
python3 - "$runs" "$results" <<'EOF'
import sys, glob, xml.etree.ElementTree as ET
runs, folder = int(sys.argv[1]), sys.argv[2]
failed, retried, seen = {}, {}, set()
for path in sorted(glob.glob(folder + "/*.xml")):
    for case in ET.parse(path).getroot().iter("testcase"):
        name = case.get("name")
        seen.add(name)
        if case.find("failure") is not None or case.get("status") == "fail":
            failed[name] = failed.get(name, 0) + 1
        out = "".join(e.text or "" for e in case.iter("system-out"))
        if "; retrying once" in out:
            retried[name] = retried.get(name, 0) + 1
print(f"=== stress: {len(seen)} tests, {runs} runs")
for name in sorted(set(failed) | set(retried)):
    print(f"{name:48} failed {failed.get(name, 0)} of {runs}, harness retries {retried.get(name, 0)}")
if not failed:
    print("no test failed")
sys.exit(1 if failed else 0)
EOF
