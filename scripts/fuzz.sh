#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time and prints,
# per target, how many inputs it ran and what it found.
#   scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [WORKERS] [TARGET...]
# With TARGETs named (command_bridge, ...), only those run.
# Each target runs WORKERS processes side by side (one per processor by
# default) for SECONDS_PER_TARGET, sharing one corpus, so the inputs one finds
# feed the others. Seeds come from fuzz/corpus/<target>/ and are never written
# to; the inputs the fuzzers keep go to BUILD_DIR/corpus/<target>/, crashing
# inputs to BUILD_DIR/findings/<target>/, each worker's log to
# BUILD_DIR/logs/<target>-<n>.log. Exits with 1 when any target found something.
set -uo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?usage: fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [WORKERS] [TARGET...]}"
seconds="${2:-60}"
workers="${3:-$(nproc)}"
only=("${@:4}")

# A smaller quarantine and shorter allocation stacks than AddressSanitizer's
# defaults: the targets run millions of short inputs, and the default 256 MiB
# quarantine makes each one touch fresh pages. Use-after-free within an input
# is still caught; reports keep eight frames per allocation.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=8}"

shopt -s nullglob
fuzzers=("$build"/fuzz/*_fuzzer)
if ((${#only[@]} > 0)); then
  fuzzers=()
  for target in "${only[@]}"; do
    if [ ! -x "$build/fuzz/${target}_fuzzer" ]; then
      echo "fuzz: no target $target in $build/fuzz" >&2
      exit 2
    fi
    fuzzers+=("$build/fuzz/${target}_fuzzer")
  done
fi
if ((${#fuzzers[@]} == 0)); then
  echo "fuzz: no *_fuzzer executables in $build/fuzz" >&2
  exit 2
fi

# Ends the workers of a target that is still running when this script is stopped.
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; exit 130' INT TERM

summary=()
found_any=0
for fuzzer in "${fuzzers[@]}"; do
  target="$(basename "$fuzzer" _fuzzer)"
  seeds="$repo/fuzz/corpus/$target"
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings" "$build/logs"
  echo "fuzz: $target for ${seconds}s with $workers worker(s)"
  pids=()
  logs=()
  for ((n = 1; n <= workers; n++)); do
    log="$build/logs/$target-$n.log"
    logs+=("$log")
    # One process that keeps going after a finding would hide the next one
    # behind the same crash; stopping at the first and reporting it is enough.
    # -reload=0: rereading the shared corpus folder (thousands of files)
    # every few seconds took about a fifth of the time; the workers still
    # write what they find there, and the next run starts from all of it.
    "$fuzzer" -max_total_time="$seconds" -max_len=4096 -reload=0 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  pids=()

  executions=0
  for log in "${logs[@]}"; do
    count="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    executions=$((executions + ${count:-0}))
  done
  per_second=$((executions / (seconds > 0 ? seconds : 1)))
  crashes=("$findings"/*)
  if ((failed != 0 || ${#crashes[@]} > 0)); then
    found_any=1
    cat "${logs[@]}" | grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" | sort -u | head -n 5
    summary+=("$target: $executions executions ($per_second/s), FOUND ${#crashes[@]} crashing input(s) in $findings (logs: $build/logs/$target-*.log)")
  else
    summary+=("$target: $executions executions ($per_second/s), no findings")
  fi
done

echo
printf 'fuzz: %s\n' "${summary[@]}"
exit "$found_any"
