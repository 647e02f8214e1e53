#!/usr/bin/env python3
"""Draws docs/toolbar.svg: the cell edit screen's toolbar, cut from a frame the
tests save (build/screenshots/shell_first_frame.png after `make test`), shown
at twice its size with what each button shows and does beside it.

    python3 scripts/toolbar-picture.py build/screenshots/shell_first_frame.png docs/toolbar.svg
"""
import base64
import struct
import sys
import zlib

# Slot by slot, top to bottom: what the button shows, what it does.
LABELS = [
    ("yellow folder, green arrow to a grid", "switch to the map screen"),
    ("floppy disk, red arrow up", "Save"),
    ("floppy disk, green arrow down", "Open"),
    ("orange burst", "Clear"),
    ("blue arrow, UNDO", "undo (again: redo)"),
    ("red frame", "cell copy tool"),
    ("eraser", "eraser tool"),
    ("left-right arrows", "mirror the brush left-right"),
    ("up-down arrows", "mirror the brush up-down"),
    ("999", "attribute tool"),
    ("four colour squares", "palette tool"),
    ("NEW over 999", "extended attribute tool"),
    ("grid", "grid on and off"),
    ("SYS", "settings"),
]
TOOLBAR_X, TOOLBAR_Y, BUTTON = 0, 32, 32
SCALE = 2


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG as rows of (r, g, b)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    bpp = 3 if colour == 2 else 4
    stride = width * bpp
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        method, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if method == 1:
                line[x] = (line[x] + a) & 255
            elif method == 2:
                line[x] = (line[x] + b) & 255
            elif method == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif method == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        previous = line
    return rows


def png_bytes(rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main(frame, out):
    rows = read_png(frame)
    strip = []
    for y in range(TOOLBAR_Y, TOOLBAR_Y + BUTTON * len(LABELS)):
        row = [p for x in range(TOOLBAR_X, TOOLBAR_X + BUTTON) for p in [rows[y][x]] * SCALE]
        strip += [row] * SCALE
    picture = base64.b64encode(png_bytes(strip)).decode()
    step = BUTTON * SCALE
    width, height = 560, step * len(LABELS)
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="15">',
           f'<rect width="{width}" height="{height}" fill="#ffffff"/>',
           f'<image x="0" y="0" width="{step}" height="{height}" style="image-rendering:pixelated" '
           f'href="data:image/png;base64,{picture}"/>']
    for slot, (shows, does) in enumerate(LABELS):
        y = slot * step + step // 2
        svg.append(f'<line x1="{step + 4}" y1="{y}" x2="{step + 24}" y2="{y}" stroke="#888"/>')
        svg.append(f'<text x="{step + 30}" y="{y - 3}" font-weight="bold">{slot + 1}. {does}</text>')
        svg.append(f'<text x="{step + 30}" y="{y + 15}" fill="#555">{shows}</text>')
    svg.append("</svg>")
    open(out, "w").write("\n".join(svg) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
