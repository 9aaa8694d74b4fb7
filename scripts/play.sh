#!/usr/bin/env bash
# Sets up, builds and starts Plateful. Arguments go to the program (try --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DPLATEFUL_TESTS=OFF -DPLATEFUL_BENCH=OFF
exec "$root/build/release/plateful" "$@"
