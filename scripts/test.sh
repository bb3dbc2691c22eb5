#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# No display or sound card is needed: SDL renders offscreen and plays into the dummy driver.
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy

jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
