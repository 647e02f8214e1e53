#!/usr/bin/env python3
"""Writes the fixture game project tests/fixtures/project: a small set of files
made for the tests (our own bytes), in the formats the editor reads.

    python3 tests/support/make_fixture_project.py

  save/system.c            settings: 32-bit, window, PUBLIC, banks 512/512/4,
                           and the six documents below (no part chars)
  chars/town.sch, .scl     chars 1..6 drawn, palettes 0..5 coloured
  cells/town.cel           full bank, cells 0..4
  cells/town_part.cel      part bank, cells 512..513
  map/town.map             a 4 x 3 stored corner, area (1, 1) 6 x 5
  events/town.evt          one OBJ and one EXIT event
  sxy/sxy_def.c, sxy/dir.txt, sxy/bgkind.txt   event field definitions
  obj_char/char_file.c, obj_char/hero.bmp      one field-object picture
"""
import os
import struct
import sys

from fixture_files import MAGIC, bmp8, record, text

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "project")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# --- chars and palettes ----------------------------------------------------
def char_pixels(n):
    """64 colour indices for char n (0 stays empty)."""
    px = [0] * 64
    for y in range(8):
        for x in range(8):
            if n == 1:
                v = 1                                  # solid colour 1
            elif n == 2:
                v = 2 if (x + y) % 2 == 0 else 3       # checker 2/3
            elif n == 3:
                v = y + 1                              # rows 1..8, top to bottom
            elif n == 4:
                v = 5 if x in (0, 7) or y in (0, 7) else 0   # border, transparent inside
            elif n == 5:
                v = 4 if x < 2 else 0                  # a bar on the left: shows h-flips
            elif n == 6:
                v = 6 if y < 2 else 0                  # a bar at the top: shows v-flips
            else:
                v = 0
            px[y * 8 + x] = v
    return px


sch = bytearray(34304)
for n in range(1, 7):
    px = char_pixels(n)
    for i in range(0, 64, 2):
        sch[512 + 32 * n + i // 2] = px[i] | (px[i + 1] << 4)
    sch[33280 + n] = n % 4          # default palettes
write("chars/town.sch", bytes(sch))

# 5-bit components; palette p colour c
BASE = [(0, 0, 0), (31, 0, 0), (0, 31, 0), (0, 0, 31), (31, 31, 0), (31, 31, 31), (31, 0, 31),
        (0, 31, 31), (16, 16, 16), (8, 0, 0), (0, 8, 0), (0, 0, 8), (24, 12, 4), (4, 12, 24),
        (20, 20, 0), (0, 20, 20)]
scl = bytearray(768)
for p in range(6):
    for c in range(16):
        r, g, b = BASE[(c + p) % 16] if c else (0, 0, 0)
        struct.pack_into("<H", scl, 256 + 2 * (p * 16 + c), r | (g << 5) | (b << 10))
write("chars/town.scl", bytes(scl))


# --- cells ---------------------------------------------------------------
def entry(char_no, h=0, v=0, pal=0):
    return char_no | (h << 10) | (v << 11) | (pal << 12)


def cell_file(bank, cells):
    out = bytearray(MAGIC + bytes([3, bank]) + struct.pack("<HBH", 512, 4, len(cells)))
    for entries, attr, move, ext in cells:
        out += struct.pack("<8HHBI", *entries, attr, move, ext)
    return bytes(out)


full_cells = [
    ([0] * 8, 0, 0, 0),                                                   # 0 empty
    ([entry(1)] * 4 + [0] * 4, 0x0001, 0, 0),                             # 1 solid red
    ([entry(2)] * 4 + [entry(4, pal=1), 0, 0, 0], 0x1234, 5, 0x80000001),  # 2 checker, BG1 frame
    ([entry(5), entry(5, h=1), entry(6, v=1), entry(6, h=1, v=1)] + [0] * 4, 0, 1, 0),  # 3 flips
    ([entry(3, pal=2)] * 4 + [0] * 4, 0x0FFF, 255, 0x7FFFFFFF),           # 4 rows, palette 2
]
write("cells/town.cel", cell_file(0, full_cells))
part_cells = [
    ([entry(1, pal=4)] * 4 + [0] * 4, 0, 0, 0),                           # 512 (palette 4: part)
    ([entry(2)] * 4 + [entry(5, pal=5)] * 4, 0x2000, 2, 0),               # 513
]
write("cells/town_part.cel", cell_file(1, part_cells))

# --- map ---------------------------------------------------------------------
W, H = 4, 3
squares = [[0] * W for _ in range(H)]
squares[0][0] = 1
squares[1][2] = 2 | (1 << 10) | (3 << 12)      # cell 2, move 1, height 3
squares[2][3] = 512 + 1                          # a part-bank cell
mp = bytearray(MAGIC + bytes([1]) + struct.pack("<H", 512))
mp += struct.pack("<4H", 1, 1, 6, 5)             # area
mp += struct.pack("<2H", W, H)
mp += struct.pack("<16H", *([4] + [0] * 15))     # out-of-range cells
for row in squares:
    mp += struct.pack("<%dH" % W, *row)
markers = [(2, 1, 1, 1)] + [(0, 0, 0, 0)] * 15
for x, y, kind, used in markers:
    mp += struct.pack("<HHBB", x, y, kind, used)
assert len(mp) == 159 + 2 * W * H
write("map/town.map", bytes(mp))


# --- events ----------------------------------------------------------------------
evt = bytearray(MAGIC + bytes([0]))
evt += struct.pack("<H", 1) + record(["7", "\x00", "\x01"], 2, 3, 0x00, 1)   # OBJ: used in the second flag byte
evt += struct.pack("<H", 1) + record(["TOWN2", "1f"], 5, 4, 1, 0)            # EXIT
evt += struct.pack("<H", 0)                                                    # POS
evt += struct.pack("<H", 0)                                                    # BG
write("events/town.evt", bytes(evt))

# --- definitions -------------------------------------------------------------------
T = "\t"
write("sxy/sxy_def.c", text([
    "// event fields of the fixture game",
    T.join(["OBJ", "ID:Object id", "NUMBER10", "0", "FALSE", "FALSE"]),
    T.join(["", "LOOK:Picture", "NUMBER10", "0", "CHAR", "FALSE"]),
    T.join(["", "DIR:Direction", "SELECT", "0", "FALSE", "dir.txt"]),
    T.join(["ALIAS", "ID:Alias id", "NUMBER10", "0", "FALSE", "FALSE"]),
    T.join(["EXIT", "DEST:Dest map", "B_MOJI", "NULL", "FALSE", "FALSE"]),
    T.join(["", "DOOR:Door", "NUMBER16", "0", "FALSE", "FALSE"]),
    T.join(["POS", "FLAG:Flag", "NUMBER16", "0", "FALSE", "FALSE"]),
    T.join(["", "HGT:Height", "NUMBER10", "0", "HEIGHT", "FALSE"]),
    T.join(["BG", "KIND:Kind", "SELECT", "0", "FALSE", "bgkind.txt"]),
    T.join(["", "MSG:Message", "S_MOJI", "NODATA", "FALSE", "FALSE"]),
    ".end",
]))
write("sxy/dir.txt", text(["// facing", "UP", "DOWN", "LEFT", "RIGHT", ".end"]))
write("sxy/bgkind.txt", text(["TALK", "READ", ".end"]))
write("obj_char/char_file.c", text(["// field objects", "hero.bmp\t// the hero", ".end"]))


# two 16x24 frames: a figure on the object key colour 0xD7A8DD
hero = []
for y in range(24):
    for x in range(32):
        fx = x % 16
        if 4 <= fx < 12 and 2 <= y < 10:
            hero.append(2)           # head
        elif 3 <= fx < 13 and 10 <= y < 20:
            hero.append(3 if x < 16 else 4)   # body: blue, then green in frame 2
        elif 5 <= fx < 11 and 20 <= y < 24:
            hero.append(1)           # feet
        else:
            hero.append(0)
write("obj_char/hero.bmp", bmp8(32, 24, hero,
                                [(0xD7, 0xA8, 0xDD), (0x30, 0x20, 0x10), (0xF0, 0xC0, 0x90),
                                 (0x20, 0x40, 0xE0), (0x20, 0xC0, 0x40)]))

write("save/system.c", text([
    "//" + "=" * 89,
    "//\tBrindlefax System File (test fixture)",
    "//" + "=" * 89,
    "COLOR_MODE\t\t32",
    "SCREEN_MODE\t\tFALSE",
    "USER_LEVEL\t\tPUBLIC",
    "CLASSIC_MODE\tFALSE",
    "CONVERTER\t\tZEMB_VEX",
    "FULL_CHAR_SIZE\t512",
    "FULL_CELL_SIZE\t512",
    "FULL_PAL_SIZE\t4",
    "FULL_CHAR_FILE\tchars/town.sch",
    "PART_CHAR_FILE\tNULL",
    "FULL_CELL_FILE\tcells/town.cel",
    "PART_CELL_FILE\tcells/town_part.cel",
    "MAP_FILE\t\tmap/town.map",
    "SXY_FILE\t\tevents/town.evt",
    ".end\t// end",
]))
print("fixture project written to", os.path.normpath(ROOT), file=sys.stderr)
