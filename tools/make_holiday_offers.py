#!/usr/bin/env python3
"""Writes the shipped holiday offers: their title data and their art.

  resources/titledata/holiday_offers.json   the schedule document: every holiday of FIRST_YEAR to
                                            LAST_YEAR, in date order
  resources/titledata/offer_<id>.json       each offer's document: its product, what it grants (the
                                            catalogue's amounts of that product), its bonus factor and
                                            the link to its art, "{resources}/holiday_offers/<id>/"
  resources/holiday_offers/<id>/*.png       the thirteen pictures of each offer (the home button's icon,
                                            the pop-up's, the shop row's and the confirmation's)

Dates are local days, "year/month/day"; an offer runs from the start of its first day up to the start
of its end day. No two windows overlap. The art is drawn in the style of make_sprites.py (its palette
and shapes) as SVG and turned into PNG with rsvg-convert (pngart.py).

Run by hand after make_catalogue.py; the output is committed.
"""

import datetime
import json
import os

from make_sprites import CREAM, INK, SUN, WHITE, rounded, shade, star_points, stroke_path
from pngart import label, render, ribbon, sparkles
from wordsource import RESOURCE_DIR

FIRST_YEAR, LAST_YEAR = 2026, 2035
TITLE_DATA_DIR = os.path.join(RESOURCE_DIR, "titledata")
ART_DIR = os.path.join(RESOURCE_DIR, "holiday_offers")
PREFIX = "com.tiluna.play."


def easter(year):
    """Easter Sunday of the Gregorian calendar (the anonymous algorithm)."""
    a, b, c = year % 19, year // 100, year % 100
    d, e = b // 4, b % 4
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = c // 4, c % 4
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month = (h + l - 7 * m + 114) // 31
    day = (h + l - 7 * m + 114) % 31 + 1
    return datetime.date(year, month, day)


def thanksgiving(year):
    """The fourth Thursday of November."""
    first = datetime.date(year, 11, 1)
    return first + datetime.timedelta(days=(3 - first.weekday()) % 7 + 21)


def days(first, count):
    return first, first + datetime.timedelta(days=count)


# Each holiday: its offer id, its product suffix, its title, its colours (main, deep, light) and
# its window in a year: (first day, end day) with the end day excluded.
HOLIDAYS = [
    {"id": "newyear", "sku": "newyearsale", "title": "New Year Sale",
     "colours": ("#4C5FB8", "#2B3770", "#FFC94D"),
     "window": lambda y: days(datetime.date(y - 1, 12, 30), 5)},
    {"id": "valentine", "sku": "valentinesale", "title": "Valentine's Sale",
     "colours": ("#F0608A", "#A8304F", "#FFD3DE"),
     "window": lambda y: days(datetime.date(y, 2, 11), 5)},
    {"id": "stpatrick", "sku": "stpatrickdeal", "title": "St. Patrick's Deal",
     "colours": ("#3FA866", "#1F6B3C", "#C9F0C2"),
     "window": lambda y: days(datetime.date(y, 3, 14), 5)},
    {"id": "easter", "sku": "eastersale", "title": "Easter Sale",
     "colours": ("#9C8CE0", "#5B4DA3", "#FFE98A"),
     "window": lambda y: days(easter(y) - datetime.timedelta(days=2), 5)},
    {"id": "halloween", "sku": "halloweensale", "title": "Halloween Sale",
     "colours": ("#F28A2E", "#5B3380", "#FFD08A"),
     "window": lambda y: days(datetime.date(y, 10, 28), 5)},
    {"id": "thanksgiving", "sku": "thanksgivingsale", "title": "Thanksgiving Sale",
     "colours": ("#C9782F", "#7A4420", "#FFE0A8"),
     "window": lambda y: days(thanksgiving(y), 5)},
    {"id": "christmas", "sku": "christmassale", "title": "Christmas Sale",
     "colours": ("#D9433F", "#1F6B3C", "#FFE1DB"),
     "window": lambda y: days(datetime.date(y, 12, 20), 7)},
]

# Picture sizes in design pixels (the views show them at their native size; the shop row's board is
# stretched to the row).
SIZES = {
    "menu_icon.png": (110, 110),
    "popup_board.png": (880, 820),
    "popup_foundation.png": (520, 200),
    "popup_package.png": (360, 260),
    "popup_titleBg.png": (700, 150),
    "popup_typo.png": (600, 120),
    "popup_timeTag.png": (300, 90),
    "shop_board.png": (960, 400),
    "shop_foundation.png": (360, 130),
    "shop_package.png": (240, 180),
    "shop_titleBg.png": (560, 110),
    "shop_typo.png": (480, 90),
    "confirm_icon.png": (300, 300),
}


def date_text(day):
    return f"{day.year}/{day.month}/{day.day}"


# Motifs, drawn into a box of size s at (x, y) --------------------------------------------------

def motif(holiday, x, y, s):
    main, deep, light = holiday["colours"]
    cx, cy = x + s / 2, y + s / 2
    kind = holiday["id"]
    if kind == "newyear":
        rays = "".join(stroke_path(f"M{cx} {cy} l{dx * s * 0.42:.1f} {dy * s * 0.42:.1f}", SUN, s * 0.06)
                       for dx, dy in ((0, -1), (0.7, -0.7), (1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7),
                                      (-1, 0), (-0.7, -0.7)))
        return (rays + f'<circle cx="{cx}" cy="{cy}" r="{s * 0.16:.1f}" fill="{WHITE}"/>' +
                f'<polygon points="{star_points(cx, cy, s * 0.14, s * 0.06)}" fill="{SUN}"/>')
    if kind == "valentine":
        r = s * 0.22
        d = (f"M{cx} {cy + s * 0.36:.1f} C{cx - s * 0.5:.1f} {cy:.1f} {cx - r * 1.2:.1f} {cy - s * 0.42:.1f} "
             f"{cx} {cy - s * 0.16:.1f} C{cx + r * 1.2:.1f} {cy - s * 0.42:.1f} {cx + s * 0.5:.1f} {cy:.1f} "
             f"{cx} {cy + s * 0.36:.1f} Z")
        return stroke_path(d, deep, s * 0.05, main) + (
            f'<ellipse cx="{cx - s * 0.17:.1f}" cy="{cy - s * 0.12:.1f}" rx="{s * 0.07:.1f}" '
            f'ry="{s * 0.045:.1f}" fill="{WHITE}" fill-opacity="0.55"/>')
    if kind == "stpatrick":
        leaves = "".join(
            f'<circle cx="{cx + dx * s * 0.17:.1f}" cy="{cy + dy * s * 0.17:.1f}" r="{s * 0.17:.1f}" '
            f'fill="{main}" stroke="{deep}" stroke-width="{s * 0.035:.1f}"/>'
            for dx, dy in ((0, -1), (-0.95, 0.3), (0.95, 0.3), (-0.55, -0.6), (0.55, -0.6))[:4])
        return (stroke_path(f"M{cx} {cy + s * 0.1:.1f} q{s * 0.05:.1f} {s * 0.22:.1f} {s * 0.2:.1f} "
                            f"{s * 0.34:.1f}", deep, s * 0.06) + leaves +
                f'<circle cx="{cx}" cy="{cy}" r="{s * 0.08:.1f}" fill="{light}"/>')
    if kind == "easter":
        return (f'<ellipse cx="{cx}" cy="{cy + s * 0.04:.1f}" rx="{s * 0.3:.1f}" ry="{s * 0.4:.1f}" '
                f'fill="{light}" stroke="{deep}" stroke-width="{s * 0.04:.1f}"/>' +
                stroke_path(f"M{cx - s * 0.28:.1f} {cy:.1f} l{s * 0.14:.1f} {-s * 0.1:.1f} "
                            f"l{s * 0.14:.1f} {s * 0.1:.1f} l{s * 0.14:.1f} {-s * 0.1:.1f} "
                            f"l{s * 0.14:.1f} {s * 0.1:.1f}", main, s * 0.05) +
                f'<circle cx="{cx - s * 0.1:.1f}" cy="{cy + s * 0.2:.1f}" r="{s * 0.045:.1f}" fill="{main}"/>'
                f'<circle cx="{cx + s * 0.1:.1f}" cy="{cy + s * 0.2:.1f}" r="{s * 0.045:.1f}" fill="{main}"/>')
    if kind == "halloween":
        body = (f'<ellipse cx="{cx}" cy="{cy + s * 0.06:.1f}" rx="{s * 0.4:.1f}" ry="{s * 0.32:.1f}" '
                f'fill="{main}" stroke="{shade(main, 0.6)}" stroke-width="{s * 0.04:.1f}"/>')
        ribs = stroke_path(f"M{cx} {cy - s * 0.24:.1f} V{cy + s * 0.36:.1f}", shade(main, 0.6), s * 0.03)
        face = (f'<polygon points="{cx - s * 0.2:.1f},{cy:.1f} {cx - s * 0.08:.1f},{cy:.1f} '
                f'{cx - s * 0.14:.1f},{cy - s * 0.1:.1f}" fill="{deep}"/>'
                f'<polygon points="{cx + s * 0.2:.1f},{cy:.1f} {cx + s * 0.08:.1f},{cy:.1f} '
                f'{cx + s * 0.14:.1f},{cy - s * 0.1:.1f}" fill="{deep}"/>' +
                stroke_path(f"M{cx - s * 0.2:.1f} {cy + s * 0.12:.1f} q{s * 0.2:.1f} {s * 0.14:.1f} "
                            f"{s * 0.4:.1f} 0", deep, s * 0.05))
        stem = stroke_path(f"M{cx} {cy - s * 0.24:.1f} q{s * 0.02:.1f} {-s * 0.12:.1f} {s * 0.1:.1f} "
                           f"{-s * 0.16:.1f}", "#3F7A3A", s * 0.06)
        return stem + body + ribs + face
    if kind == "thanksgiving":
        d = (f"M{cx} {cy - s * 0.42:.1f} C{cx + s * 0.36:.1f} {cy - s * 0.2:.1f} {cx + s * 0.34:.1f} "
             f"{cy + s * 0.2:.1f} {cx} {cy + s * 0.3:.1f} C{cx - s * 0.34:.1f} {cy + s * 0.2:.1f} "
             f"{cx - s * 0.36:.1f} {cy - s * 0.2:.1f} {cx} {cy - s * 0.42:.1f} Z")
        return (stroke_path(d, deep, s * 0.04, main) +
                stroke_path(f"M{cx} {cy - s * 0.3:.1f} V{cy + s * 0.44:.1f}", deep, s * 0.045) +
                stroke_path(f"M{cx} {cy - s * 0.05:.1f} l{s * 0.16:.1f} {-s * 0.12:.1f} "
                            f"M{cx} {cy + s * 0.12:.1f} l{-s * 0.16:.1f} {-s * 0.12:.1f}", deep, s * 0.035))
    # christmas: a gift with a bow
    w = s * 0.7
    return (rounded(cx - w / 2, cy - s * 0.12, w, s * 0.48, s * 0.06, main, shade(main, 0.65), s * 0.03) +
            rounded(cx - w / 2 - s * 0.04, cy - s * 0.24, w + s * 0.08, s * 0.15, s * 0.05, main,
                    shade(main, 0.65), s * 0.03) +
            f'<rect x="{cx - s * 0.06:.1f}" y="{cy - s * 0.24:.1f}" width="{s * 0.12:.1f}" '
            f'height="{s * 0.6:.1f}" fill="{deep}"/>' +
            stroke_path(f"M{cx} {cy - s * 0.24:.1f} c{-s * 0.2:.1f} {-s * 0.2:.1f} {-s * 0.3:.1f} "
                        f"{s * 0.02:.1f} 0 0 c{s * 0.3:.1f} {s * 0.02:.1f} {s * 0.2:.1f} {-s * 0.2:.1f} 0 0",
                        deep, s * 0.05, light))


def coin(cx, cy, r):
    return (f'<circle cx="{cx:.1f}" cy="{cy + r * 0.12:.1f}" r="{r:.1f}" fill="{shade(SUN, 0.7)}"/>'
            f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{SUN}"/>'
            f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * 0.62:.1f}" fill="none" stroke="{shade(SUN, 0.78)}" '
            f'stroke-width="{r * 0.14:.1f}"/>')


# The thirteen pictures ----------------------------------------------------------------------------

def pictures(holiday):
    main, deep, light = holiday["colours"]
    title = holiday["title"]
    seed = sum(map(ord, holiday["id"]))

    def board(w, h):
        return (rounded(4, 10, w - 8, h - 14, 56, INK, extra=' fill-opacity="0.14"') +
                rounded(4, 4, w - 8, h - 14, 56, main, shade(main, 0.7), 8) +
                rounded(28, 28, w - 56, h - 62, 40, light, extra=' fill-opacity="0.95"') +
                sparkles(w, h, WHITE, 10, seed))

    def foundation(w, h):
        return (f'<ellipse cx="{w / 2}" cy="{h * 0.62:.1f}" rx="{w * 0.48:.1f}" ry="{h * 0.34:.1f}" '
                f'fill="{shade(main, 0.72)}"/>'
                f'<ellipse cx="{w / 2}" cy="{h * 0.5:.1f}" rx="{w * 0.48:.1f}" ry="{h * 0.34:.1f}" '
                f'fill="{main}"/>'
                f'<ellipse cx="{w / 2}" cy="{h * 0.42:.1f}" rx="{w * 0.36:.1f}" ry="{h * 0.16:.1f}" '
                f'fill="{WHITE}" fill-opacity="0.25"/>')

    def package(w, h):
        s = min(w, h) * 0.92
        return (coin(w * 0.16, h * 0.72, h * 0.14) + coin(w * 0.86, h * 0.66, h * 0.12) +
                motif(holiday, (w - s) / 2, (h - s) / 2, s))

    def typo(w, h, size):
        return label(title, w, h, size, WHITE, deep)

    return {
        "menu_icon.png": motif(holiday, 4, 4, 102),
        "popup_board.png": board(880, 820),
        "popup_foundation.png": foundation(520, 200),
        "popup_package.png": package(360, 260),
        "popup_titleBg.png": ribbon(700, 150, deep, shade(main, 0.62)),
        "popup_typo.png": typo(600, 120, 62),
        "popup_timeTag.png": rounded(3, 3, 294, 84, 42, CREAM, deep, 6),
        "shop_board.png": board(960, 400),
        "shop_foundation.png": foundation(360, 130),
        "shop_package.png": package(240, 180),
        "shop_titleBg.png": ribbon(560, 110, deep, shade(main, 0.62)),
        "shop_typo.png": typo(480, 90, 46),
        "confirm_icon.png": (f'<circle cx="150" cy="156" r="140" fill="{shade(main, 0.7)}"/>'
                             f'<circle cx="150" cy="150" r="140" fill="{light}" stroke="{main}" '
                             f'stroke-width="10"/>' + motif(holiday, 50, 50, 200)),
    }


def write_art(holiday):
    folder = os.path.join(ART_DIR, holiday["id"])
    os.makedirs(folder, exist_ok=True)
    drawn = pictures(holiday)
    assert set(drawn) == set(SIZES), "every picture of an offer has its size"
    for name, (width, height) in SIZES.items():
        render(drawn[name], width, height, os.path.join(folder, name))


def amount_text(package):
    keys = (("coin", "coin"), ("normalHint", "normalHint"), ("magicTouch", "pickHint"),
            ("megaHint", "megaHint"))
    amount = package["amountData"]
    return ", ".join(f"{text}: {amount[key]}" for key, text in keys if amount.get(key))


def write_json(name, value):
    with open(os.path.join(TITLE_DATA_DIR, name), "w", encoding="utf-8") as f:
        json.dump(value, f, separators=(",", ":"))
        f.write("\n")


def main():
    with open(os.path.join(RESOURCE_DIR, "iap_packages.json"), encoding="utf-8") as f:
        catalogue = {p["productId"]: p for p in json.load(f)["packages"]}
    schedules = []
    for holiday in HOLIDAYS:
        package = catalogue[PREFIX + holiday["sku"]]
        # The factor the pop-up shows: what the package is worth over the plain coin rate, in halves.
        bonus = round((1 + package["bonusRate"]) * 2) / 2
        write_json("offer_" + holiday["id"] + ".json",
                   {"sku": package["productId"], "amountString": amount_text(package),
                    "bonus": int(bonus) if bonus == int(bonus) else bonus,
                    "assetFolder": "{resources}/holiday_offers/" + holiday["id"] + "/"})
        for year in range(FIRST_YEAR, LAST_YEAR + 1):
            start, end = holiday["window"](year)
            schedules.append((start, end, holiday["id"]))
        write_art(holiday)
    schedules.sort()
    for (_, end, _), (start, _, offer) in zip(schedules, schedules[1:]):
        assert end <= start, f"windows overlap at {offer} {start}"
    write_json("holiday_offers.json",
               {"enable": True,
                "schedules": [{"offerId": offer, "offerStartDate": date_text(start),
                               "offerEndDate": date_text(end)} for start, end, offer in schedules]})
    print(f"{TITLE_DATA_DIR}: {len(schedules)} schedules of {len(HOLIDAYS)} offers; art in {ART_DIR}")


if __name__ == "__main__":
    main()
