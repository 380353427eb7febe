# SPDX-License-Identifier: GPL-3.0-or-later
"""Uncompressed 24-bit Windows bitmaps.

Written by hand rather than through an image library so that the files carry
exactly a BITMAPFILEHEADER, a 40-byte BITMAPINFOHEADER and bottom-up BGR rows:
no colour-space header, no palette, nothing a loader could read differently.
"""

import struct

# 96 dpi, the resolution the window's layout is drawn at.
PIXELS_PER_METRE = 3780


def encode_bmp24(width, height, rows):
    """rows: `height` lists of `width` (r, g, b) tuples, top row first."""
    if len(rows) != height or any(len(row) != width for row in rows):
        raise ValueError("pixel rows do not match %dx%d" % (width, height))
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # a positive height means the bottom row comes first
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        pixels += line
    info = struct.pack(
        "<IiiHHIIiiII",
        40, width, height, 1, 24, 0, len(pixels),
        PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0,
    )
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + bytes(pixels)


def write_bmp24(path, width, height, rows):
    with open(path, "wb") as out:
        out.write(encode_bmp24(width, height, rows))


def rgb(hex_colour):
    """'#9C0607' -> (0x9C, 0x06, 0x07)"""
    value = hex_colour.lstrip("#")
    return tuple(int(value[i:i + 2], 16) for i in (0, 2, 4))
