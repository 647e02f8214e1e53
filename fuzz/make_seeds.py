#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets: hand-made files of every
format and version the loaders read. Run from the fuzz folder."""
import os
import struct

MAGIC = b"Brindlefax" + bytes(6)


def put(name, data):
    os.makedirs(os.path.dirname(name), exist_ok=True)
    with open(name, "wb") as f:
        f.write(data)


def cell_record(first, attr, move, ext=None):
    rec = b"".join(struct.pack("<H", (first + e) | (e & 1) << 10 | (e % 16) << 12) for e in range(8))
    rec += struct.pack("<HB", attr, move)
    if ext is not None:
        rec += struct.pack("<I", ext)
    return rec


# cell files: the first byte picks bank (bit 0) and boundary (the rest)
for version in range(4):
    head = MAGIC + bytes([version, 0])
    if version >= 1:
        head += struct.pack("<HB", 512, 8)
    ext = 0xFFFFFFFF if version >= 2 else None
    body = b"".join(cell_record(i * 8, 0x3ABC + i, i, ext) for i in range(3))
    put(f"corpus/cell_file/v{version}.cel", b"\x3e" + head + struct.pack("<H", 3) + body)
put("corpus/cell_file/headerless.cel",
    b"\x01" + struct.pack("<H", 2) + cell_record(1, 0x1234, 1) + cell_record(9, 0xF0F0, 2) + b"\x01")
put("corpus/cell_file/empty.cel", b"\x3e" + MAGIC + bytes([3, 0]) + struct.pack("<HBH", 512, 8, 0))


# map files
def squares(width, height):
    return b"".join(struct.pack("<H", (r * width + c) % 1024 | ((r + c) % 16) << 12) for r in range(height)
                    for c in range(width))


markers = b"".join(struct.pack("<HHBB", i, i * 2, i % 4, i & 1) for i in range(16))
out_range = b"".join(struct.pack("<H", i) for i in range(16))
put("corpus/map_file/v1.map", MAGIC + b"\x01" + struct.pack("<HHHHHHH", 512, 1, 2, 10, 10, 4, 3) + out_range +
    squares(4, 3) + markers)
put("corpus/map_file/v0.map", MAGIC + b"\x00" + struct.pack("<HHHHHH", 0, 0, 5, 5, 2, 2) + out_range +
    squares(2, 2) + markers)
put("corpus/map_file/headerless.map", struct.pack("<HHHHHH", 5, 4, 1, 2, 3, 4) + squares(5, 4))
put("corpus/map_file/empty.map", MAGIC + b"\x01" + struct.pack("<HHHHHHH", 512, 0, 0, 10, 10, 0, 0) + out_range +
    markers)
# damaged maps that must be refused: extents past the grid (each file exactly
# as long as its header says), a byte more than the header says, an area
# that passes the grid's edge (loaded; the exports cut it at the edge)
put("corpus/map_file/wide_headerless.map", struct.pack("<HHHHHH", 1030, 2, 0, 0, 0, 0) + bytes(2 * 1030 * 2))
put("corpus/map_file/tall.map", MAGIC + b"\x01" + struct.pack("<HHHHHHH", 512, 0, 0, 10, 0xFFFF, 0, 0xFFFF) +
    out_range + markers)
put("corpus/map_file/trailing.map", MAGIC + b"\x01" + struct.pack("<HHHHHHH", 512, 1, 2, 10, 10, 4, 3) + out_range +
    squares(4, 3) + markers + b"\0")
# a map file starts with the cell file's magic; its length does not fit a cell file
put("corpus/cell_file/map_as_cells.cel", b"\x3e" + MAGIC + b"\x01" + struct.pack("<HHHHHHH", 512, 1, 2, 10, 10, 4, 3) +
    out_range + squares(4, 3) + markers)
put("corpus/map_file/area_past_grid.map", MAGIC + b"\x01" + struct.pack("<HHHHHHH", 512, 1020, 1000, 64, 0xFFFF, 2, 2) +
    out_range + squares(2, 2) + markers)



# event files
def text(s, size=64):
    return s.encode()[:size].ljust(size, b"\0")


def record(fields, x, y, flags, used):
    return b"".join(text(f) for f in (fields + [""] * 14)[:14]) + struct.pack("<HHBB", x, y, flags, used)


current = MAGIC + b"\x00"
current += struct.pack("<H", 2) + record(["door_1", "0", "1"], 3, 4, 0x10, 1) + record(["Alias"], 5, 6, 1, 1)
current += struct.pack("<H", 1) + record(["EXIT_A", "F1", "F2", "F3", "a"], 7, 8, 1, 0)
current += struct.pack("<H", 0)
current += struct.pack("<H", 1) + record(["\x07", "Sign_1", "c"], 9, 10, 1, 0)
put("corpus/event_file/current.evt", current)
put("corpus/event_file/empty.evt", MAGIC + b"\x00" + bytes(8))
old = struct.pack("<H", 1) + text("obj") + text("Script_A") + text("x") + text("y")
old += bytes([2, 3]) + struct.pack("<HH", 4, 5) + bytes([6, 7, 8, 0]) + struct.pack("<h", -2) + bytes([0x2B, 0])
old += struct.pack("<H", 1) + text("exit") + struct.pack("<HH", 1, 2) + text("a") + text("b") + text("c") + bytes([0xA5, 0])
old += struct.pack("<H", 1) + struct.pack("<HH", 3, 4) + text("pos") + text("NULL") + bytes([255, 0x1F])
old += struct.pack("<H", 1) + struct.pack("<HH", 5, 6) + text("BG_ITEMPICK") + text("Sign") + bytes([0x0C, 0])
put("corpus/event_file/headerless.evt", old)
put("corpus/map_file/event_file.evt", current)   # an event file has the map's magic: refused by its length
# refused by their length too: a byte after the last section, and a map under an event name
put("corpus/event_file/trailing.evt", current + b"\0")
# more records of a kind than the tables hold: read over, the first 256 kept
many = struct.pack("<H", 0) + struct.pack("<H", 0) + struct.pack("<H", 257)
many += (struct.pack("<HH", 3, 4) + text("pos") + text("NULL") + bytes([255, 0x1F])) * 257 + struct.pack("<H", 0)
put("corpus/event_file/many_pos.evt", many)

# char files: first byte picks bank and boundaries; the palette file is the same bytes
chars = bytes(512) + bytes((i * 7) & 0xFF for i in range(1024 * 32)) + bytes(i % 2 for i in range(1024))
put("corpus/char_file/full.sch", b"\x20" + chars)
put("corpus/char_file/part.sch", b"\x21" + chars)
put("corpus/char_file/palette_only.sch", b"\x00" + bytes(256) + b"".join(struct.pack("<H", i * 129) for i in range(256)))

# system files
rule = "//" + "=" * 89
lines = [rule, "//\tBrindlefax System File", rule, "COLOR_MODE\t\t24\t\t\t// colour", "SCREEN_MODE\t\tTRUE\t\t//",
         "USER_LEVEL\t\tPUBLIC\t\t//", "CLASSIC_MODE\tFALSE\t\t//", "CONVERTER\t\tZEMB_TZ\t\t//",
         "FULL_CHAR_SIZE\t256\t\t\t//", "FULL_CELL_SIZE\t1016\t\t\t//", "FULL_PAL_SIZE\t11\t\t\t//",
         "FULL_CHAR_FILE\t/game dir/field.sch", "PART_CHAR_FILE\tNULL", "FULL_CELL_FILE\t/game/field.cel",
         "PART_CELL_FILE\tNULL", "MAP_FILE\t\tNULL", "SXY_FILE\t\t/game/town.evt", ".end\t// end"]
put("corpus/system_file/crlf.c", "".join(l + "\r\n" for l in lines).encode())
put("corpus/system_file/lf_no_end.c", "\n".join(lines[3:-1]).encode())
put("corpus/system_file/long.c", ("FULL_CHAR_FILE\t/" + "p" * 400 + "\n.end\n").encode())
# not a system file: binary bytes give the defaults
put("corpus/system_file/binary.c", b"\x7fELF\x02\x01\x01\0\0\0COLOR_MODE\t24\r\n.end\r\n")

# definition files: sxy_def.c, sxy/list.txt and obj_char/char_file.c joined by "\n===\n"
sxy_def = ("// fields\r\nOBJ\tDoorID:Door Number\tNUMBER10\t0\tFALSE\tFALSE\r\n\tLook\tSELECT\tNULL\tCHAR\tlist.txt\r\n"
           "\tName\tB_MOJI\tNODATA\tFALSE\tFALSE\r\n\r\nPOS\tScript\tS_MOJI\t3\tHEIGHT\tFALSE\r\n"
           "BG\tKind\tSELECT\t0\tFALSE\tlist.txt\r\n\tx\tDUMMY\t-1\tFALSE\tFALSE\r\n.end\r\n")
options = "// kinds\nBG_ALL_SITE\nBG_D_SITE\nBG_ITEMPICK\n.end\n"
objects = "hero.bmp\t// hero\n// old.bmp\ngirl.bmp\nnpc\\boy.bmp\n.end\n"
put("corpus/definitions/project.txt", (sxy_def + "\n===\n" + options + "\n===\n" + objects).encode())
# blank lines (read as fields without a list) and nine option lists, one past the tables
nine = "".join(f"\tL{i}\tSELECT\t0\tFALSE\tlist.txt\r\n" for i in range(9))
put("corpus/definitions/blank_and_nine.txt", ("OBJ\tA\tNUMBER10\t0\tFALSE\tFALSE\r\n\r\n\r\n" + nine + ".end\r\n" +
                                             "\n===\n" + options + "\n===\n" + objects).encode())
put("corpus/definitions/no_end.txt", b"EXIT\tf\tA_MOJI\t1\tFALSE\tlist.txt\n===\nA\nB\n===\nx.bmp")


# 8-bit bitmaps with colour tables, bottom-up and top-down
def bmp(width, height, colours, top_down=False):
    row = (width + 3) & ~3
    pixels = b"".join(bytes((x + y) % colours for x in range(width)).ljust(row, b"\0") for y in range(height))
    table = b"".join(bytes([i * 20 % 256, i * 50 % 256, i * 90 % 256, 0]) for i in range(colours))
    offset = 14 + 40 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, 8, 0, len(pixels), 2835, 2835,
                       colours, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + table + pixels


put("corpus/bmp_reader/small.bmp", bmp(5, 3, 4))
put("corpus/bmp_reader/topdown.bmp", bmp(32, 8, 16, True))
put("corpus/bmp_reader/full_table.bmp", bmp(2, 2, 256))
put("corpus/object_bitmap/small.bmp", bmp(5, 3, 4))
put("corpus/object_bitmap/topdown.bmp", bmp(32, 8, 16, True))
put("corpus/object_bitmap/full_table.bmp", bmp(2, 2, 256))
# a header that claims more pixels than an object picture may have
put("corpus/object_bitmap/too_large.bmp", bmp(2, 2, 4)[:18] + struct.pack("<ii", 8000, 8000) + bmp(2, 2, 4)[26:])

# check and dump: a map file, an event file and sxy/sxy_def.c joined by "\n===\n"
with open("corpus/map_file/v1.map", "rb") as f:
    seed_map = f.read()
for target in ("check", "dump"):
    put(f"corpus/{target}/project.txt", seed_map + b"\n===\n" + current + b"\n===\n" + sxy_def.encode())
    # texts that would end or escape the C text they are pasted into
    unsafe = MAGIC + b"\x00" + struct.pack("<H", 1) + record(["Door\"1", "0", "1", "", "", "", "", "", "", "a\nb"], 3, 4, 0x10, 1)
    unsafe += struct.pack("<H", 1) + record(["EX\\IT", "F1", "F2", "F3", "a"], 7, 8, 1, 0) + struct.pack("<HH", 0, 0)
    put(f"corpus/{target}/unsafe_text.txt", seed_map + b"\n===\n" + unsafe + b"\n===\n" + sxy_def.encode())
    put(f"corpus/{target}/headerless.txt",
        struct.pack("<HHHHHH", 5, 4, 1, 2, 3, 4) + squares(5, 4) + b"\n===\n" + old + b"\n===\n" + sxy_def.encode())

