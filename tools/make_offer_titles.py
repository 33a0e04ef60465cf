#!/usr/bin/env python3
"""Writes the art of the loop and one-time offers that changes with the player's spending tier, as
PNG under resources/sprites/offers/ (sprites without a manifest entry, read at their pixel size):

  loop_title_<segment>.png      the loop-offer pop-up's title
  onetime_title_<segment>.png   the one-time-offer pop-up's title
  loop_row_title_<segment>.png  the shop's loop-offer row's title
  loop_row_bg_<segment>.png     the shop's loop-offer row's board

for the tier segments 2 to 5 (the offer tables' keys). A higher tier looks richer: its colour, its
name and the number of stars under its pop-up title. Drawn in the style of make_sprites.py and turned into PNG
with rsvg-convert (scripts/install-deps --tools). Run by hand; the output is committed.
"""

import os

from make_sprites import CORAL, CREAM, INK, LAVENDER, SUN, TEAL, WHITE, rounded, shade, star_points
from pngart import label, render, ribbon, sparkles
from wordsource import RESOURCE_DIR

OUT_DIR = os.path.join(RESOURCE_DIR, "sprites", "offers")

# segment: (colour, loop-offer name, one-time-offer name)
TIERS = {
    2: (TEAL, "Special Offer", "One-Time Deal"),
    3: (CORAL, "Super Offer", "Super Deal"),
    4: (LAVENDER, "Mega Offer", "Mega Deal"),
    5: (SUN, "Royal Offer", "Royal Deal"),
}


def stars(count, cx, cy, r, gap):
    x0 = cx - (count - 1) * gap / 2
    return "".join(f'<polygon points="{star_points(x0 + i * gap, cy, r, r * 0.45)}" fill="{SUN}" '
                   f'stroke="{shade(SUN, 0.6)}" stroke-width="3"/>' for i in range(count))


def loop_title(segment, colour, name):
    w, h = 640, 150
    return (ribbon(w, h - 10, colour, shade(colour, 0.6)) + label(name, w, h - 24, 64, WHITE, shade(colour, 0.5)) +
            stars(segment - 1, w / 2, h - 16, 14, 34))


def onetime_title(segment, colour, name):
    w, h = 640, 150
    burst = f'<polygon points="{star_points(82, 75, 70, 52, 12)}" fill="{SUN}" stroke="{shade(SUN, 0.6)}" stroke-width="5"/>'
    return (rounded(60, 22, w - 70, h - 44, (h - 44) / 2, colour, shade(colour, 0.6), 6) +
            rounded(80, 30, w - 110, 26, 13, WHITE, extra=' fill-opacity="0.2"') + burst +
            label("1x", 164, 150, 46, WHITE, shade(SUN, 0.45)) +
            label(name, w - 160, h, 60, WHITE, shade(colour, 0.5), x=160 + (w - 160) / 2 - 20))


def row_title(segment, colour, name):
    w, h = 460, 96
    return (rounded(3, 3, w - 6, h - 6, (h - 6) / 2, colour, shade(colour, 0.6), 5) +
            label(name, w - 40, h, 48, WHITE, shade(colour, 0.5), x=w / 2))


def row_bg(segment, colour):
    w, h = 960, 360
    return (rounded(4, 10, w - 8, h - 14, 48, INK, extra=' fill-opacity="0.14"') +
            rounded(4, 4, w - 8, h - 14, 48, colour, shade(colour, 0.7), 8) +
            rounded(24, 24, w - 48, h - 54, 34, shade(colour, 1.82)) +
            sparkles(w, h, WHITE, 4 + 3 * segment, segment))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for segment, (colour, loop_name, onetime_name) in TIERS.items():
        render(loop_title(segment, colour, loop_name), 640, 150,
               os.path.join(OUT_DIR, f"loop_title_{segment}.png"))
        render(onetime_title(segment, colour, onetime_name), 640, 150,
               os.path.join(OUT_DIR, f"onetime_title_{segment}.png"))
        render(row_title(segment, colour, loop_name), 460, 96,
               os.path.join(OUT_DIR, f"loop_row_title_{segment}.png"))
        render(row_bg(segment, colour), 960, 360, os.path.join(OUT_DIR, f"loop_row_bg_{segment}.png"))
    print(f"{OUT_DIR}: the art of {len(TIERS)} tier segments")


if __name__ == "__main__":
    main()
