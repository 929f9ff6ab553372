#!/usr/bin/env bash
# Installs what is missing, makes the optimised build of the game and its data (no tests, no
# benchmarks) and starts the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DORV3_TESTS=OFF \
      -DORV3_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build/release" -j"$(nproc)"
cd "$root/build/release/game"
exec ./orenvash3
