# SPDX-License-Identifier: GPL-3.0-or-later
"""Windows icon files (.ico) with a chosen mix of image formats.

ImageMagick and Pillow both write every entry of an icon in one format. The
program's icon group needs three kinds side by side, so we write the file here:

  "pal8"  - 256-colour DIB: BITMAPINFOHEADER, 256-entry palette, 8-bit XOR
            image and 1-bit AND mask. Shown on 256-colour displays.
  "argb"  - 32-bit DIB with alpha, followed by an AND mask (Windows XP and later
            read the alpha channel; the mask is still expected to be there).
  "png"   - the PNG stream itself, as Windows Vista and later accept for the
            256-pixel entry.

Layout as in the ICONDIR and ICONDIRENTRY structures of the Win32 icon
documentation; Raymond Chen's series "The evolution of the ICO file format" (The
Old New Thing, October 2010) explains the mask and the PNG entries.
"""

import io
import struct

from PIL import Image

# A pixel at least this opaque is drawn in the 256-colour images; fainter ones
# (the outer half of the anti-aliased edge) become transparent.
PAL8_OPAQUE_FROM = 128


def _and_mask(width, height, transparent):
    """1 bit per pixel, rows bottom-up, each row padded to 32 bits."""
    stride = ((width + 31) // 32) * 4
    out = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            if transparent(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def _info_header(width, height, bit_count, image_size, colours_used):
    # The height counts the XOR image and the AND mask together.
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bit_count, 0,
                       image_size, 0, 0, colours_used, 0)


def encode_argb_dib(image):
    image = image.convert("RGBA")
    width, height = image.size
    px = image.load()
    xor = bytearray()
    for y in reversed(range(height)):
        for x in range(width):
            r, g, b, a = px[x, y]
            xor += bytes((b, g, r, a))
    mask = _and_mask(width, height, lambda x, y: px[x, y][3] == 0)
    return _info_header(width, height, 32, len(xor) + len(mask), 0) + bytes(xor) + mask


def palettise(image):
    """Reduces an RGBA picture to 256 colours and a transparency mask.

    Returns (indices, palette, transparent): `indices` a P-mode image,
    `palette` 256 (r, g, b) tuples, `transparent(x, y)` the mask. Transparent
    pixels get palette entry 0, which is black: under a set AND bit the XOR
    colour must be black or the screen behind is inverted.
    """
    image = image.convert("RGBA")
    width, height = image.size
    src = image.load()
    opaque = Image.new("RGB", image.size)
    dst = opaque.load()
    for y in range(height):
        for x in range(width):
            r, g, b, a = src[x, y]
            dst[x, y] = (r, g, b) if a >= PAL8_OPAQUE_FROM else (0, 0, 0)
    # 255 colours for the picture, entry 255 left spare; no dithering, which
    # only adds noise at 16 to 48 pixels.
    quantised = opaque.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                                dither=Image.Dither.NONE)
    flat = quantised.getpalette()[:255 * 3]
    flat += [0] * (255 * 3 - len(flat))
    palette = [(0, 0, 0)] + [tuple(flat[i:i + 3]) for i in range(0, 255 * 3, 3)]
    q = quantised.load()
    indices = Image.new("P", image.size)
    out = indices.load()
    for y in range(height):
        for x in range(width):
            out[x, y] = 0 if src[x, y][3] < PAL8_OPAQUE_FROM else q[x, y] + 1

    def transparent(x, y):
        return src[x, y][3] < PAL8_OPAQUE_FROM

    return indices, palette, transparent


def encode_pal8_dib(image):
    indices, palette, transparent = palettise(image)
    width, height = indices.size
    if width % 4:
        raise ValueError("8-bit rows are padded to 4 bytes; sizes here are multiples of 4")
    px = indices.load()
    xor = bytearray()
    for y in reversed(range(height)):
        xor += bytes(px[x, y] for x in range(width))
    mask = _and_mask(width, height, transparent)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return (_info_header(width, height, 8, len(xor) + len(mask), 256)
            + colours + bytes(xor) + mask)


def encode_png(image):
    buf = io.BytesIO()
    image.convert("RGBA").save(buf, "PNG", optimize=True)
    return buf.getvalue()


_ENCODERS = {"pal8": (encode_pal8_dib, 8), "argb": (encode_argb_dib, 32), "png": (encode_png, 32)}


def encode_ico(entries):
    """entries: (kind, RGBA image) pairs, written in the order given."""
    blobs = []
    for kind, image in entries:
        encode, bit_count = _ENCODERS[kind]
        width, height = image.size
        if width != height or not 1 <= width <= 256:
            raise ValueError("icon images are square, 1 to 256 pixels")
        blobs.append((width, bit_count, encode(image)))
    header = struct.pack("<HHH", 0, 1, len(blobs))
    offset = len(header) + 16 * len(blobs)
    directory = bytearray()
    for width, bit_count, data in blobs:
        side = width % 256  # 256 is written as 0
        # Colour count 0: an 8-bit palette has 256 entries, which a byte cannot hold.
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, bit_count, len(data), offset)
        offset += len(data)
    return header + bytes(directory) + b"".join(data for _, _, data in blobs)


def write_ico(path, entries):
    with open(path, "wb") as out:
        out.write(encode_ico(entries))
