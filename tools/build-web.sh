#!/usr/bin/env bash
# Builds the game for the browser and lays out the site in build/web/site/: the page (web/), the
# game's cornerline.js, cornerline.wasm and cornerline.data, and the fonts' licences.
#   tools/build-web.sh [PRESET]   (web, or ci-web for warnings as errors)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-web}
export NODE_PATH=/usr/share/nodejs
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target cornerline
build=build/$preset
site=build/web/site
mkdir -p "$site/licences"
cp web/* "$site/"
cp "$build"/cornerline.js "$build"/cornerline.wasm "$build"/cornerline.data "$site/"
cp data/fonts/*LICENSE* data/fonts/README "$site/licences/"
echo "The page is in $site"
