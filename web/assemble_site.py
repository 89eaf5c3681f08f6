#!/usr/bin/env python3
"""Completes a built site folder: copies the page in beside the game's script and WebAssembly,
draws the home-screen icons, writes the web app manifest, and writes the service worker with the
list of every file and a cache name that changes whenever any file does.

    python3 web/assemble_site.py SITE_DIR
"""
import hashlib
import json
import math
import os
import shutil
import struct
import sys
import zlib

PAGE_DIR = os.path.dirname(os.path.abspath(__file__))
PAGE_FILES = ["index.html", "page.css", "page.js"]
ICON_SIZES = [192, 512]

SKY_TOP = (0xCD, 0xE9, 0xEE)
SKY_BOTTOM = (0x3E, 0x8C, 0xA8)
IVORY = (0xF2, 0xEB, 0xDD)
INDIGO = (0x45, 0x47, 0x7F)
EMBER = (0xFA, 0x73, 0x1F)


def fail(message):
    print("assemble_site: " + message, file=sys.stderr)
    sys.exit(1)


def write_png(path, size, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * size * 3:(y + 1) * size * 3]) for y in range(size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def draw_icon(size):
    """The road zig-zagging up a sky with the runner at its corner, drawn in unit coordinates and
    kept inside the middle 80% so a round or squircle mask never cuts it."""
    # The road's centre line, bottom to top, in units of the icon's side.
    road = [(0.30, 0.95), (0.62, 0.63), (0.38, 0.39), (0.58, 0.19), (0.50, 0.05)]
    road_half_width = 0.085
    side_width = 0.03
    runner = (0.38, 0.39)
    runner_radius = 0.055
    pixel = 1.0 / size
    pixels = bytearray(size * size * 3)
    for y in range(size):
        v = (y + 0.5) * pixel
        sky = mix(SKY_TOP, SKY_BOTTOM, v)
        for x in range(size):
            u = (x + 0.5) * pixel
            colour = sky
            d = min(distance_to_segment(u, v, *road[i], *road[i + 1]) for i in range(len(road) - 1))
            # Edges soften over one pixel, so small icons stay smooth.
            side = max(0.0, min(1.0, (road_half_width + side_width - d) / pixel + 0.5))
            top = max(0.0, min(1.0, (road_half_width - d) / pixel + 0.5))
            colour = mix(colour, INDIGO, side)
            colour = mix(colour, IVORY, top)
            r = math.hypot(u - runner[0], v - runner[1])
            colour = mix(colour, EMBER, max(0.0, min(1.0, (runner_radius - r) / pixel + 0.5)))
            i = (y * size + x) * 3
            pixels[i:i + 3] = bytes(int(round(c)) for c in colour)
    return pixels


def manifest():
    return {
        "name": "Cornerline",
        "short_name": "Cornerline",
        "description": "A one-touch runner on an endless zig-zag road: every tap turns it.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": "#3E8CA8",
        "background_color": "#3E8CA8",
        "icons": [
            {"src": "icon-%d.png" % s, "sizes": "%dx%d" % (s, s), "type": "image/png", "purpose": "any maskable"}
            for s in ICON_SIZES
        ],
    }


def site_files(site):
    files = []
    for root, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
            if path != "sw.js":
                files.append(path)
    return sorted(files)


def substitute(text, marker, value, path):
    if marker not in text:
        fail("%s: the marker %s is missing" % (path, marker))
    return text.replace(marker, value)


def main():
    if len(sys.argv) != 2:
        fail("usage: assemble_site.py SITE_DIR")
    site = sys.argv[1]
    wasm = os.path.join(site, "cornerline.wasm")
    if not os.path.isfile(os.path.join(site, "cornerline.js")) or not os.path.isfile(wasm):
        fail("%s holds no cornerline.js and cornerline.wasm: build the game for the web first" % site)

    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(PAGE_DIR, name), os.path.join(site, name))
    page_js = os.path.join(site, "page.js")
    with open(page_js, encoding="utf-8") as f:
        text = substitute(f.read(), "/*@wasm-bytes*/0", str(os.path.getsize(wasm)), page_js)
    # The stand-in game the page's tests use without a WebAssembly build has no data package.
    data = os.path.join(site, "cornerline.data")
    text = substitute(text, "/*@data-bytes*/0", str(os.path.getsize(data) if os.path.isfile(data) else 0), page_js)
    with open(page_js, "w", encoding="utf-8") as f:
        f.write(text)

    for size in ICON_SIZES:
        write_png(os.path.join(site, "icon-%d.png" % size), size, draw_icon(size))
    with open(os.path.join(site, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest(), f, indent=2)
        f.write("\n")

    files = site_files(site)
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as f:
            digest.update(f.read())
    sw_path = os.path.join(PAGE_DIR, "sw.js")
    with open(sw_path, encoding="utf-8") as f:
        text = f.read()
    text = substitute(text, "/*@site-hash*/", digest.hexdigest()[:16], sw_path)
    text = substitute(text, "/*@site-files*/[]", json.dumps(["./"] + files), sw_path)
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)
    print("assemble_site: %s: %d files, cache %s" % (site, len(files) + 1, digest.hexdigest()[:16]))


if __name__ == "__main__":
    main()
