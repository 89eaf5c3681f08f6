#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it draws and the tables it reads, for the web.

subset-fonts.py SOURCE_ROOT OUT_FOLDER

The font library takes printable ASCII and the accented letters of its Latin list from each text
face, and lays its glyph atlas out for all of them. The cut text faces keep those characters'
outlines that a text of the designer data or a string in the sources holds (every text the game
draws comes from one or the other); each other letter of the list stays as a stand-in, one line
across the box of the letter's outline, which gives it an atlas cell of the same size, and so
every other glyph the same cell as in the whole face and every text the same pixels. The icon
face keeps the code points src/platform/text/icons.h names. Each cut face is renamed, as the
fonts' licence asks of a modified version, keeps its copyright notice and licence records, and is
written under its file's own name, so the game finds it where it looks. Debian's
python3-fonttools; tests/tools/font_cut_check.cpp holds a cut to the whole faces.
"""
import json
import math
import pathlib
import re
import sys

from fontTools import subset
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

TEXT_FACES = {"Quicksand-Bold.ttf": "Cornerline Body", "LeagueSpartan-Bold.otf": "Cornerline Display"}
ICON_FACE = ("materialdesignicons-webfont.ttf", "Cornerline Icons")
LIBRARY = "src/platform/text/font_library.cpp"

# The game reads a face through stb_truetype (src/platform/text/font_file.cpp), which takes the
# character map, outlines, metrics and kerning and nothing else: no hinting, no substitutions, no
# OS/2 or PostScript metrics, no glyph names.
UNREAD_TABLES = ["GSUB", "GDEF", "OS/2", "post", "gasp"]
# Copyright, the names the cut is renamed to, the version, and the licence and where it is read.
KEPT_NAMES = [0, 1, 2, 3, 4, 5, 6, 13, 14]

# A raw or plain string literal, or what to pass over: a comment (its characters are never
# drawn) and a character literal (whose quote would read as a string's).
CODE_TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/|(?<![0-9A-Za-z_])\'(?:[^\'\\\n]|\\.){1,8}\''
    r'|R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"',
    re.S,
)
UNICODE_ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")
# The escapes a literal may spell a character with: bytes of UTF-8, or a code point.
LITERAL_ESCAPE = re.compile(r"\\x([0-9A-Fa-f]{1,2})|\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})|\\(.)", re.S)
LATIN_LIST = re.compile(r'constexpr std::string_view Latin = "([^"]*)";')


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_in(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)


def unescaped(literal):
    def one(match):
        byte, short, long, other = match.groups()
        if byte:
            return bytes([int(byte, 16)])
        if short or long:
            return chr(int(short or long, 16)).encode("utf-8")
        return other.encode("utf-8")

    out = b""
    at = 0
    for match in LITERAL_ESCAPE.finditer(literal):
        out += literal[at : match.start()].encode("utf-8") + one(match)
        at = match.end()
    out += literal[at:].encode("utf-8")
    return out.decode("utf-8", errors="ignore")


def literal_characters(code):
    found = set()
    for match in CODE_TOKEN.finditer(code):
        raw, plain = match.group(2), match.group(3)
        if raw is not None:
            found.update(ord(c) for c in raw)
        elif plain is not None:
            found.update(ord(c) for c in unescaped(plain))
    return found


def drawn_characters(root):
    chars = set()
    for path in sorted((root / "data").glob("*.json")):
        document = json.loads(path.read_text(encoding="utf-8"))
        chars.update(ord(c) for text in strings_in(document) for c in text)
    # The text library's own code says what a face may carry, not what is drawn.
    library = root / "src/platform/text"
    for path in sorted((root / "src").rglob("*")):
        if path.suffix in (".cpp", ".h") and library not in path.parents:
            chars |= literal_characters(path.read_text(encoding="utf-8"))
    return chars


def library_letters(root):
    found = LATIN_LIST.search((root / LIBRARY).read_text(encoding="utf-8"))
    if not found:
        sys.exit(f"subset-fonts.py: no Latin list found in {LIBRARY}")
    return {ord(c) for c in found.group(1)}


def icon_characters(root):
    header = (root / "src/platform/text/icons.h").read_text(encoding="utf-8")
    points = {int(short or long, 16) for short, long in UNICODE_ESCAPE.findall(header)}
    if not points:
        sys.exit("subset-fonts.py: no code points found in src/platform/text/icons.h")
    return points


def diagonal(pen, bounds):
    # Whole font units outward, which the outline's own extremes nearly always are. One line
    # spans the same box as the four sides of a rectangle, in fewer bytes.
    pen.moveTo((math.floor(bounds[0]), math.floor(bounds[1])))
    pen.lineTo((math.ceil(bounds[2]), math.ceil(bounds[3])))
    pen.closePath()


def stand_in(font, glyph):
    """Replaces a glyph's outline by a line across its box; its advance and kerning stay."""
    glyphs = font.getGlyphSet()
    bounds = BoundsPen(glyphs)
    glyphs[glyph].draw(bounds)
    if bounds.bounds is None:
        return
    if "glyf" in font:
        pen = TTGlyphPen(None)
        diagonal(pen, bounds.bounds)
        font["glyf"][glyph] = pen.glyph()
    else:
        cff = font["CFF "].cff
        private = cff.topDictIndex[0].Private
        advance = font["hmtx"][glyph][0]
        pen = T2CharStringPen(None if advance == private.defaultWidthX else advance - private.nominalWidthX, None)
        diagonal(pen, bounds.bounds)
        cff.topDictIndex[0].CharStrings[glyph] = pen.getCharString(private=private, globalSubrs=cff.GlobalSubrs)


def cut(source, target, drawn, family, stand_ins=frozenset()):
    # The source's own date, so the same sources cut to the same bytes.
    font = TTFont(source, recalcTimestamp=False)
    cmap = font.getBestCmap()
    kept = {cmap[c] for c in drawn if c in cmap}
    for glyph in {cmap[c] for c in stand_ins if c in cmap} - kept:
        stand_in(font, glyph)
    options = subset.Options()
    # Kerning is the one layout feature the reader applies; the glyphs only substitutions reach
    # (alternates, ligatures) go with those tables.
    options.layout_features = ["kern"]
    options.drop_tables += UNREAD_TABLES
    # Outlines written out in full compress better than CFF's shared pieces.
    options.desubroutinize = True
    options.name_IDs = KEPT_NAMES
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(set(drawn) | set(stand_ins)))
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
    # Any of printable ASCII may be drawn (figures, names); of the letters, those a text holds.
    # The library takes nothing else from a text face.
    letters = library_letters(root)
    drawn = set(range(0x20, 0x7F)) | (drawn_characters(root) & letters)
    for name, family in TEXT_FACES.items():
        cut(fonts / name, out / name, drawn, family, letters - drawn)
    cut(fonts / ICON_FACE[0], out / ICON_FACE[0], icon_characters(root), ICON_FACE[1])


if __name__ == "__main__":
    main()
