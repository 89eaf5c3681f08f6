#!/usr/bin/env bash
# Builds the game in release and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
bash tools/install-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target cornerline
exec build/release/cornerline "$@"
