#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A taskbar stand-in and a screenshot taker for the X sessions, through libX11 alone.

  xdock.py dock EDGE SIZE      maps a dark dock window along EDGE (bottom, top, left, right) that
                               reserves SIZE pixels with _NET_WM_STRUT_PARTIAL, as a taskbar
                               does, and keeps it until killed
  xdock.py shot FILE.png       saves the whole screen as a PNG
"""
import ctypes
import ctypes.util
import struct
import sys
import time
import zlib

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
x11.XRootWindow.restype = ctypes.c_ulong
x11.XRootWindow.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
    [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]

XA_ATOM, XA_CARDINAL, PROP_MODE_REPLACE, Z_PIXMAP, ALL_PLANES = 4, 6, 0, 2, 0xFFFFFFFF


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the data pointer and the line length.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def open_display():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xdock.py: cannot open the display")
    screen = x11.XDefaultScreen(display)
    return display, screen


def dock(edge, size):
    display, screen = open_display()
    width, height = x11.XDisplayWidth(display, screen), x11.XDisplayHeight(display, screen)
    root = x11.XRootWindow(display, screen)
    # left, right, top, bottom, then the start and end of each edge's strip.
    strut = [0] * 12
    if edge == "bottom":
        box = (0, height - size, width, size)
        strut[3], strut[10], strut[11] = size, 0, width - 1
    elif edge == "top":
        box = (0, 0, width, size)
        strut[2], strut[8], strut[9] = size, 0, width - 1
    elif edge == "left":
        box = (0, 0, size, height)
        strut[0], strut[4], strut[5] = size, 0, height - 1
    else:
        box = (width - size, 0, size, height)
        strut[1], strut[6], strut[7] = size, 0, height - 1
    window = x11.XCreateSimpleWindow(display, root, box[0], box[1], box[2], box[3], 0, 0,
                                     0x202830)
    atom = lambda name: x11.XInternAtom(display, name.encode(), 0)
    dock_type = (ctypes.c_ulong * 1)(atom("_NET_WM_WINDOW_TYPE_DOCK"))
    x11.XChangeProperty(display, window, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                        PROP_MODE_REPLACE, dock_type, 1)
    values = (ctypes.c_ulong * 12)(*strut)
    x11.XChangeProperty(display, window, atom("_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32,
                        PROP_MODE_REPLACE, values, 12)
    x11.XChangeProperty(display, window, atom("_NET_WM_STRUT"), XA_CARDINAL, 32,
                        PROP_MODE_REPLACE, values, 4)
    x11.XMapWindow(display, window)
    x11.XSync(display, 0)
    # The window manager places a new window where it likes; asked again, it puts the dock
    # on its edge.
    time.sleep(0.2)
    x11.XMoveWindow(display, window, box[0], box[1])
    x11.XSync(display, 0)
    print("mapped", flush=True)
    while True:
        time.sleep(3600)


def shot(path):
    display, screen = open_display()
    width, height = x11.XDisplayWidth(display, screen), x11.XDisplayHeight(display, screen)
    image = ctypes.cast(x11.XGetImage(display, x11.XRootWindow(display, screen), 0, 0, width,
                                      height, ALL_PLANES, Z_PIXMAP), ctypes.POINTER(XImage))
    if not image or image.contents.bits_per_pixel != 32:
        sys.exit("xdock.py: cannot read the screen")
    stride = image.contents.bytes_per_line
    raw = ctypes.string_at(image.contents.data, stride * height)
    rows = bytearray()
    for y in range(height):
        line = raw[y * stride:y * stride + width * 4]
        rows.append(0)
        # BGRX in memory on a little-endian server.
        pixels = bytearray(width * 3)
        pixels[0::3], pixels[1::3], pixels[2::3] = line[2::4], line[1::4], line[0::4]
        rows += pixels

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + \
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height,
                                                                    8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "dock":
        dock(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) == 3 and sys.argv[1] == "shot":
        shot(sys.argv[2])
    else:
        sys.exit(__doc__)
