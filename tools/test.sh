#!/usr/bin/env bash
# Builds and runs the whole test suite from a clean checkout:
#   0. the web build (the game program only) and its site, which the release tests play against;
#   1. the sanitizer build (development checks on) and all tests under AddressSanitizer and
#      UndefinedBehaviorSanitizer;
#   2. the release build (the game as shipped, and the benchmarks) and all tests again;
#   3. the page's tests in Chromium at a phone's viewport, on the site of step 0
#      (tools/test-browser.sh).
# All build with warnings as errors (the ci presets).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
bash tools/install-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"

jobs=$(nproc)
echo "== web build"
bash tools/build-web.sh ci-web
for preset in ci-asan ci; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

echo "== browser tests"
bash tools/test-browser.sh
