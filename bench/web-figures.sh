#!/usr/bin/env bash
# Figures of the web build, one JSON line each:
#   the download: cornerline.js, .wasm and .data (designer data and fonts) gzipped at -9, and as
#   served (the build's precompressed .gz, which tools/serve-web.js sends), and their sums;
#   the bot's simulated frames per second in WebAssembly under node against the native program,
#   the same game (--bot 0.25 --runs 100 --seed 1: long enough that the clock's grain does not
#   count), taken in turns ROUNDS times (default 5) in this one run so both see the same machine;
#   the ratio is of the medians.
#   bench/web-figures.sh [ROUNDS]   (after tools/build-web.sh and the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
site=build/web/site
native=build/release/cornerline
for needed in "$site/cornerline.js" "$native"; do
  [[ -e $needed ]] || { echo "web-figures: $needed is missing (tools/build-web.sh, the release build)" >&2; exit 1; }
done

total=0
served=0
for file in cornerline.js cornerline.wasm cornerline.data; do
  bytes=$(gzip -9 -c "$site/$file" | wc -c)
  sent=$bytes
  [[ -e $site/$file.gz ]] && sent=$(stat -c %s "$site/$file.gz")
  total=$((total + bytes))
  served=$((served + sent))
  echo "{\"file\":\"$file\",\"bytes\":$(stat -c %s "$site/$file"),\"gzipped\":$bytes,\"served\":$sent}"
done
echo "{\"download_gzipped\":$total,\"download_served\":$served}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate() {  # the summary line's frames per second of one bot session in a fresh data folder
  local folder
  folder=$(mktemp -d -p "$work")
  "$@" --headless --bot 0.25 --runs 100 --seed 1 --data-dir "$folder" 2>/dev/null |
    sed -n 's/.*"frames_per_second":\([0-9.e+]*\).*/\1/p'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: >"$work/native"
: >"$work/web"
for ((round = 0; round < rounds; ++round)); do
  rate "$native" >>"$work/native"
  (cd "$site" && rate node --no-experimental-fetch cornerline.js) >>"$work/web"
done
nativeRate=$(median <"$work/native")
webRate=$(median <"$work/web")
awk -v n="$nativeRate" -v w="$webRate" -v r="$rounds" \
  'BEGIN { printf "{\"bot_frames_per_second\":{\"native\":%.0f,\"wasm\":%.0f,\"ratio\":%.3f,\"rounds\":%d}}\n", n, w, w / n, r }'
