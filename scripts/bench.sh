#!/usr/bin/env bash
# The benchmarks behind `make bench`: cold start and memory of the app against
# Debian's chromium in app mode on the same dist/, the web process sandbox on
# against off, then the asset server against plain libbrotli. Builds nothing
# (make does) and prints figures only: it fails on a missing program or a side
# that could not be measured, never on a time.
#   scripts/bench.sh <build dir> [rounds]
set -euo pipefail

build_dir="$(realpath "${1:?usage: scripts/bench.sh <build dir> [rounds]}")"
rounds="${2:-5}"
repo="$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")"
probe="$build_dir/bench/naltokavri-startup-probe"
asset_bench="$build_dir/bench/kavri-asset-bench"
sandbox_probe="$build_dir/bench/naltokavri-sandbox-probe"

for program in "$probe" "$asset_bench" "$sandbox_probe"; do
  [ -x "$program" ] || { echo "bench: missing $program (run make build)" >&2; exit 1; }
done
for command in chromium node Xvfb; do
  command -v "$command" >/dev/null || { echo "bench: $command is not installed" >&2; exit 1; }
done
[ -f "$repo/dist/index.html" ] || { echo "bench: $repo/dist has no index.html" >&2; exit 1; }

source "$repo/scripts/xvfb.sh"
start_xvfb

echo "== Cold start and memory (display $DISPLAY) =="
PYTHONDONTWRITEBYTECODE=1 python3 "$repo/bench/startup_memory.py" \
  --app "$probe" --dist "$repo/dist" --rounds "$rounds" --settle 2

echo
echo "== Web process sandbox: on (as shipped) against off =="
PYTHONDONTWRITEBYTECODE=1 python3 "$repo/bench/sandbox_cost.py" \
  --probe "$sandbox_probe" --rounds "$rounds" --settle 2

echo
echo "== Asset server against plain libbrotli =="
"$asset_bench"
