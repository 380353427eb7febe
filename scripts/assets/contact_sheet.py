# SPDX-License-Identifier: GPL-3.0-or-later
"""Lays every picture of assets/ out on one sheet, on a light grey and on a
white background side by side, at the size the window shows it and enlarged,
for a person to look at. The icon's images are read back from selvanor.ico
through ImageMagick, so the sheet shows what another reader makes of the file.

Usage: /usr/bin/python3 contact_sheet.py ASSETS_DIR OUT.png
"""

import io
import os
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BACKGROUNDS = [(0xF0, 0xF0, 0xF0), (0xFF, 0xFF, 0xFF)]
MARGIN = 16


def ico_frames(path):
    """Each image of the icon file as ImageMagick decodes it, with its depth."""
    listing = subprocess.run(["identify", "-format", "%p %w %[bit-depth]\n", path],
                             check=True, capture_output=True, text=True).stdout.split()
    frames = []
    for index in range(0, len(listing), 3):
        png = subprocess.run(["convert", "%s[%s]" % (path, listing[index]), "png:-"],
                             check=True, capture_output=True).stdout
        frames.append(Image.open(io.BytesIO(png)).convert("RGBA"))
    return frames


def scaled(image, factor):
    return image.resize((image.width * factor, image.height * factor), Image.NEAREST)


def sheet(assets, background):
    font = ImageFont.truetype(FONT, 12)
    rows = []

    def row(title, images):
        rows.append((title, images))

    def load(name):
        return Image.open(os.path.join(assets, name)).convert("RGBA")

    # The main window's title bar as the window puts it together: the bar
    # stretched, the two buttons at their places near the right end.
    bar = load("titlebar.bmp").resize((798, 21), Image.NEAREST)
    bar.paste(load("minimize.bmp"), (759, 2))
    bar.paste(load("close.bmp"), (777, 2))
    ImageDraw.Draw(bar).text((4, 3), "Selvanor v2.0  -  Encriptación de Texto Seguro", font=font,
                             fill=(255, 255, 255))
    footer = load("titlebar.bmp").resize((798, 18), Image.NEAREST)
    row("titlebar.bmp stretched to 798x21 with minimize.bmp and close.bmp on it", [bar])
    row("titlebar.bmp stretched to 798x18 (the footer)", [footer])
    row("titlebar.bmp, minimize.bmp, close.bmp at 10x",
        [scaled(load("titlebar.bmp"), 10), scaled(load("minimize.bmp"), 10),
         scaled(load("close.bmp"), 10)])

    names = ["encriptar", "desencriptar", "abrir", "guardar", "informacion"]
    row("button pictures: 24-bit BMP at 1x, PNG with alpha at 1x",
        [load(n + ".bmp") for n in names] + [load(n + ".png") for n in names])
    row("button pictures (BMP) at 3x", [scaled(load(n + ".bmp"), 3) for n in names])

    theme = [load("icons/hicolor/%dx%d/apps/selvanor.png" % (s, s)) for s in (16, 24, 32, 48, 64, 128, 256)]
    row("hicolor icons 16 to 256", theme)
    frames = ico_frames(os.path.join(assets, "selvanor.ico"))
    row("selvanor.ico, its ten images as ImageMagick reads them", frames)
    row("the 256-colour images (48, 32, 16) and the 32-bit 48, 32, 24, 16 at 4x",
        [scaled(f, 4) for f in frames[:3]] + [scaled(f, 4) for f in frames[6:]])

    image1 = load("image1.jpg")
    image2 = load("image2.jpg")
    row("image1.jpg at 400x387, and as the window shows it (161x145)",
        [image1, image1.resize((161, 145), Image.BILINEAR)])
    row("image2.jpg at 900x75", [image2])
    row("image2.jpg as the about window shows it (462x55)", [image2.resize((462, 55), Image.BILINEAR)])

    gap = 12
    width = MARGIN * 2 + max(sum(i.width for i in images) + gap * (len(images) - 1)
                             for _, images in rows)
    height = MARGIN + sum(20 + max(i.height for i in images) + MARGIN for _, images in rows)
    out = Image.new("RGBA", (width, height), background + (255,))
    draw = ImageDraw.Draw(out)
    y = MARGIN
    for title, images in rows:
        draw.text((MARGIN, y), title, font=font, fill=(40, 40, 40))
        y += 20
        x = MARGIN
        for image in images:
            out.alpha_composite(image, (x, y))
            x += image.width + gap
        y += max(i.height for i in images) + MARGIN
    return out


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    sheets = [sheet(argv[1], background) for background in BACKGROUNDS]
    out = Image.new("RGB", (sum(s.width for s in sheets), max(s.height for s in sheets)), (128, 128, 128))
    x = 0
    for s in sheets:
        out.paste(s, (x, 0))
        x += s.width
    out.save(argv[2])


if __name__ == "__main__":
    main(sys.argv)
