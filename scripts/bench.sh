#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy

jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset release
cmake --build --preset release -j "$jobs" --target huestack_bench
./build/release/bench/huestack_bench "$@"
