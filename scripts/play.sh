#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset release
cmake --build --preset release -j "$jobs" --target huestack
exec ./build/release/App/huestack "$@"
