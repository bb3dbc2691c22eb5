#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f App/main.cpp ]; then
  echo "The game's screens are not built yet, so there is nothing to play." >&2
  echo "Everything beneath them is tested by: bash scripts/test.sh" >&2
  exit 1
fi

bash scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset release
cmake --build --preset release -j "$jobs" --target huestack
exec ./build/release/App/huestack "$@"
