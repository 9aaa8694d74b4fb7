#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build/fuzz) and runs each for SECONDS
# (default 600), starting from its seed corpus in fuzz/corpus/<target>/; what a run finds that
# is new stays in build/fuzz/corpus/<target>/ for the next run. Usage: scripts/fuzz.sh [SECONDS]
# A crash stops the run with the input saved as build/fuzz/crash-*; make it a test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
dir="$root/build/fuzz"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DPLATEFUL_FUZZ=ON -DPLATEFUL_TESTS=OFF -DPLATEFUL_BENCH=OFF >/dev/null
targets=(game_state settings log_line upload_answer collector_form collector_archive)
cmake --build "$dir" -j "$jobs" --target "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzz: $target for ${seconds}s"
  (cd "$dir" && "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$dir/crash-$target-" "$corpus" "$root/fuzz/corpus/$target" 2>"$dir/$target.log") || {
    tail -40 "$dir/$target.log" >&2
    echo "fuzz: $target found a crash: $(ls "$dir"/crash-"$target"-* 2>/dev/null | head -1)" >&2
    exit 1
  }
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$dir/$target.log" | tr '\n' ' '
  echo
done
