#!/usr/bin/env bash
# Sets up, builds optimised and runs the benchmarks. Arguments go to Google Benchmark.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build/bench" -DCMAKE_BUILD_TYPE=Release -DPLATEFUL_TESTS=OFF
exec "$root/build/bench/bench/plateful_bench" "$@"
