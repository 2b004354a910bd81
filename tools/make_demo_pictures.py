#!/usr/bin/env python3
"""Draws the demonstration program's own pictures and writes them into resources/:
the About box picture (a 32 x 32 4-bit bitmap stored inside TAboutBox.dfm as Picture.Data)
and the application icon MAINICON.ico (the same picture).

Run again after changing the drawing: tools/make_demo_pictures.py resources/
"""
import re
import struct
import sys
from pathlib import Path

# The standard 16-colour palette, as (R, G, B); the picture uses black, silver, gray and white.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
K, S, G, W = 0, 7, 8, 15
SIZE = 32


def draw_trackbar_tile():
    """A horizontal trackbar on a raised silver tile; rows from the top."""
    p = [[S] * SIZE for _ in range(SIZE)]

    def hline(y, x0, x1, c):
        for x in range(x0, x1 + 1):
            p[y][x] = c

    def vline(x, y0, y1, c):
        for y in range(y0, y1 + 1):
            p[y][x] = c

    # Raised tile: white top and left, black outer and gray inner bottom and right.
    hline(0, 0, SIZE - 2, W)
    vline(0, 0, SIZE - 2, W)
    hline(SIZE - 1, 0, SIZE - 1, K)
    vline(SIZE - 1, 0, SIZE - 1, K)
    hline(SIZE - 2, 1, SIZE - 2, G)
    vline(SIZE - 2, 1, SIZE - 2, G)
    # Lowered white track across the middle: gray and black above and left, white fill.
    for y in range(13, 19):
        hline(y, 4, 27, W)
    hline(13, 4, 26, G)
    vline(4, 13, 17, G)
    hline(14, 5, 25, K)
    vline(5, 14, 16, K)
    # Ten tick dots above and below the track.
    for i in range(10):
        x = 5 + (i * 22) // 9
        p[8][x] = K
        p[23][x] = K
    # Raised silver thumb near the left end.
    for y in range(10, 22):
        hline(y, 7, 11, S)
    hline(10, 7, 10, W)
    vline(7, 10, 20, W)
    hline(21, 7, 11, K)
    vline(11, 10, 21, K)
    hline(20, 8, 10, G)
    vline(10, 11, 20, G)
    return p


def dib_rows(p):
    """4-bit rows, bottom row first, each padded to 4 bytes."""
    out = bytearray()
    for row in reversed(p):
        for x in range(0, SIZE, 2):
            out.append(row[x] << 4 | row[x + 1])
    return bytes(out)


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)


def bmp_file(p):
    pixels = dib_rows(p)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    offset = 14 + len(info) + 64
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette_bytes() + pixels


def ico_file(p):
    xor = dib_rows(p)
    and_mask = bytes(4 * SIZE)  # every pixel opaque
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(xor) + len(and_mask),
                       0, 0, 16, 0)
    image = info + palette_bytes() + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def hex_block(data, indent):
    lines = [data[i:i + 32].hex().upper() for i in range(0, len(data), 32)]
    return "\n".join(indent + line for line in lines)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources")
    picture = draw_trackbar_tile()
    bmp = bmp_file(picture)
    assert len(bmp) == 630, len(bmp)
    (out / "MAINICON.ico").write_bytes(ico_file(picture))
    dfm = out / "TAboutBox.dfm"
    text = dfm.read_text()
    block = "Picture.Data = {\n" + hex_block(bmp, "        ") + "}"
    text, count = re.subn(r"Picture\.Data = \{[^}]*\}", lambda _: block, text)
    if count != 1:
        sys.exit("TAboutBox.dfm: no Picture.Data block to fill")
    dfm.write_text(text)


if __name__ == "__main__":
    main()
