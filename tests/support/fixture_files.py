"""Byte layouts the fixture generators share: text files with CR LF line
ends, event records and 8-bit bitmaps with a colour table."""
import struct

MAGIC = b"Brindlefax" + bytes(6)


def text(lines):
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def record(fields, x, y, b0, b1):
    out = bytearray()
    for i in range(14):
        f = fields[i].encode("ascii") if i < len(fields) else b"0"
        out += f + bytes(64 - len(f))
    out += struct.pack("<HHBB", x, y, b0, b1)
    assert len(out) == 902
    return bytes(out)


def bmp8(width, height, pixels, table):
    """Bottom-up 8-bit BMP with a colour table."""
    stride = (width + 3) & ~3
    rows = b"".join(bytes(pixels[y * width:(y + 1) * width]) + bytes(stride - width)
                    for y in reversed(range(height)))
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in table)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 2835, 2835,
                       len(table), 0)
    return header + info + colours + rows
