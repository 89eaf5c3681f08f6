#!/usr/bin/env bash
# Builds the game for the browser and lays out the site in build/web/site/: the game's
# cornerline.js (minified), cornerline.wasm and cornerline.data, the fonts' licences, then the
# page around them (web/assemble_site.py: the page, manifest, icons, service worker), then the
# game's files precompressed (.gz beside each).
#   tools/build-web.sh [PRESET]   (web, or ci-web for warnings as errors)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-web}
export NODE_PATH=/usr/share/nodejs
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target cornerline
build=build/$preset
site=build/web/site
rm -rf "$site"
mkdir -p "$site/licences"
cp "$build"/cornerline.js "$build"/cornerline.wasm "$build"/cornerline.data "$site/"
node tools/minify-web-js.js "$site/cornerline.js"
cp data/fonts/*LICENSE* data/fonts/README "$site/licences/"
/usr/bin/python3 web/assemble_site.py "$site"
# The game's files gzipped once, harder than a server would at each request (a twentieth smaller
# than gzip -9); tools/serve-web.js sends them, and any host that serves precompressed files can.
# Made after the page is assembled, so the service worker's list holds only the files themselves.
for file in cornerline.js cornerline.wasm cornerline.data; do
  zopfli "$site/$file"
done
echo "The page is in $site"
