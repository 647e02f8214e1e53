#!/usr/bin/env python3
"""Writes the fixture game project tests/fixtures/events for the event editor:
a copy of tests/fixtures/project (run make_fixture_project.py first) whose
definitions use every field type, with an option list of 20 entries, whose
objects have pictures of three sizes, and whose event file holds events of
every kind.

    python3 tests/support/make_event_fixture.py

  sxy/sxy_def.c     OBJ    ID NUMBER10, LOOK SELECT CHAR (looks.txt), DIR SELECT,
                           SCRIPT A_MOJI, FLAG NUMBER16, HGT NUMBER16 HEIGHT, PAD DUMMY
                    ALIAS  ID NUMBER10, LINK B_MOJI, LOOK SELECT CHAR (field 2)
                    EXIT   DEST B_MOJI, DOOR NUMBER16
                    POS    FLAG NUMBER16, HGT NUMBER10 HEIGHT, SCRIPT S_MOJI
                    BG     KIND SELECT, MSG S_MOJI, ITEM SELECT (items.txt, 20 entries)
  obj_char/         0 hero.bmp  16x24 frames: a figure (body blue, green in frame 2)
                    1 ball.bmp  16x16 frames: a yellow ball, orange in frame 2
                    2 tree.bmp  32x32 frames: columns 0-7 red, 8-31 green;
                                frame 2 yellow and dark red
  events/town.evt   OBJ 0 hero (2,3), 1 ball (4,2), 2 tree (5,4) second look,
                    3 an ALIAS hero outside the area (9,2); EXIT (5,1), (1,5);
                    POS (3,1), (6,5); BG (1,2), (4,4). The map area is (1,1) 6 x 5.
"""
import os
import shutil
import struct
import sys

from fixture_files import MAGIC, bmp8, record, text

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "fixtures", "project")
ROOT = os.path.join(HERE, "..", "fixtures", "events")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


shutil.rmtree(ROOT, ignore_errors=True)
shutil.copytree(SOURCE, ROOT)
os.remove(os.path.join(ROOT, "obj_char", "hero.bmp"))

T = "\t"
write("sxy/sxy_def.c", text([
    "// event fields of the event editor's fixture game",
    T.join(["OBJ", "ID:Object id", "NUMBER10", "0", "FALSE", "FALSE"]),
    T.join(["", "LOOK:Picture", "SELECT", "0", "CHAR", "looks.txt"]),
    T.join(["", "DIR:Direction", "SELECT", "0", "FALSE", "dir.txt"]),
    T.join(["", "SCRIPT:Script", "A_MOJI", "NODATA", "FALSE", "FALSE"]),
    T.join(["", "FLAG:Flag", "NUMBER16", "0", "FALSE", "FALSE"]),
    T.join(["", "HGT:Height", "NUMBER16", "0", "HEIGHT", "FALSE"]),
    T.join(["", "PAD:Padding", "DUMMY", "0", "FALSE", "FALSE"]),
    T.join(["ALIAS", "ID:Alias id", "NUMBER10", "0", "FALSE", "FALSE"]),
    T.join(["", "LINK:Linked map", "B_MOJI", "NULL", "FALSE", "FALSE"]),
    T.join(["", "LOOK:Picture", "SELECT", "0", "CHAR", "looks.txt"]),
    T.join(["EXIT", "DEST:Dest map", "B_MOJI", "NULL", "FALSE", "FALSE"]),
    T.join(["", "DOOR:Door", "NUMBER16", "0", "FALSE", "FALSE"]),
    T.join(["POS", "FLAG:Flag", "NUMBER16", "0", "FALSE", "FALSE"]),
    T.join(["", "HGT:Height", "NUMBER10", "0", "HEIGHT", "FALSE"]),
    T.join(["", "SCRIPT:Script", "S_MOJI", "NODATA", "FALSE", "FALSE"]),
    T.join(["BG", "KIND:Kind", "SELECT", "0", "FALSE", "bgkind.txt"]),
    T.join(["", "MSG:Message", "S_MOJI", "NODATA", "FALSE", "FALSE"]),
    T.join(["", "ITEM:Item", "SELECT", "0", "FALSE", "items.txt"]),
    ".end",
]))
write("sxy/looks.txt", text(["// object pictures, in the order of char_file.c", "HERO", "BALL", "TREE", ".end"]))
write("sxy/items.txt", text(["// hidden items"] + ["ITEM%02d" % i for i in range(20)] + [".end"]))
write("obj_char/char_file.c", text(["// field objects", "hero.bmp\t// 16x24", "ball.bmp\t// 16x16",
                                    "tree.bmp\t// 32x32", ".end"]))

KEY = (0xD7, 0xA8, 0xDD)


def frames(width, height, colour_of):
    """Two frames side by side: colour_of(frame, x, y) gives a colour index."""
    return [colour_of(x // width, x % width, y) for y in range(height) for x in range(2 * width)]


def hero(frame, x, y):
    if 4 <= x < 12 and 2 <= y < 10:
        return 2                      # head
    if 3 <= x < 13 and 10 <= y < 20:
        return 3 if frame == 0 else 4  # body: blue, green in frame 2
    if 5 <= x < 11 and 20 <= y < 24:
        return 1                      # feet
    return 0


def ball(frame, x, y):
    inside = (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 49
    return (1 if frame == 0 else 2) if inside else 0


def tree(frame, x, y):
    if x < 8:
        return 1 if frame == 0 else 3
    return 2 if frame == 0 else 4


write("obj_char/hero.bmp", bmp8(32, 24, frames(16, 24, hero),
                                [KEY, (0x30, 0x20, 0x10), (0xF0, 0xC0, 0x90), (0x20, 0x40, 0xE0),
                                 (0x20, 0xC0, 0x40)]))
write("obj_char/ball.bmp", bmp8(32, 16, frames(16, 16, ball), [KEY, (0xF0, 0xE0, 0x20), (0xF0, 0x80, 0x10)]))
write("obj_char/tree.bmp", bmp8(64, 32, frames(32, 32, tree),
                                [KEY, (0xE0, 0x20, 0x20), (0x20, 0xA0, 0x40), (0xF0, 0xF0, 0x30),
                                 (0x80, 0x10, 0x10)]))


def kind(records):
    return struct.pack("<H", len(records)) + b"".join(records)


evt = bytearray(MAGIC + bytes([0]))
evt += kind([
    record(["1", "\x00", "\x01", "hello", "0", "3", "0"], 2, 3, 0x00, 1),   # OBJ hero
    record(["2", "\x01", "\x00", "", "1f", "0", "0"], 4, 2, 0x00, 1),       # OBJ ball
    record(["3", "\x02", "\x02", "", "0", "0", "0"], 5, 4, 0x10, 1),        # OBJ tree, second look
    record(["4", "TOWN2", "\x00"], 9, 2, 0x01, 1),                          # ALIAS hero
])
evt += kind([record(["TOWN2", "1f"], 5, 1, 1, 0), record(["CAVE", "2"], 1, 5, 1, 0)])           # EXIT
evt += kind([record(["3", "0", "trap"], 3, 1, 1, 0), record(["0", "3", "step"], 6, 5, 1, 0)])   # POS
evt += kind([record(["\x01", "sign", "\x04"], 1, 2, 1, 0), record(["\x00", "hi", "\x13"], 4, 4, 1, 0)])  # BG
write("events/town.evt", bytes(evt))
print("fixture project written to", os.path.normpath(ROOT), file=sys.stderr)
