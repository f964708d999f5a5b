#!/usr/bin/env python3
"""Draws the interface sprites into content/sprites/ as PNG files.

    tools/sprites/make_sprites.py [OUTPUT_DIR]

Pure Python (zlib and struct only), so it runs anywhere the game builds.
Shapes are anti-aliased by 4 x 4 supersampling. The button and the plate are
white and light grey so an Image's colour tints them; the coin carries its
own colours (draw it with a white Image colour).
"""
import math
import os
import struct
import sys
import zlib

SUPER = 4


def write_png(path, width, height, pixels):
    """pixels: rows top first, each a list of (r, g, b, a) floats 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend(max(0, min(255, int(round(c * 255)))) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) at a point in pixels, y down; averaged over subsamples.
    Colours are premultiplied while averaging so edges do not darken."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    r, g, b, a = shade(px + (sx + 0.5) / SUPER, py + (sy + 0.5) / SUPER)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SUPER * SUPER
            a = acc[3] / n
            row.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a) if a > 0 else (0, 0, 0, 0))
        rows.append(row)
    return rows


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def in_rounded_rect(x, y, x0, y0, x1, y1, radius):
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def in_star(x, y, cx, cy, outer, inner, points=5):
    """A star with one point up."""
    angle = math.atan2(x - cx, -(y - cy))  # 0 straight up, clockwise
    step = math.pi / points
    a = angle % (2 * step)
    # The boundary between an outer point (a = 0) and an inner corner (a = step), in polar form.
    p0 = (0.0, outer)
    p1 = (math.sin(step) * inner, math.cos(step) * inner)
    if a > step:
        a = 2 * step - a
    d = math.hypot(x - cx, y - cy)
    qx, qy = math.sin(a) * d, math.cos(a) * d
    # Inside when on the centre's side of the edge p0 -> p1.
    cross = (p1[0] - p0[0]) * (qy - p0[1]) - (p1[1] - p0[1]) * (qx - p0[0])
    return cross >= 0


def coin(size=128):
    c = size / 2.0
    edge, rim, groove = 0.47 * size, 0.41 * size, 0.36 * size
    dark, deep = (0.62, 0.36, 0.03, 1), (0.74, 0.47, 0.05, 1)
    light, mid = (1.0, 0.9, 0.42, 1), (0.93, 0.64, 0.1, 1)

    def shade(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        if r > edge:
            return (0, 0, 0, 0)
        # Light from the top left: +1 there, -1 at the bottom right.
        lit = (-dx - dy) / (edge * 1.4142)
        if r > edge - 0.035 * size:
            return dark
        if r > rim:
            return mix(mid, light, 0.5 + 0.5 * lit)
        if r > groove:
            return deep
        face = mix(light, mid, 0.55 + 0.45 * lit)  # the face dips: lit from the other side
        if in_star(x, y, c, c + 0.02 * size, 0.23 * size, 0.1 * size):
            face = mix((0.98, 0.8, 0.25, 1), (0.82, 0.52, 0.06, 1), 0.5 + 0.5 * lit)
        # A soft gloss on the upper left.
        gloss = max(0.0, 1.0 - math.hypot(dx + 0.14 * size, dy + 0.16 * size) / (0.16 * size))
        return mix(face, (1, 1, 1, 1), 0.45 * gloss * gloss)

    return render(size, size, shade)


def button(size=96, radius=36, lip=10):
    """A rounded button face over a darker lip along its bottom edge."""

    def shade(x, y):
        if in_rounded_rect(x, y, 0, 0, size, size - lip, radius):
            t = y / (size - lip)
            return mix((1, 1, 1, 1), (0.86, 0.86, 0.86, 1), t)
        if in_rounded_rect(x, y, 0, lip, size, size, radius):
            return (0.6, 0.6, 0.6, 1)
        return (0, 0, 0, 0)

    return render(size, size, shade)


def plate(size=64, radius=28):
    def shade(x, y):
        return (1, 1, 1, 1) if in_rounded_rect(x, y, 0, 0, size, size, radius) else (0, 0, 0, 0)

    return render(size, size, shade)


def gear(size=128, teeth=8):
    """A white cog with a hole; an Image's colour tints it."""
    c = size / 2.0
    body, tip, hole = 0.34 * size, 0.47 * size, 0.14 * size
    half_tooth = math.pi / teeth * 0.5  # each tooth covers half of its sector

    def shade(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        if r < hole or r > tip:
            return (0, 0, 0, 0)
        if r <= body:
            return (1, 1, 1, 1)
        step = 2 * math.pi / teeth
        a = (math.atan2(dy, dx) + step / 2) % step - step / 2
        # Teeth narrow a little towards the tip.
        width = half_tooth * (1.0 - 0.35 * (r - body) / (tip - body))
        return (1, 1, 1, 1) if abs(a) <= width else (0, 0, 0, 0)

    return render(size, size, shade)


def check(size=96, thickness=0.13):
    """A white tick mark."""
    stroke = thickness * size
    a, b, e = (0.2 * size, 0.52 * size), (0.42 * size, 0.74 * size), (0.8 * size, 0.28 * size)

    def near(x, y, p, q):
        px, py = q[0] - p[0], q[1] - p[1]
        t = max(0.0, min(1.0, ((x - p[0]) * px + (y - p[1]) * py) / (px * px + py * py)))
        return math.hypot(x - p[0] - t * px, y - p[1] - t * py) <= stroke / 2

    def shade(x, y):
        return (1, 1, 1, 1) if near(x, y, a, b) or near(x, y, b, e) else (0, 0, 0, 0)

    return render(size, size, shade)


def disc(size=96):
    """A level icon of the level strip: a white disc with a grey rim, for tinting."""
    c = size / 2.0

    def shade(x, y):
        r = math.hypot(x - c, y - c)
        if r > 0.48 * size:
            return (0, 0, 0, 0)
        return (0.78, 0.78, 0.78, 1) if r > 0.41 * size else (1, 1, 1, 1)

    return render(size, size, shade)


def ring(size=128):
    """The level strip's current-level mark: a ring drawn around a level icon."""
    c = size / 2.0

    def shade(x, y):
        r = math.hypot(x - c, y - c)
        return (1, 1, 1, 1) if 0.39 * size <= r <= 0.48 * size else (0, 0, 0, 0)

    return render(size, size, shade)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, pixels in (("coin", coin()), ("button", button()), ("plate", plate()), ("gear", gear()),
                         ("check", check()), ("level_disc", disc()), ("level_ring", ring())):
        path = os.path.join(out, name + ".png")
        write_png(path, len(pixels[0]), len(pixels), pixels)
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
