#!/usr/bin/env bash
# The web's cut fonts against the whole ones (font_cut_check): the shipped data's, and those of a
# copy whose runner has an accented name, which must then be drawn from its real outline rather
# than from a stand-in.
#   subset_fonts_test.sh CHECKER WORK_DIR
set -euo pipefail
checker=$1 work=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
if ! /usr/bin/python3 -c "import fontTools" 2>/dev/null; then
  echo "SKIPPED: no python3-fonttools (tools/packages.sh lists it with the web packages)"
  exit 0
fi
rm -rf "$work" && mkdir -p "$work"

# The characters beyond ASCII that the designer data's texts hold, on one line.
data_characters() {
  /usr/bin/python3 - "$1" <<'PY'
import json, pathlib, sys
def strings(value):
    if isinstance(value, str): yield value
    elif isinstance(value, dict):
        for key, item in value.items(): yield key; yield from strings(item)
    elif isinstance(value, list):
        for item in value: yield from strings(item)
found = set()
for path in pathlib.Path(sys.argv[1]).glob("*.json"):
    found.update(c for text in strings(json.loads(path.read_text(encoding="utf-8"))) for c in text if ord(c) > 0x7E)
print("".join(sorted(found)))
PY
}

cut_and_check() {
  local source=$1 out=$2
  /usr/bin/python3 "$root/tools/subset-fonts.py" "$source" "$out"
  "$checker" "$source/data/fonts" "$out" "$(data_characters "$source/data")"
}

cut_and_check "$root" "$work/shipped"

renamed=$work/renamed
mkdir -p "$renamed"
ln -s "$root/src" "$renamed/src"
cp -r "$root/data" "$renamed/data"
/usr/bin/python3 - "$renamed/data/characters.json" <<'PY'
import json, sys
with open(sys.argv[1]) as f: characters = json.load(f)
characters["characters"][0]["name"] = "Zoë"
with open(sys.argv[1], "w") as f: json.dump(characters, f)
PY
[[ $(data_characters "$renamed/data") == *ë* ]] || { echo "FAILED: the renamed runner's ë is not in the copy" >&2; exit 1; }
cut_and_check "$renamed" "$work/renamed-fonts"
