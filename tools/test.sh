#!/usr/bin/env bash
# Builds and runs the whole test suite from a clean checkout:
#   1. the sanitizer build (development checks on) and all tests under AddressSanitizer and
#      UndefinedBehaviorSanitizer;
#   2. the release build (the game as shipped, and the benchmarks) and all tests again;
#   3. the web build (warnings as errors) and the page's tests in Chromium at a phone's viewport
#      (tools/test-browser.sh).
# Both build with warnings as errors (the ci presets).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
bash tools/install-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
for preset in ci-asan ci; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

echo "== web build"
bash tools/build-web.sh ci-web
echo "== browser tests"
bash tools/test-browser.sh
