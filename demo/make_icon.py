#!/usr/bin/env python3
"""Writes HostprobeDemo.ico: one 32 x 32 image in 16 colours with a
transparency mask, showing a computer monitor ("this computer").

Run it from this folder after changing the picture; the .ico it writes is
checked in, so building needs no Python."""
import struct
import sys

# The 16 standard colours, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, TEAL, SILVER, GRAY, AQUA, WHITE = 0, 4, 6, 7, 8, 14, 15
TRANSPARENT = None
SIZE = 32


def picture():
    """Rows top to bottom; each pixel a palette index or TRANSPARENT."""
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]

    def fill(left, top, right, bottom, colour):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                pixels[y][x] = colour

    def frame(left, top, right, bottom, colour):
        for x in range(left, right + 1):
            pixels[top][x] = pixels[bottom][x] = colour
        for y in range(top, bottom + 1):
            pixels[y][left] = pixels[y][right] = colour

    # The cabinet: silver with a black outline and a white top-left edge.
    fill(2, 2, 29, 23, SILVER)
    frame(2, 2, 29, 23, BLACK)
    for x in range(3, 29):
        pixels[3][x] = WHITE
    for y in range(3, 23):
        pixels[y][3] = WHITE
    # The screen: a gray sunken edge around a navy picture with a desktop.
    frame(5, 5, 26, 19, GRAY)
    fill(6, 6, 25, 18, NAVY)
    fill(6, 6, 25, 8, TEAL)            # a title bar
    fill(8, 11, 14, 15, AQUA)          # a window on the desktop
    frame(8, 11, 14, 15, WHITE)
    # The power light.
    pixels[21][26] = 10
    # The stand and the base.
    fill(13, 24, 18, 25, GRAY)
    frame(13, 24, 18, 25, BLACK)
    fill(7, 26, 24, 29, SILVER)
    frame(7, 26, 24, 29, BLACK)
    for x in range(8, 24):
        pixels[27][x] = WHITE
    return pixels


def icon_bytes(pixels):
    colour_rows = []
    mask_rows = []
    for row in reversed(pixels):  # a DIB stores the bottom row first
        colour = bytearray()
        for x in range(0, SIZE, 2):
            left = row[x] if row[x] is not None else 0
            right = row[x + 1] if row[x + 1] is not None else 0
            colour.append((left << 4) | right)
        colour_rows.append(bytes(colour))
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if row[x] is None else 0)
        mask_rows.append(struct.pack(">I", bits))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    colour_data = b"".join(colour_rows)
    mask_data = b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                         len(colour_data) + len(mask_data), 0, 0, 16, 0)
    image = header + palette + colour_data + mask_data
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else "HostprobeDemo.ico"
    with open(target, "wb") as out:
        out.write(icon_bytes(picture()))
