#!/usr/bin/env python3
"""Draws stand-in picker icons for the Warehouse and Museum disguises and the park tree into
content/sprites/props/.

    tools/sprites/make_theme_prop_icons.py [OUTPUT_DIR]

Like make_prop_icons.py: flat silhouettes in the props' colours (128 x 128, transparent
background, a Sprite data file beside each) until the icons are rendered from the prop models.
y grows downwards in these drawings.
"""
import os
import sys

from make_prop_icons import SIZE, box, circle, shade_of
from make_sprites import render, write_png


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def tree():
    leaf, light, bark = (0.24, 0.58, 0.24, 1), (0.34, 0.7, 0.3, 1), (0.45, 0.29, 0.16, 1)
    return shade_of([
        (lambda x, y: circle(x, y, 74, 34, 18), light),
        (lambda x, y: circle(x, y, 64, 46, 34) or circle(x, y, 42, 56, 22) or circle(x, y, 88, 58, 22), leaf),
        (lambda x, y: box(x, y, 56, 70, 72, 114, 3), bark),
    ])


def crate():
    plank, dark = (0.8, 0.6, 0.34, 1), (0.6, 0.42, 0.2, 1)
    return shade_of([
        (lambda x, y: box(x, y, 24, 24, 104, 104, 4) and (x < 34 or x > 94 or y < 34 or y > 94 or abs(x - y) < 7), dark),
        (lambda x, y: box(x, y, 24, 24, 104, 104, 4), plank),
    ])


def barrel():
    body, rim = (0.2, 0.42, 0.78, 1), (0.14, 0.3, 0.58, 1)
    return shade_of([
        (lambda x, y: box(x, y, 34, 18, 94, 112, 10) and (36 <= y <= 44 or 86 <= y <= 94), rim),
        (lambda x, y: box(x, y, 34, 18, 94, 112, 10), body),
    ])


def pallet_stack():
    wood, dark, load, band = (0.76, 0.6, 0.38, 1), (0.6, 0.44, 0.22, 1), (0.85, 0.82, 0.7, 1), (0.9, 0.55, 0.2, 1)
    return shade_of([
        (lambda x, y: box(x, y, 26, 50, 102, 56, 1), band),
        (lambda x, y: box(x, y, 26, 24, 102, 74, 4), load),
        (lambda x, y: box(x, y, 16, 76, 112, 82, 1) or box(x, y, 16, 92, 112, 98, 1) or box(x, y, 16, 108, 112, 114, 1), wood),
        (lambda x, y: box(x, y, 16, 76, 112, 114, 1) and (x < 26 or 58 < x < 70 or x > 102), dark),
    ])


def forklift():
    yellow, black, grey = (0.98, 0.76, 0.12, 1), (0.15, 0.15, 0.17, 1), (0.5, 0.5, 0.52, 1)
    return shade_of([
        (lambda x, y: circle(x, y, 40, 100, 12) or circle(x, y, 84, 100, 12), black),
        (lambda x, y: box(x, y, 92, 20, 100, 100, 1) or box(x, y, 96, 96, 122, 102, 1), black),
        (lambda x, y: box(x, y, 36, 20, 42, 60, 1) or box(x, y, 78, 20, 84, 60, 1), grey),
        (lambda x, y: box(x, y, 32, 16, 88, 22, 2) or box(x, y, 20, 60, 92, 96, 6), yellow),
    ])


def ladder():
    rail, rung = (0.78, 0.8, 0.84, 1), (0.95, 0.45, 0.15, 1)
    return shade_of([
        (lambda x, y: any(box(x, y, 42, r, 86, r + 6, 1) for r in (34, 58, 82, 104)), rung),
        (lambda x, y: box(x, y, 36, 14, 44, 116, 2) or box(x, y, 84, 14, 92, 116, 2), rail),
    ])


def potted_palm():
    leaf, dark, trunk, pot = (0.25, 0.7, 0.28, 1), (0.18, 0.56, 0.22, 1), (0.55, 0.4, 0.22, 1), (0.78, 0.4, 0.24, 1)
    return shade_of([
        (lambda x, y: box(x, y, 40, 86, 88, 116, 6), pot),
        (lambda x, y: ellipse(x, y, 40, 30, 28, 8) or ellipse(x, y, 88, 30, 28, 8), leaf),
        (lambda x, y: ellipse(x, y, 64, 22, 10, 16) or ellipse(x, y, 50, 40, 22, 6) or ellipse(x, y, 78, 40, 22, 6), dark),
        (lambda x, y: box(x, y, 60, 30, 68, 88, 2), trunk),
    ])


def snowman():
    snow, black, red, carrot = (0.96, 0.97, 1.0, 1), (0.15, 0.15, 0.17, 1), (0.85, 0.15, 0.2, 1), (1.0, 0.5, 0.1, 1)
    return shade_of([
        (lambda x, y: circle(x, y, 58, 36, 3) or circle(x, y, 70, 36, 3), black),
        (lambda x, y: box(x, y, 64, 40, 78, 44, 1), carrot),
        (lambda x, y: box(x, y, 50, 8, 78, 26, 2) or box(x, y, 44, 24, 84, 28, 1), black),
        (lambda x, y: box(x, y, 44, 52, 84, 58, 2), red),
        (lambda x, y: circle(x, y, 64, 38, 15) or circle(x, y, 64, 70, 20) or circle(x, y, 64, 100, 24), snow),
    ])


def statue():
    stone, plinth = (0.9, 0.89, 0.86, 1), (0.72, 0.7, 0.66, 1)
    return shade_of([
        (lambda x, y: box(x, y, 36, 86, 92, 116, 2), plinth),
        (lambda x, y: circle(x, y, 64, 22, 10) or box(x, y, 52, 32, 76, 60, 4) or box(x, y, 54, 58, 74, 86, 2)
         or box(x, y, 76, 14, 82, 44, 2) or box(x, y, 44, 34, 50, 58, 2), stone),
    ])


def vase():
    blue, gold, plinth = (0.2, 0.36, 0.75, 1), (0.9, 0.78, 0.35, 1), (0.32, 0.3, 0.34, 1)
    return shade_of([
        (lambda x, y: box(x, y, 50, 12, 78, 16, 1) or box(x, y, 40, 40, 88, 44, 1) or box(x, y, 38, 72, 90, 76, 1), gold),
        (lambda x, y: box(x, y, 54, 14, 74, 30, 2) or circle(x, y, 64, 46, 24), blue),
        (lambda x, y: box(x, y, 42, 76, 86, 116, 2), plinth),
    ])


def armour():
    steel, dark, plume = (0.72, 0.75, 0.8, 1), (0.52, 0.55, 0.6, 1), (0.85, 0.15, 0.2, 1)
    return shade_of([
        (lambda x, y: box(x, y, 60, 4, 68, 14, 2), plume),
        (lambda x, y: box(x, y, 56, 22, 72, 25, 1), (0.15, 0.15, 0.18, 1)),
        (lambda x, y: box(x, y, 52, 12, 76, 32, 6) or box(x, y, 48, 36, 80, 70, 4) or box(x, y, 50, 70, 62, 114, 3)
         or box(x, y, 66, 70, 78, 114, 3), steel),
        (lambda x, y: box(x, y, 36, 34, 92, 44, 5) or box(x, y, 38, 40, 46, 74, 3) or box(x, y, 82, 40, 90, 74, 3), dark),
    ])


def potted_plant():
    leaf, light, pot = (0.28, 0.62, 0.3, 1), (0.36, 0.72, 0.34, 1), (0.9, 0.88, 0.84, 1)
    return shade_of([
        (lambda x, y: circle(x, y, 48, 40, 6), (0.95, 0.5, 0.7, 1)),
        (lambda x, y: circle(x, y, 80, 54, 6), (0.95, 0.85, 0.3, 1)),
        (lambda x, y: circle(x, y, 70, 32, 18), light),
        (lambda x, y: circle(x, y, 64, 52, 28), leaf),
        (lambda x, y: box(x, y, 42, 74, 86, 114, 6), pot),
    ])


def display_case():
    wood, gold, glass, gem = (0.45, 0.28, 0.16, 1), (0.85, 0.7, 0.3, 1), (0.72, 0.88, 0.95, 1), (0.95, 0.8, 0.2, 1)
    return shade_of([
        (lambda x, y: circle(x, y, 64, 46, 9), gem),
        (lambda x, y: box(x, y, 26, 14, 102, 20, 1) or box(x, y, 24, 66, 104, 72, 1), gold),
        (lambda x, y: box(x, y, 30, 20, 98, 66, 2), glass),
        (lambda x, y: box(x, y, 30, 72, 98, 114, 3), wood),
    ])


ICONS = {
    "tree": tree, "crate": crate, "barrel": barrel, "pallet_stack": pallet_stack, "forklift": forklift,
    "ladder": ladder, "potted_palm": potted_palm, "snowman": snowman, "statue": statue, "vase": vase,
    "armour": armour, "potted_plant": potted_plant, "display_case": display_case,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "sprites", "props")
    os.makedirs(out, exist_ok=True)
    for name, make in ICONS.items():
        png = os.path.join(out, name + ".png")
        write_png(png, SIZE, SIZE, render(SIZE, SIZE, make()))
        with open(os.path.join(out, name + ".sprite.json"), "w") as f:
            f.write('// Picker icon (stand-in silhouette) of the %s disguise.\n' % name.replace("_", " "))
            f.write('{"kind": "Sprite", "fields": {"texture": "sprites/props/%s.png"}}\n' % name)
        print("wrote", os.path.normpath(png))


if __name__ == "__main__":
    main()
