#!/usr/bin/env python3
"""Packs the designer data and fonts the web build reads at /data into one file, which the page
downloads beside the game and unpacks into memory before the game starts
(src/platform/web/page_files.js): a 32-bit little-endian length, that many bytes of a JSON list of
[name, size] (names relative to the folder, '/' between parts, in sorted order), then each file's
bytes in the list's order.

    python3 tools/pack-web-data.py OUTPUT FOLDER
"""
import json
import os
import struct
import sys


def files_in(folder):
    names = []
    for root, _, files in os.walk(folder):
        for name in files:
            names.append(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    return sorted(names)


def main():
    if len(sys.argv) != 3:
        print("usage: pack-web-data.py OUTPUT FOLDER", file=sys.stderr)
        sys.exit(2)
    output, folder = sys.argv[1], sys.argv[2]
    names = files_in(folder)
    contents = []
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            contents.append(f.read())
    listing = json.dumps([[name, len(data)] for name, data in zip(names, contents)], separators=(",", ":")).encode()
    temporary = output + ".tmp"
    with open(temporary, "wb") as out:
        out.write(struct.pack("<I", len(listing)) + listing + b"".join(contents))
    os.replace(temporary, output)


if __name__ == "__main__":
    main()
