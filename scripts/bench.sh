#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them; without arguments (a benchmark filter, say) it then
# reports the memory of 100 levels played (bench/Memory) and the executable's size (scripts/size.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy

jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset release
cmake --build --preset release -j "$jobs" --target huestack_bench huestack_memory
./build/release/bench/huestack_bench "$@"
if [ $# -eq 0 ]; then
  echo "Memory, 100 levels in one process:"
  ./build/release/bench/huestack_memory
  echo "Size:"
  JOBS=$jobs bash scripts/size.sh
fi
