#!/usr/bin/env bash
# The balancing report on a tiny grid, against a copy of the designer data with halved prices:
# the page holds every plot inline, every run of the grid reached the numbers, the cheaper ladder
# shows as cheaper, and a second report from the same seeds has byte-identical pictures.
#   balance_report_test.sh PROGRAM DATA_DIR WORK_DIR
set -euo pipefail
exe=$1 data=$2 work=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
if ! /usr/bin/python3 -c "import matplotlib" 2>/dev/null; then
  echo "SKIPPED: no python3-matplotlib (tools/packages.sh lists it with the test packages)"
  exit 0
fi
rm -rf "$work" && mkdir -p "$work"
cp -r "$data" "$work/cheaper"
/usr/bin/python3 - "$work/cheaper/characters.json" <<'PY'
import json, sys
with open(sys.argv[1]) as f: characters = json.load(f)
for c in characters["characters"]: c["price"] //= 2
with open(sys.argv[1], "w") as f: json.dump(characters, f)
PY

fail() { echo "FAILED: $*" >&2; exit 1; }
report() {
  bash "$root/tools/balance-report.sh" --exe "$exe" --data "$data" --against "$work/cheaper" \
    --sigmas 0.3,0.5 --seeds 2 --runs 4 --jobs 2 --out "$work/$1" 2>"$work/$1.log" | tail -1
}
page=$(report first)
[[ $page == "$work/first/report.html" && -s $page ]] || fail "no report at the printed path '$page'"
report second >/dev/null

for plot in survival scores taps causes economy quests modes; do
  grep -q "<img alt=\"$plot\" src=\"data:image/png;base64,iVBOR" "$page" || fail "the page lacks the $plot plot"
  cmp -s "$work/first/$plot.png" "$work/second/$plot.png" || fail "the $plot plot differs between two reports of the same seeds"
done
cmp -s "$work/first/numbers.json" "$work/second/numbers.json" || fail "the numbers differ between two reports"
grep -q "characters.json <code>[0-9a-f]\{16\}</code>" "$page" || fail "the page does not name the data files' hashes"
grep -q "Commit [0-9a-f]" "$page" || fail "the page does not name its commit"

/usr/bin/python3 - "$work/first/numbers.json" <<'PY' || fail "the numbers do not add up"
import json, sys
numbers = json.load(open(sys.argv[1]))
for label in ("data", "against"):
    for sigma in ("0.3", "0.5"):
        runs = numbers[f"{label} {sigma}"]["runs"]
        assert runs == 2 * 4, f"{label} σ {sigma}: {runs} runs reached the report, not 8"
        causes = numbers[f"{label} {sigma}"]["causes"]
        assert abs(sum(causes.values()) - 1) < 1e-9, f"{label} σ {sigma}: run ends {causes} leave some out"
for sigma in ("0.3", "0.5"):
    full, half = (numbers[f"{label} {sigma}"]["hours_to_unlock"][-1] for label in ("data", "against"))
    assert abs(half * 2 - full) < 0.01 * full, f"σ {sigma}: half prices take {half} h against {full} h"
PY
echo "balance report: two reports of the same seeds agree"
