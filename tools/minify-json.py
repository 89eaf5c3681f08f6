#!/usr/bin/python3
"""Copies designer files for the web download without the whitespace between their tokens.

minify-json.py SOURCE OUT

Every token is kept as written (numbers are not rewritten, keys keep their order), so the game
reads the same values from the copy; the copy is read back and compared with the source to make
sure. Files a replay's data hash is taken over are not given here: the hash is over their bytes.
"""
import json
import pathlib
import sys

WHITESPACE = " \t\r\n"


def minify(text):
    out = []
    at = 0
    while at < len(text):
        c = text[at]
        if c == '"':
            end = at + 1
            while text[end] != '"':
                end += 2 if text[end] == "\\" else 1
            out.append(text[at : end + 1])
            at = end + 1
        else:
            if c not in WHITESPACE:
                out.append(c)
            at += 1
    return "".join(out)


def parsed(text, name):
    # Pairs rather than dictionaries, so a repeated key or a changed order shows too.
    try:
        return json.loads(text, object_pairs_hook=list)
    except json.JSONDecodeError as error:
        sys.exit(f"minify-json.py: {name}: {error}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    text = source.read_text(encoding="utf-8")
    before = parsed(text, source)
    small = minify(text)
    if parsed(small, out) != before:
        sys.exit(f"minify-json.py: {source}: the copy without whitespace reads differently")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(small, encoding="utf-8")


if __name__ == "__main__":
    main()
