#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can draw, for the web download.

subset-fonts.py SOURCE_ROOT OUT_FOLDER

The text faces keep printable ASCII and every other character that appears in the designer data
or the sources (every text the game draws comes from one or the other); the icon face keeps the code points src/platform/text/icons.h
names. Each cut face is renamed, as the fonts' licence asks of a modified version, and is written
under its file's own name, so the game finds it where it looks. Debian's python3-fonttools.
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_FACES = {"Quicksand-Bold.ttf": "Cornerline Body", "LeagueSpartan-Bold.otf": "Cornerline Display"}
ICON_FACE = ("materialdesignicons-webfont.ttf", "Cornerline Icons")


def characters_in(paths):
    found = set()
    for path in paths:
        found.update(path.read_text(encoding="utf-8", errors="ignore"))
    return found


def text_characters(root):
    # The replacement character stands in for any character a face lacks.
    chars = set(range(0x20, 0x7F)) | {0xA0, 0xFFFD}
    sources = list((root / "data").glob("*.json"))
    sources += [p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".h")]
    chars |= {ord(c) for c in characters_in(sources) if ord(c) >= 0x80}
    return chars


def icon_characters(root):
    header = (root / "src/platform/text/icons.h").read_text(encoding="utf-8")
    points = {int(code, 16) for code in re.findall(r"\\u([0-9A-Fa-f]{4})", header)}
    points |= {int(code, 16) for code in re.findall(r"\\U([0-9A-Fa-f]{8})", header)}
    if not points:
        sys.exit("subset-fonts.py: no code points found in src/platform/text/icons.h")
    return points


def cut(source, target, unicodes, family):
    options = subset.Options()
    # The game reads kerning and nothing else of the layout tables: no substitutions, so the
    # glyphs only they reach (alternates, ligatures) go too.
    options.layout_features = ["kern"]
    options.drop_tables += ["GSUB", "GDEF"]
    # Outlines written out in full compress better than CFF's shared pieces.
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(unicodes))
    subsetter.subset(font)
    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    for record in list(names.names):
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (4, 18):
            record.string = family + " " + style
        elif record.nameID == 6:
            record.string = family.replace(" ", "") + "-" + style.replace(" ", "")
        elif record.nameID == 3:
            record.string = family + " " + style + " (cut for the web)"
    font.save(target)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    fonts = root / "data/fonts"
    text = text_characters(root)
    for name, family in TEXT_FACES.items():
        cut(fonts / name, out / name, text, family)
    cut(fonts / ICON_FACE[0], out / ICON_FACE[0], icon_characters(root), ICON_FACE[1])


if __name__ == "__main__":
    main()
