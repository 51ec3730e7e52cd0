#!/usr/bin/env bash
# The benchmarks behind `make bench`, one section each:
#   1. start-up and memory of the app against the bare WebKitGTK floor and
#      Debian's chromium in app mode, on the same dist/
#   2. keystroke to result in the running app
#   3. the web process sandbox on (as shipped) against off
#   4. the asset server against plain libbrotli
#   5. the host's memory while the command bridge refuses long and deep
#      messages
#   6. where the private memory of the app and the floor goes: per process
#      kind and library, from smaps
#   7. rest: the CPU time and wake-ups of every process of the app and of the
#      floor over a minute in which nothing happens, after the card
#   8. typing: the private memory of the host and the web process, app and
#      floor, every 1,000 of 10,000 real keystrokes into field c
# Builds nothing (make does) and prints figures only: it fails on a missing
# program or a side that could not be measured, never on a time.
#   scripts/bench.sh <build dir> [rounds] [keystrokes]
set -euo pipefail

build_dir="$(realpath "${1:?usage: scripts/bench.sh <build dir> [rounds] [keystrokes]}")"
rounds="${2:-10}"
keystrokes="${3:-200}"
repo="$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")"
startup_probe="$build_dir/bench/naltokavri-startup-probe"
keystroke_probe="$build_dir/bench/naltokavri-keystroke-probe"
floor="$build_dir/bench/kavri-webkit-floor"
asset_bench="$build_dir/bench/kavri-asset-bench"
sandbox_probe="$build_dir/bench/naltokavri-sandbox-probe"
flood_probe="$build_dir/bench/naltokavri-bridge-flood-probe"

for program in "$startup_probe" "$keystroke_probe" "$floor" "$asset_bench" "$sandbox_probe" "$flood_probe"; do
  [ -x "$program" ] || { echo "bench: missing $program (run make build)" >&2; exit 1; }
done
for command in chromium node Xvfb xdotool; do
  command -v "$command" >/dev/null || { echo "bench: $command is not installed" >&2; exit 1; }
done
[ -f "$repo/dist/index.html" ] || { echo "bench: $repo/dist has no index.html" >&2; exit 1; }

source "$repo/scripts/xvfb.sh"
start_xvfb
export PYTHONDONTWRITEBYTECODE=1
# The benchmarks read processes through the tests' harness package.
export PYTHONPATH="$repo/tests${PYTHONPATH:+:$PYTHONPATH}"

bench_startup_memory() {
  echo "== Start-up and memory against the floor and chromium (display $DISPLAY) =="
  python3 "$repo/bench/startup_memory.py" --app "$startup_probe" --floor "$floor" --dist "$repo/dist" \
    --rounds "$rounds" --settle 2
}

bench_keystrokes() {
  echo "== Keystroke to result (display $DISPLAY) =="
  python3 "$repo/bench/keystroke_latency.py" --probe "$keystroke_probe" --trials "$keystrokes"
}

bench_sandbox() {
  echo "== Web process sandbox: on (as shipped) against off (display $DISPLAY) =="
  python3 "$repo/bench/sandbox_cost.py" --probe "$sandbox_probe" --rounds "$rounds" --settle 2
}

bench_bridge_flood() {
  echo "== Host memory while the command bridge refuses floods (display $DISPLAY) =="
  python3 "$repo/bench/bridge_flood_memory.py" --probe "$flood_probe" --settle 2
}

bench_library_memory() {
  echo "== Private memory by process and library: the app and the floor (display $DISPLAY) =="
  python3 "$repo/bench/library_memory.py" "naltoKAVRI=$startup_probe" "floor=$floor $repo/dist" --rounds 3
}

bench_rest() {
  echo "== At rest: CPU and wake-ups per process, the app and the floor (display $DISPLAY) =="
  python3 "$repo/bench/rest_cpu.py" "naltoKAVRI=$startup_probe" "floor=$floor $repo/dist" --seconds 60
}

bench_typing() {
  echo "== Typing: private memory every 1,000 keys, the app and the floor (display $DISPLAY) =="
  python3 "$repo/bench/typing_memory.py" "naltoKAVRI=$startup_probe" "floor=$floor $repo/dist" --keys 10000 --step 1000
}

bench_assets() {
  echo "== Asset server against plain libbrotli =="
  "$asset_bench"
}

bench_startup_memory
echo
bench_keystrokes
echo
bench_sandbox
echo
bench_assets
echo
bench_bridge_flood
echo
bench_library_memory
echo
bench_rest
echo
bench_typing
