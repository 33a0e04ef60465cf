#!/usr/bin/env python3
"""Writes the base sprites as SVG under resources/sprites/ and their manifest:

  resources/sprites/manifest.json
    {"palette": {name: "#rrggbb"},
     "sprites": {name: {"file": "name.svg", "width": w, "height": h,
                        "border": [left, bottom, right, top]}}}

"border" gives the nine-slice borders in pixels of sprites meant to stretch (all zero otherwise).
Every sprite uses the one palette below and the same soft, rounded style: thick rounded strokes in
the ink colour, flat fills, a slightly darker lower edge on buttons and tiles.

With --sheet PATH it also renders a contact sheet of every sprite to a PNG (needs rsvg-convert).
Run by hand; the SVG files and the manifest are committed.
"""

import argparse
import base64
import json
import math
import os
import subprocess
import tempfile

from wordsource import RESOURCE_DIR

OUT_DIR = os.path.join(RESOURCE_DIR, "sprites")

PALETTE = {
    "ink": "#2E3A59",      # text, outlines
    "cream": "#FFF7EC",    # panels, backgrounds
    "teal": "#3FB8AF",     # primary buttons, selection, found words
    "coral": "#FF8A6B",    # accents, warnings, badges
    "sun": "#FFC94D",      # coins, stars, rewards
    "lavender": "#9C8CE0", # secondary buttons, daily challenge
}
INK, CREAM, TEAL, CORAL, SUN, LAVENDER = (PALETTE[k] for k in
                                          ("ink", "cream", "teal", "coral", "sun", "lavender"))
WHITE = "#FFFFFF"


def shade(hex_colour, factor):
    """The colour darkened (factor < 1) or lightened towards white (factor > 1)."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor < 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        t = factor - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


SPRITES = {}


def sprite(name, width, height, border=(0, 0, 0, 0), defs=""):
    """Registers a sprite. A sliced sprite's borders must hold its rounded corners and highlights
    whole: the rows between the top and bottom borders, and the columns between the left and right
    ones, are stretched and must all look alike."""
    def register(draw):
        SPRITES[name] = (width, height, list(border), draw, defs)
        return draw
    return register


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{defs}{body}</svg>\n')


def rounded(x, y, w, h, r, fill, stroke=None, stroke_width=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{stroke_width}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{s}{extra}/>'


def raised(w, h, r, colour, edge=8):
    """A rounded body over a darker lower edge: the look of every button and tile."""
    return (rounded(0, 0, w, h, r, shade(colour, 0.78)) +
            rounded(0, 0, w, h - edge, r, colour) +
            rounded(r * 0.6, 6, w - r * 1.2, (h - edge) * 0.28, r * 0.5, WHITE,
                    extra=' fill-opacity="0.22"'))


def stroke_path(d, colour=INK, width=10, fill="none"):
    return (f'<path d="{d}" fill="{fill}" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def star_points(cx, cy, outer, inner, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / points)
        pts.append(f"{cx + radius * math.cos(a):.1f},{cy + radius * math.sin(a):.1f}")
    return " ".join(pts)


# Panels, buttons, circles, tiles and fills ------------------------------------------------------

@sprite("panel", 128, 128, (40, 44, 40, 40))
def _():
    return (rounded(2, 6, 124, 120, 36, INK, extra=' fill-opacity="0.12"') +
            rounded(2, 2, 124, 118, 36, CREAM, shade(INK, 1.75), 4))


@sprite("panel_inset", 96, 96, (28, 28, 28, 28))
def _():
    return rounded(2, 2, 92, 92, 26, shade(CREAM, 0.95), shade(CREAM, 0.86), 4)


@sprite("panel_header", 128, 96, (40, 36, 40, 40))
def _():
    return rounded(0, 0, 128, 96, 36, TEAL) + rounded(0, 0, 128, 40, 36, WHITE,
                                                        extra=' fill-opacity="0.18"')


for _name, _colour in (("button_primary", TEAL), ("button_secondary", LAVENDER),
                       ("button_accent", CORAL), ("button_gold", SUN),
                       ("button_disabled", "#B9BFCC")):
    sprite(_name, 240, 128, (62, 68, 62, 56))(lambda c=_colour: raised(240, 128, 56, c, edge=12))


@sprite("button_round", 128, 128)
def _():
    return (f'<circle cx="64" cy="68" r="60" fill="{shade(TEAL, 0.78)}"/>'
            f'<circle cx="64" cy="62" r="60" fill="{TEAL}"/>'
            f'<ellipse cx="64" cy="30" rx="36" ry="14" fill="{WHITE}" fill-opacity="0.22"/>')


@sprite("circle", 128, 128)
def _():
    return f'<circle cx="64" cy="64" r="62" fill="{WHITE}"/>'


@sprite("circle_outline", 128, 128)
def _():
    return f'<circle cx="64" cy="64" r="57" fill="none" stroke="{WHITE}" stroke-width="10"/>'


@sprite("wheel_background", 512, 512)
def _():
    return (f'<circle cx="256" cy="256" r="250" fill="{WHITE}" fill-opacity="0.55"/>'
            f'<circle cx="256" cy="256" r="244" fill="none" stroke="{WHITE}" stroke-width="8"/>')


@sprite("letter_block", 160, 160)
def _():
    return (f'<circle cx="80" cy="86" r="72" fill="{INK}" fill-opacity="0.16"/>'
            f'<circle cx="80" cy="78" r="72" fill="{WHITE}"/>'
            f'<circle cx="80" cy="78" r="66" fill="none" stroke="{shade(CREAM, 0.9)}" stroke-width="6"/>')


@sprite("letter_block_selected", 160, 160)
def _():
    return (f'<circle cx="80" cy="86" r="72" fill="{shade(TEAL, 0.7)}"/>'
            f'<circle cx="80" cy="78" r="72" fill="{TEAL}"/>'
            f'<ellipse cx="80" cy="38" rx="40" ry="16" fill="{WHITE}" fill-opacity="0.25"/>')


@sprite("board_tile", 96, 96)
def _():
    return (rounded(0, 0, 96, 96, 22, shade(CREAM, 0.82)) +
            rounded(0, 0, 96, 90, 22, WHITE) +
            rounded(6, 6, 84, 78, 17, "none", shade(CREAM, 0.9), 4))


@sprite("board_tile_filled", 96, 96)
def _():
    return raised(96, 96, 22, TEAL, edge=6)


# The board behind the answer rows: a faint plate on the dark background.
@sprite("board_panel", 128, 128, (44, 44, 44, 44))
def _():
    return rounded(3, 3, 122, 122, 40, WHITE, WHITE, 3, extra=' fill-opacity="0.07" stroke-opacity="0.16"')


# A letter slot of the board before its word is found: a soft, see-through tile on the dark board.
@sprite("board_slot", 96, 96)
def _():
    return (rounded(2, 4, 92, 90, 22, INK, extra=' fill-opacity="0.22"') +
            rounded(2, 2, 92, 88, 22, WHITE, WHITE, 4, extra=' fill-opacity="0.16" stroke-opacity="0.34"'))


# A letter a booster revealed: a pale lavender tile under the grey letter.
@sprite("board_tile_hint", 96, 96)
def _():
    return raised(96, 96, 22, shade(LAVENDER, 1.55), edge=6)


# The booster reminder's light: a soft white band, brightest along its middle.
STRIPE_DEFS = ('<defs><linearGradient id="stripe" x1="0%" y1="0%" x2="100%" y2="0%">'
               '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/>'
               '<stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0.85"/>'
               '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient></defs>')


@sprite("glow_stripe", 64, 256, defs=STRIPE_DEFS)
def _():
    return '<rect width="64" height="256" fill="url(#stripe)"/>'


# A fully rounded white plate that stretches sideways: labels, the typed word, the word balloon.
@sprite("pill", 128, 96, (48, 0, 48, 0))
def _():
    return (rounded(0, 6, 128, 90, 45, INK, extra=' fill-opacity="0.18"') +
            rounded(0, 0, 128, 90, 45, WHITE))


# The default weekly-event token on a board letter (an event's own icon replaces it).
@sprite("token", 64, 64)
def _():
    return (f'<path d="M32 4 L58 24 L48 58 L16 58 L6 24 Z" fill="{shade(CORAL, 0.8)}"/>'
            f'<path d="M32 2 L58 22 L48 54 L16 54 L6 22 Z" fill="{CORAL}" stroke="{WHITE}" stroke-width="4" '
            'stroke-linejoin="round"/>'
            f'<path d="M32 10 L48 22 L32 26 L16 22 Z" fill="{WHITE}" fill-opacity="0.35"/>')


@sprite("swipe_line", 64, 28, (14, 0, 14, 0))
def _():
    return rounded(0, 0, 64, 28, 14, WHITE)


@sprite("progress_track", 96, 40, (20, 0, 20, 0))
def _():
    return rounded(0, 0, 96, 40, 20, shade(INK, 1.6))


@sprite("progress_fill", 96, 40, (20, 0, 20, 0))
def _():
    return rounded(0, 0, 96, 40, 20, SUN) + rounded(8, 6, 80, 10, 5, WHITE, extra=' fill-opacity="0.35"')


@sprite("badge", 48, 48)
def _():
    return f'<circle cx="24" cy="24" r="21" fill="{CORAL}" stroke="{WHITE}" stroke-width="5"/>'


@sprite("white_square", 8, 8, (2, 2, 2, 2))
def _():
    return f'<rect width="8" height="8" fill="{WHITE}"/>'


GLOW_DEFS = ('<defs><radialGradient id="glow" cx="50%" cy="50%" r="50%">'
             '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/>'
             '<stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0.35"/>'
             '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>')


@sprite("soft_glow", 256, 256, defs=GLOW_DEFS)
def _():
    return f'<circle cx="128" cy="128" r="128" fill="url(#glow)"/>'


# The tutorial spotlight: a dark veil with a clear hole of radius 74 in its middle, ringed in cream,
# fading out towards the edges. The veil is a deeper ink than the palette's, so text stays legible.
VEIL = "#141A2E"
GAP_HOLE_DEFS = ('<defs><radialGradient id="dim" cx="512" cy="512" r="512" gradientUnits="userSpaceOnUse">' +
                 "".join(f'<stop offset="{offset}" stop-color="{VEIL}" stop-opacity="{opacity}"/>'
                         for offset, opacity in (("0", "0"), ("0.135", "0"), ("0.15", "1"), ("0.6", "1"),
                                                 ("1", "0"))) +
                 '</radialGradient></defs>')


@sprite("gap_hole", 1024, 1024, defs=GAP_HOLE_DEFS)
def _():
    return ('<rect width="1024" height="1024" fill="url(#dim)"/>'
            f'<circle cx="512" cy="512" r="74" fill="none" stroke="{CREAM}" stroke-opacity="0.9" '
            'stroke-width="5"/>')


# Icons, 128 x 128 ---------------------------------------------------------------------------------

@sprite("icon_coin", 128, 128)
def _():
    return (f'<circle cx="64" cy="68" r="54" fill="{shade(SUN, 0.75)}"/>'
            f'<circle cx="64" cy="62" r="54" fill="{SUN}"/>'
            f'<circle cx="64" cy="62" r="38" fill="none" stroke="{shade(SUN, 0.8)}" stroke-width="8"/>'
            f'<polygon points="{star_points(64, 63, 20, 9)}" fill="{shade(SUN, 0.8)}" '
            f'stroke="{shade(SUN, 0.8)}" stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="46" cy="34" rx="14" ry="7" fill="{WHITE}" fill-opacity="0.5" '
            f'transform="rotate(-30 46 34)"/>')


@sprite("icon_hint", 128, 128)
def _():
    return (f'<circle cx="64" cy="52" r="36" fill="{SUN}" stroke="{INK}" stroke-width="9"/>'
            + rounded(46, 86, 36, 12, 6, INK) + rounded(50, 102, 28, 12, 6, INK) +
            stroke_path("M56 84 V68 M72 84 V68 M56 68 a8 8 0 1 1 16 0", SHADE_SUN, 6) +
            f'<ellipse cx="50" cy="36" rx="9" ry="5" fill="{WHITE}" fill-opacity="0.6" '
            f'transform="rotate(-35 50 36)"/>')


SHADE_SUN = shade(SUN, 0.72)


@sprite("icon_pick", 128, 128)
def _():
    # A wand tapping with a sparkle: reveals the letter the player picks.
    return (stroke_path("M30 104 L78 56", INK, 16) + stroke_path("M30 104 L78 56", LAVENDER, 7) +
            f'<polygon points="{star_points(88, 42, 30, 12, 4, -90)}" fill="{SUN}" stroke="{INK}" '
            f'stroke-width="8" stroke-linejoin="round"/>'
            f'<circle cx="110" cy="86" r="7" fill="{SUN}"/><circle cx="40" cy="30" r="6" fill="{SUN}"/>')


@sprite("icon_mega_hint", 128, 128)
def _():
    rays = "".join(stroke_path(f"M{64 + 44 * math.cos(math.radians(a)):.1f} "
                               f"{52 + 44 * math.sin(math.radians(a)):.1f} "
                               f"L{64 + 58 * math.cos(math.radians(a)):.1f} "
                               f"{52 + 58 * math.sin(math.radians(a)):.1f}", CORAL, 8)
                   for a in (-150, -115, -90, -65, -30))
    return (rays + f'<circle cx="64" cy="58" r="30" fill="{CORAL}" stroke="{INK}" stroke-width="9"/>'
            + rounded(48, 88, 32, 11, 5, INK) + rounded(52, 103, 24, 11, 5, INK) +
            f'<polygon points="{star_points(64, 58, 14, 6)}" fill="{SUN}"/>')


@sprite("icon_no_ads", 128, 128)
def _():
    # A video banner crossed out: the purchase that removes the ads.
    return (rounded(20, 34, 88, 60, 12, CREAM, INK, 8) +
            f'<polygon points="56,48 56,80 82,64" fill="{TEAL}" stroke="{INK}" stroke-width="5" '
            f'stroke-linejoin="round"/>' +
            f'<circle cx="64" cy="64" r="52" fill="none" stroke="{CORAL}" stroke-width="11"/>' +
            stroke_path("M28 100 L100 28", CORAL, 11))


@sprite("icon_shuffle", 128, 128)
def _():
    return (stroke_path("M18 38 H38 C66 38 62 90 90 90 H104", INK, 11) +
            stroke_path("M18 90 H38 C66 90 62 38 90 38 H104", INK, 11) +
            stroke_path("M92 24 L108 38 L92 52", INK, 11) +
            stroke_path("M92 76 L108 90 L92 104", INK, 11))


@sprite("icon_settings", 128, 128)
def _():
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        r = 52 if (i % 4) in (0, 1) else 40
        pts.append(f"{64 + r * math.cos(a):.1f},{64 + r * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{LAVENDER}" stroke="{INK}" stroke-width="8" '
            f'stroke-linejoin="round"/>'
            f'<circle cx="64" cy="64" r="15" fill="{CREAM}" stroke="{INK}" stroke-width="8"/>')


@sprite("icon_star", 128, 128)
def _():
    return (f'<polygon points="{star_points(64, 70, 56, 26)}" fill="{SUN}" stroke="{INK}" '
            f'stroke-width="9" stroke-linejoin="round"/>'
            f'<ellipse cx="52" cy="50" rx="8" ry="5" fill="{WHITE}" fill-opacity="0.6"/>')


@sprite("icon_chest", 128, 128)
def _():
    return (rounded(14, 56, 100, 56, 12, CORAL, INK, 8) +
            stroke_path("M14 66 C14 30 114 30 114 66 Z", INK, 8, shade(CORAL, 1.2)) +
            stroke_path("M14 66 H114", INK, 8) +
            rounded(54, 56, 20, 26, 6, SUN, INK, 6) +
            stroke_path("M38 40 V108", INK, 6) + stroke_path("M90 40 V108", INK, 6))


@sprite("icon_calendar", 128, 128)
def _():
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{shade(INK, 1.5)}"/>'
                   for y in (72, 94) for x in (40, 64, 88))
    return (rounded(14, 22, 100, 92, 18, CREAM, INK, 8) +
            stroke_path("M14 50 H114", INK, 8) +
            f'<path d="M18 50 V40 a18 18 0 0 1 18 -18 H92 a18 18 0 0 1 18 18 V50 Z" fill="{LAVENDER}"/>'
            + rounded(14, 22, 100, 92, 18, "none", INK, 8) +
            stroke_path("M42 12 V32", INK, 10) + stroke_path("M86 12 V32", INK, 10) + dots +
            f'<circle cx="88" cy="94" r="10" fill="{CORAL}"/>')


@sprite("icon_trophy", 128, 128)
def _():
    return (stroke_path("M36 30 H18 C18 58 34 64 44 64", INK, 8) +
            stroke_path("M92 30 H110 C110 58 94 64 84 64", INK, 8) +
            stroke_path("M34 18 H94 V46 C94 66 80 78 64 78 C48 78 34 66 34 46 Z", INK, 8, SUN) +
            stroke_path("M64 78 V96", INK, 10) +
            rounded(38, 96, 52, 18, 7, LAVENDER, INK, 8) +
            f'<polygon points="{star_points(64, 46, 13, 6)}" fill="{WHITE}" fill-opacity="0.7"/>')


@sprite("icon_piggy_bank", 128, 128)
def _():
    pink = shade(CORAL, 1.35)
    return (rounded(30, 88, 14, 24, 6, pink, INK, 6) + rounded(82, 88, 14, 24, 6, pink, INK, 6) +
            f'<ellipse cx="62" cy="70" rx="46" ry="36" fill="{pink}" stroke="{INK}" stroke-width="8"/>'
            + stroke_path("M36 42 L32 22 L52 36", INK, 7, pink) +
            rounded(100, 60, 20, 22, 8, pink, INK, 6) +
            f'<circle cx="106" cy="71" r="2.5" fill="{INK}"/><circle cx="113" cy="71" r="2.5" fill="{INK}"/>'
            f'<circle cx="84" cy="58" r="5" fill="{INK}"/>' +
            rounded(50, 38, 26, 8, 4, INK) + stroke_path("M16 66 q-8 -4 -4 -12", INK, 6))


@sprite("icon_shop", 128, 128)
def _():
    return (stroke_path("M44 44 V34 a20 20 0 0 1 40 0 V44", INK, 9) +
            stroke_path("M22 44 H106 L98 112 H30 Z", INK, 9, TEAL) +
            f'<circle cx="46" cy="60" r="5" fill="{INK}"/><circle cx="82" cy="60" r="5" fill="{INK}"/>'
            + stroke_path("M48 82 q16 14 32 0", CREAM, 8))


@sprite("icon_close", 128, 128)
def _():
    return stroke_path("M36 36 L92 92 M92 36 L36 92", INK, 16)


@sprite("icon_back", 128, 128)
def _():
    return stroke_path("M76 24 L36 64 L76 104", INK, 16)


@sprite("icon_lock", 128, 128)
def _():
    return (stroke_path("M40 56 V42 a24 24 0 0 1 48 0 V56", INK, 10) +
            rounded(24, 54, 80, 62, 16, SUN, INK, 8) +
            f'<circle cx="64" cy="80" r="8" fill="{INK}"/>' + stroke_path("M64 84 V98", INK, 8))


@sprite("icon_plus", 128, 128)
def _():
    return stroke_path("M64 30 V98 M30 64 H98", INK, 16)


# Daily quests, leaderboard and profile ----------------------------------------------------------

@sprite("icon_word", 128, 128)
def _():
    # Three letter tiles in a row: a found word.
    tiles = ""
    for i, colour in enumerate((CREAM, TEAL, CREAM)):
        x = 8 + i * 39
        tiles += rounded(x, 40 + (i % 2) * -8, 34, 40, 9, colour, INK, 6)
        tiles += rounded(x + 9, 52 + (i % 2) * -8, 16, 6, 3, INK if colour == CREAM else WHITE)
    return tiles + stroke_path("M14 104 H114", INK, 8)


@sprite("icon_video", 128, 128)
def _():
    return (rounded(14, 28, 100, 72, 14, CREAM, INK, 8) +
            f'<polygon points="54,46 54,82 84,64" fill="{CORAL}" stroke="{INK}" stroke-width="6" '
            f'stroke-linejoin="round"/>' + stroke_path("M44 112 H84", INK, 8))


@sprite("icon_tick", 128, 128)
def _():
    return (f'<circle cx="64" cy="68" r="54" fill="{shade(TEAL, 0.78)}"/>'
            f'<circle cx="64" cy="62" r="54" fill="{TEAL}" stroke="{WHITE}" stroke-width="6"/>' +
            stroke_path("M38 64 L56 82 L92 44", WHITE, 14))


for _rank, (_disc, _ribbon) in enumerate(((SUN, CORAL), ("#C9D2DE", LAVENDER), ("#E0A070", TEAL)), 1):
    def _medal(disc=_disc, ribbon=_ribbon, rank=_rank):
        # A ribbon and a disc with as many small stars as places from the top, so the three read apart
        # without any text.
        stars = "".join(f'<polygon points="{star_points(64 + (i - (rank - 1) / 2) * 22, 84, 10, 4.5)}" '
                        f'fill="{WHITE}" fill-opacity="0.85"/>' for i in range(rank))
        return (stroke_path("M40 8 L56 50 M88 8 L72 50", ribbon, 18) +
                f'<circle cx="64" cy="86" r="38" fill="{shade(disc, 0.75)}"/>'
                f'<circle cx="64" cy="82" r="38" fill="{disc}" stroke="{INK}" stroke-width="7"/>' + stars)
    sprite(f"medal_{_rank}", 128, 128)(_medal)


def _avatar(background, head, ears, extra=""):
    """A round portrait: the background disc, the ears or crest behind the head, the head with eyes
    and cheeks, and the animal's own features on top."""
    return (f'<circle cx="64" cy="64" r="62" fill="{background}"/>' + ears +
            f'<circle cx="64" cy="72" r="38" fill="{head}" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="51" cy="68" r="5" fill="{INK}"/><circle cx="77" cy="68" r="5" fill="{INK}"/>'
            f'<circle cx="44" cy="82" r="6" fill="{CORAL}" fill-opacity="0.45"/>'
            f'<circle cx="84" cy="82" r="6" fill="{CORAL}" fill-opacity="0.45"/>' + extra)


def _pointed(colour):
    return (stroke_path("M34 56 L36 22 L58 40", INK, 6, colour) +
            stroke_path("M94 56 L92 22 L70 40", INK, 6, colour))


def _round_ears(colour, r=13):
    return (f'<circle cx="36" cy="40" r="{r}" fill="{colour}" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="92" cy="40" r="{r}" fill="{colour}" stroke="{INK}" stroke-width="6"/>')


def _long_ears(colour):
    return (rounded(38, 6, 18, 54, 9, colour, INK, 6) + rounded(72, 6, 18, 54, 9, colour, INK, 6))


_SMILE = stroke_path("M56 86 Q64 93 72 86", INK, 5)
_NOSE = f'<ellipse cx="64" cy="80" rx="6" ry="4" fill="{INK}"/>'
_AVATARS = [
    (TEAL, shade(SUN, 1.3), _pointed(shade(SUN, 1.3)), _NOSE + _SMILE),                     # cat
    (LAVENDER, "#C98E5A", _round_ears("#C98E5A"), _NOSE + _SMILE),                           # bear
    (CORAL, WHITE, _long_ears(WHITE), f'<ellipse cx="64" cy="80" rx="5" ry="4" fill="{CORAL}"/>' + _SMILE),
    (SUN, "#F08A4B", _pointed("#F08A4B"), _NOSE + stroke_path("M50 88 Q64 98 78 88", INK, 5)),  # fox
    (shade(TEAL, 0.8), "#B7A58C", stroke_path("M30 44 L42 30 L52 42 M98 44 L86 30 L76 42", INK, 7),
     f'<polygon points="58,78 70,78 64,88" fill="{SUN}" stroke="{INK}" stroke-width="4" '
     'stroke-linejoin="round"/>'),                                                           # owl
    (shade(LAVENDER, 1.3), "#8FD16A", _round_ears("#8FD16A", 11), stroke_path("M48 86 Q64 96 80 86", INK, 5)),
    (TEAL, WHITE, _round_ears(INK, 12), f'<ellipse cx="51" cy="68" rx="10" ry="12" fill="{INK}"/>'
     f'<ellipse cx="77" cy="68" rx="10" ry="12" fill="{INK}"/><circle cx="53" cy="66" r="3" fill="{WHITE}"/>'
     f'<circle cx="79" cy="66" r="3" fill="{WHITE}"/>' + _NOSE),                             # panda
    (CORAL, "#C8CCD6", _round_ears("#C8CCD6", 17), f'<ellipse cx="64" cy="80" rx="5" ry="4" fill="{CORAL}"/>'
     + _SMILE),                                                                              # mouse
    (SUN, shade(CORAL, 1.45), _pointed(shade(CORAL, 1.45)), rounded(52, 76, 24, 16, 8, shade(CORAL, 1.15),
                                                                    INK, 4)),                # pig
    (LAVENDER, SUN, stroke_path("M56 36 Q60 20 66 34 Q70 22 74 36", INK, 6, SUN),
     f'<polygon points="58,78 70,78 64,88" fill="{CORAL}" stroke="{INK}" stroke-width="4" '
     'stroke-linejoin="round"/>'),                                                           # chick
    (shade(TEAL, 1.25), "#A7ADB9", _round_ears("#A7ADB9", 18),
     f'<ellipse cx="64" cy="80" rx="8" ry="10" fill="{INK}"/>'),                             # koala
    (CORAL, INK, "", f'<ellipse cx="64" cy="80" rx="24" ry="22" fill="{WHITE}"/>'
     f'<circle cx="54" cy="72" r="5" fill="{INK}"/><circle cx="74" cy="72" r="5" fill="{INK}"/>'
     f'<polygon points="58,82 70,82 64,90" fill="{SUN}"/>'),                                 # penguin
]
for _i, (_bg, _head, _ears, _extra) in enumerate(_AVATARS):
    sprite(f"avatar_{_i:02d}", 128, 128)(lambda b=_bg, h=_head, e=_ears, x=_extra: _avatar(b, h, e, x))


def write_sprites():
    os.makedirs(OUT_DIR, exist_ok=True)
    manifest = {"palette": PALETTE, "sprites": {}}
    for name, (width, height, border, draw, defs) in sorted(SPRITES.items()):
        with open(os.path.join(OUT_DIR, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(width, height, draw(), defs))
        manifest["sprites"][name] = {"file": name + ".svg", "width": width, "height": height,
                                     "border": border}
    with open(os.path.join(OUT_DIR, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    print(f"{OUT_DIR}: {len(SPRITES)} sprites")


def encoded(name):
    with open(os.path.join(OUT_DIR, name + ".svg"), "rb") as f:
        return base64.b64encode(f.read()).decode("ascii")


def contact_sheet(path):
    """Every sprite at most 160 px on a checkered strip and a dark strip, so white and
    transparent parts show."""
    cell, columns = 200, 8
    names = sorted(SPRITES)
    rows = (len(names) + columns - 1) // columns
    parts = []
    for i, name in enumerate(names):
        width, height, border, _, _ = SPRITES[name]
        x, y = (i % columns) * cell, (i // columns) * cell
        scale = min(1.0, 150 / max(width, height))
        w, h = width * scale, height * scale
        # Stretchable sprites are shown stretched wider than drawn, to check their borders.
        if border[0] or border[2]:
            w = min(180, w * 1.6)
        bg = "#39405A" if name in ("white_square", "soft_glow", "circle", "circle_outline",
                                   "swipe_line", "wheel_background") else "#E9EDF2"
        parts.append(f'<rect x="{x + 4}" y="{y + 4}" width="{cell - 8}" height="{cell - 8}" rx="12" fill="{bg}"/>')
        parts.append(f'<image x="{x + (cell - w) / 2:.1f}" y="{y + 10}" width="{w:.1f}" height="{h:.1f}" '
                     f'preserveAspectRatio="none" href="data:image/svg+xml;base64,{encoded(name)}"/>')
        label = CREAM if bg != "#E9EDF2" else INK
        parts.append(f'<text x="{x + cell / 2}" y="{y + cell - 14}" font-family="DejaVu Sans" font-size="15" '
                     f'text-anchor="middle" fill="{label}">{name}</text>')
    body = "".join(parts)
    sheet = svg(columns * cell, rows * cell, f'<rect width="100%" height="100%" fill="#FFFFFF"/>{body}')
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(sheet)
    subprocess.run(["rsvg-convert", "-o", path, f.name], check=True)
    os.unlink(f.name)
    print(f"{path}: contact sheet")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sheet", help="also render a contact sheet PNG to this path")
    args = parser.parse_args()
    write_sprites()
    if args.sheet:
        contact_sheet(args.sheet)


if __name__ == "__main__":
    main()
