# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws every picture in assets/ from the SVG drawings in art/ and the pixel
tables below. Run it through scripts/make-assets, which installs what it needs.

Usage: /usr/bin/python3 generate.py ASSETS_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bmpfile  # noqa: E402
import icofile  # noqa: E402

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "art")

# The bar behind both windows' captions and the main window's footer, one
# pixel wide: a light top line, the red shading from dark to bright, then a
# dark line and the light line again at the bottom.
TITLE_BAR = [
    "#9C0607",
    "#4B0706", "#510708", "#580706", "#5F0706", "#660607", "#6D0607",
    "#730707", "#7A0607", "#810608", "#870706", "#8E0606", "#930706",
    "#9B0707", "#A10707", "#A90705", "#AF0707", "#B60608", "#BD0608",
    "#5E0302", "#9C0607",
]

# The minimise and close pictures, 16 x 15: one grey per row, darkest at the
# top and bottom and white in the middle row 7.
FRAME_BUTTON_SIZE = (16, 15)
FRAME_BUTTON_GREYS = ["#848284", "#949294", "#A5A6A5", "#B5B6B5",
                      "#CECBCE", "#DEDBDE", "#EFEFEF", "#FFFFFF"]
# Minimise: a bar 10 wide and 2 high near the bottom.
MINIMISE_BAR_ROWS = (9, 10)
MINIMISE_BAR_COLUMNS = range(3, 13)
# Close: two strokes, each 2 pixels wide in every row from 3 to 11. The
# falling stroke starts at these columns; the rising one is its mirror image
# (columns 15 - c). Nine rows over eight columns cannot step one column in
# every row: the strokes step through the middle and stand two rows at each
# end, which keeps the crossing thin.
CLOSE_STROKE_START = {3: 4, 4: 4, 5: 5, 6: 6, 7: 7, 8: 8, 9: 9, 10: 10, 11: 10}

# The 48 x 48 pictures of the five large buttons. The 24-bit bitmaps have no
# transparency, so the drawing is laid on the light grey of a button face;
# the PNG copies keep the alpha channel for toolkits that honour it.
BUTTON_FACE = "#F0F0F0"
BUTTON_PICTURES = ["encriptar", "desencriptar", "abrir", "guardar", "informacion"]

# Program icon: the theme sizes, and the drawing used for each (the two
# smallest are redrawn on their own pixel grids).
ICON_THEME_SIZES = [16, 24, 32, 48, 64, 128, 256]
ICON_SOURCE = {16: "selvanor-16.svg", 24: "selvanor-24.svg"}
ICON_DEFAULT_SOURCE = "selvanor.svg"
# The icon group: three 256-colour images, then seven with alpha; the
# 256-pixel one stored as PNG.
ICO_ENTRIES = [("pal8", 48), ("pal8", 32), ("pal8", 16),
               ("png", 256), ("argb", 128), ("argb", 64), ("argb", 48),
               ("argb", 32), ("argb", 24), ("argb", 16)]

# The two JPEG pictures: file size, and the box the window stretches each into
# (the drawings are made in the box's proportions).
JPEGS = {
    "image1": {"size": (400, 387), "quality": 88, "subsampling": 2},
    # The banner's thin red-on-red lettering keeps full colour resolution.
    "image2": {"size": (900, 75), "quality": 90, "subsampling": 0},
}


def render_svg(name, width=None, height=None):
    """Renders art/NAME with rsvg-convert and returns an RGBA image."""
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "out.png")
        command = ["rsvg-convert", "--format", "png", "--output", png]
        if width:
            command += ["--width", str(width), "--height", str(height)]
        subprocess.run(command + [os.path.join(ART, name)], check=True)
        with Image.open(png) as image:
            return image.convert("RGBA")


def on_button_face(image):
    face = Image.new("RGBA", image.size, bmpfile.rgb(BUTTON_FACE) + (255,))
    return Image.alpha_composite(face, image).convert("RGB")


def save_rgb_as_bmp24(image, path):
    width, height = image.size
    px = image.load()
    rows = [[px[x, y] for x in range(width)] for y in range(height)]
    bmpfile.write_bmp24(path, width, height, rows)


def save_png(image, path):
    # Pillow writes no time stamp, so the same drawing gives the same bytes.
    image.save(path, "PNG", optimize=True)


def make_title_bar(out):
    rows = [[bmpfile.rgb(colour)] for colour in TITLE_BAR]
    bmpfile.write_bmp24(os.path.join(out, "titlebar.bmp"), 1, len(rows), rows)


def frame_button(black):
    width, height = FRAME_BUTTON_SIZE
    greys = FRAME_BUTTON_GREYS + FRAME_BUTTON_GREYS[-2::-1]
    return [[(0, 0, 0) if (x, y) in black else bmpfile.rgb(greys[y]) for x in range(width)]
            for y in range(height)]


def make_frame_buttons(out):
    width, height = FRAME_BUTTON_SIZE
    bar = {(x, y) for y in MINIMISE_BAR_ROWS for x in MINIMISE_BAR_COLUMNS}
    bmpfile.write_bmp24(os.path.join(out, "minimize.bmp"), width, height, frame_button(bar))
    cross = set()
    for y, start in CLOSE_STROKE_START.items():
        for x in (start, start + 1):
            cross.add((x, y))
            cross.add((width - 1 - x, y))
    bmpfile.write_bmp24(os.path.join(out, "close.bmp"), width, height, frame_button(cross))


def make_button_pictures(out):
    for name in BUTTON_PICTURES:
        picture = render_svg(name + ".svg", 48, 48)
        save_png(picture, os.path.join(out, name + ".png"))
        save_rgb_as_bmp24(on_button_face(picture), os.path.join(out, name + ".bmp"))


def make_icon(out):
    rendered = {size: render_svg(ICON_SOURCE.get(size, ICON_DEFAULT_SOURCE), size, size)
                for size in ICON_THEME_SIZES}
    for size, image in rendered.items():
        folder = os.path.join(out, "icons", "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        save_png(image, os.path.join(folder, "selvanor.png"))
    shutil.copyfile(os.path.join(ART, ICON_DEFAULT_SOURCE), os.path.join(out, "icons", "selvanor.svg"))
    icofile.write_ico(os.path.join(out, "selvanor.ico"),
                      [(kind, rendered[size]) for kind, size in ICO_ENTRIES])


def make_jpegs(out):
    for name, settings in JPEGS.items():
        drawing = render_svg(name + ".svg")
        flat = Image.new("RGB", drawing.size, (0, 0, 0))
        flat.paste(drawing, mask=drawing.getchannel("A"))
        picture = flat.resize(settings["size"], Image.LANCZOS)
        # Baseline (not progressive) with optimised Huffman tables: still SOF0.
        picture.save(os.path.join(out, name + ".jpg"), "JPEG",
                     quality=settings["quality"], subsampling=settings["subsampling"],
                     progressive=False, optimize=True, dpi=(96, 96))


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    make_title_bar(out)
    make_frame_buttons(out)
    make_button_pictures(out)
    make_icon(out)
    make_jpegs(out)


if __name__ == "__main__":
    main(sys.argv)
