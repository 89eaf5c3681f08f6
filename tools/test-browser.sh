#!/usr/bin/env bash
# Runs the web page's end-to-end tests in Debian's Chromium at a phone's viewport, against the
# site in build/web/site (or, before the WebAssembly build exists, the stand-in game). Pictures of
# every step are kept in build/web/browser-tests/. Without a Chromium that starts, the tests say so
# and skip; with CI set they fail instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
bash tools/install-packages.sh "${BROWSER_TEST_PACKAGES[@]}"
command -v npm >/dev/null || bash tools/install-packages.sh "$BROWSER_TEST_NPM"

# The pinned driver, installed into its own folder from the lock file, once per lock file.
stamp=tests/web/node_modules/.installed-lock
if ! cmp -s tests/web/package-lock.json "$stamp" 2>/dev/null; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  cp tests/web/package-lock.json "$stamp"
fi
# Playwright must never fetch a browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
cd tests/web
# One file at a time: each starts its own Chromium, and several at once would only slow them all.
failed=0
for file in server play ads progress storage loading offline share; do
  node --test "$file.test.js" || failed=1
done
exit $failed
