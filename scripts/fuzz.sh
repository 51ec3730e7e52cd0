#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time and prints,
# per target, how many inputs it ran and what it found.
#   scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
# Seeds come from fuzz/corpus/<target>/ and are never written to; the inputs
# the fuzzer keeps go to BUILD_DIR/corpus/<target>/, crashing inputs to
# BUILD_DIR/findings/<target>/. Exits with 1 when any target found something.
set -uo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?usage: fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]}"
seconds="${2:-60}"

shopt -s nullglob
fuzzers=("$build"/fuzz/*_fuzzer)
if ((${#fuzzers[@]} == 0)); then
  echo "fuzz: no *_fuzzer executables in $build/fuzz" >&2
  exit 2
fi

summary=()
found_any=0
for fuzzer in "${fuzzers[@]}"; do
  target="$(basename "$fuzzer" _fuzzer)"
  seeds="$repo/fuzz/corpus/$target"
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  log="$build/$target.log"
  mkdir -p "$corpus" "$findings"
  echo "fuzz: $target for ${seconds}s"
  # One process that keeps going after a finding would hide the next one
  # behind the same crash; stopping at the first and reporting it is enough.
  "$fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1
  status=$?
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  crashes=("$findings"/*)
  if ((status != 0 || ${#crashes[@]} > 0)); then
    found_any=1
    grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$log" | head -n 5
    summary+=("$target: ${executions:-?} executions, FOUND ${#crashes[@]} crashing input(s) in $findings (log: $log)")
  else
    summary+=("$target: ${executions:-?} executions, no findings")
  fi
done

echo
printf 'fuzz: %s\n' "${summary[@]}"
exit "$found_any"
