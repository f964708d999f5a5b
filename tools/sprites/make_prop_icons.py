#!/usr/bin/env python3
"""Draws stand-in picker icons into content/sprites/props/ for the Park disguises
that have no prop model yet (bench, lamp post, stump, fridge).

    tools/sprites/make_prop_icons.py [OUTPUT_DIR]

Flat, hand-placed silhouettes in the props' colours. Every prop with a model
gets its icon rendered from it by tools/render-icons instead: once a prop's
template is under content/props/, run that and delete its drawing here. Each
icon is a 128 x 128 PNG with a transparent background and a Sprite data file
beside it.
"""
import os
import sys

from make_sprites import in_rounded_rect, render, write_png

SIZE = 128
CLEAR = (0, 0, 0, 0)


def box(x, y, x0, y0, x1, y1, radius=4):
    return in_rounded_rect(x, y, x0, y0, x1, y1, radius)


def shade_of(layers):
    """layers: (test(x, y), colour) from the top down; the first that holds paints."""

    def shade(x, y):
        for test, colour in layers:
            if test(x, y):
                return colour
        return CLEAR

    return shade


def stump():
    bark, ring, core = (0.45, 0.29, 0.15, 1), (0.86, 0.7, 0.47, 1), (0.72, 0.55, 0.33, 1)
    return shade_of([
        (lambda x, y: ((x - 64) / 20) ** 2 + ((y - 46) / 7) ** 2 <= 1, core),
        (lambda x, y: ((x - 64) / 36) ** 2 + ((y - 46) / 13) ** 2 <= 1, ring),
        (lambda x, y: box(x, y, 28, 46, 100, 104, 6) or ((x - 64) / 36) ** 2 + ((y - 104) / 12) ** 2 <= 1, bark),
    ])


def bench():
    wood, iron = (0.74, 0.46, 0.22, 1), (0.22, 0.24, 0.27, 1)
    return shade_of([
        (lambda x, y: box(x, y, 14, 36, 114, 50) or box(x, y, 14, 56, 114, 70) or box(x, y, 10, 76, 118, 88), wood),
        (lambda x, y: box(x, y, 22, 40, 30, 110, 2) or box(x, y, 98, 40, 106, 110, 2), iron),
    ])


def lamp_post():
    post, glass = (0.2, 0.22, 0.26, 1), (1.0, 0.9, 0.5, 1)
    return shade_of([
        (lambda x, y: box(x, y, 52, 20, 76, 44, 5), glass),
        (lambda x, y: box(x, y, 46, 12, 82, 20, 3) or box(x, y, 60, 44, 68, 108, 2) or box(x, y, 48, 104, 80, 114, 3), post),
    ])


def fridge():
    body, edge, handle = (0.9, 0.93, 0.96, 1), (0.62, 0.68, 0.74, 1), (0.45, 0.5, 0.56, 1)
    return shade_of([
        (lambda x, y: box(x, y, 80, 26, 86, 44, 2) or box(x, y, 80, 60, 86, 92, 2), handle),
        (lambda x, y: 50 <= y <= 53 and 36 <= x <= 92, edge),
        (lambda x, y: box(x, y, 36, 12, 92, 114, 8), body),
        (lambda x, y: box(x, y, 33, 10, 95, 116, 10), edge),
    ])


ICONS = {"stump": stump, "bench": bench, "lamp_post": lamp_post, "fridge": fridge}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "sprites", "props")
    os.makedirs(out, exist_ok=True)
    for name, make in ICONS.items():
        pixels = render(SIZE, SIZE, make())
        png = os.path.join(out, name + ".png")
        write_png(png, SIZE, SIZE, pixels)
        with open(os.path.join(out, name + ".sprite.json"), "w") as f:
            f.write('// Picker icon (stand-in silhouette) of the %s disguise.\n' % name.replace("_", " "))
            f.write('{"kind": "Sprite", "fields": {"texture": "sprites/props/%s.png"}}\n' % name)
        print("wrote", os.path.normpath(png))


if __name__ == "__main__":
    main()
