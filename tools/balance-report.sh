#!/usr/bin/env bash
# Plays the headless bot over a grid of skill spreads and seeds and writes an HTML balancing
# report of the designer data; prints the report's path at the end.
#
#   bash tools/balance-report.sh [--against DATA_DIR] [--data DATA_DIR] [--exe PROGRAM]
#                                [--sigmas 0.05,0.1,...] [--seeds N] [--runs N] [--jobs N] [--out DIR]
#
# The default grid (8 spreads x 6 seeds x 40 runs) takes about a minute on two cores; --against
# plays it once more on a second designer-data folder and draws both in every plot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$root/build/release/cornerline
data=$root/data
pass=()
while (($#)); do
  case $1 in
    --exe) exe=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    *) pass+=("$1"); shift ;;
  esac
done
if [[ ! -x $exe ]]; then
  echo "balance report: no program at $exe; build it first (cmake --preset release && cmake --build --preset release)" >&2
  exit 1
fi
# Debian's Python, where python3-matplotlib lives, whatever other python3 comes first on PATH.
python=/usr/bin/python3
[[ -x $python ]] || python=python3
commit=$(git -C "$root" rev-parse --short=12 HEAD 2>/dev/null || echo unknown)
if [[ $commit != unknown ]] && ! git -C "$root" diff --quiet HEAD -- src data 2>/dev/null; then
  commit="$commit (with uncommitted changes to src/ or data/)"
fi
exec "$python" "$root/tools/balance_report.py" --exe "$exe" --data "$data" --commit "$commit" "${pass[@]}"
