#!/usr/bin/env python3
"""Writes resources/iap_packages.json, the product catalogue: {"packages": [package, ...]}.

The amounts follow a few rules so that the catalogue stays coherent when a price changes:
- a booster is worth what it costs in the game (hint 120, pick 180, mega hint 360 coins);
- the plain coin packs give more coins per dollar the bigger they are;
- a bundle is worth more per dollar than the coin packs around its price;
- an offer tier's package gives the plain rate at its price raised by the tier's bonus percent
  (the figure its pop-up shows), so offers beat the packs.
Run by hand; the output is committed.
"""

import json
import os

from wordsource import RESOURCE_DIR

PREFIX = "com.tiluna.play."
CONSUMABLE, NON_CONSUMABLE = 0, 1
BOOSTER_COINS = {"normalHint": 120, "magicTouch": 180, "megaHint": 360}

# (suffix, price, coins) of the plain coin packs.
COIN_PACKS = [("coin001", 1.99, 400), ("coin002", 4.99, 1200), ("coin003", 9.99, 2600),
              ("coin004", 19.99, 5600), ("coin005", 49.99, 15000), ("coin006", 99.99, 32000)]

# (suffix, price, coins, hints, picks, mega hints)
BUNDLES = [("bundle001", 2.99, 600, 2, 1, 0), ("bundle002", 6.99, 1500, 3, 2, 1),
           ("bundle003", 12.99, 3000, 5, 3, 2), ("bundle004", 24.99, 6500, 8, 5, 3),
           ("bundle005", 59.99, 17000, 15, 10, 6)]

# Loop offers: segment -> [(price, bonus percent)] in rotation order (bonus as the offer shows it).
LOOP_OFFERS = {2: [(1.99, 250), (2.99, 270), (4.99, 300)],
               3: [(4.99, 210), (7.99, 230), (9.99, 250)],
               4: [(9.99, 200), (14.99, 210), (19.99, 240)],
               5: [(19.99, 170), (29.99, 190), (49.99, 200)]}
ONE_TIME_OFFERS = {2: [(0.99, 350), (1.99, 350)], 3: [(2.99, 300), (4.99, 300)],
                   4: [(4.99, 250), (9.99, 250)], 5: [(9.99, 250), (19.99, 250)]}

# (suffix, name, category, placement, price, coins, hints, picks, mega hints)
SPECIALS = [
    ("starterpack", "Starter Pack", "special_offer", "special_offer_popup", 1.99, 1000, 3, 2, 1),
    ("loyalpack", "Loyal Pack", "special_offer", "special_offer_popup", 4.99, 2500, 5, 3, 2),
    ("holidaysale", "Holiday Sale", "holiday", "holiday_popup", 4.99, 2200, 4, 2, 1),
    ("stpatrickdeal", "St. Patrick's Deal", "holiday", "holiday_popup", 2.99, 1300, 3, 1, 0),
    # The shipped holiday offers (tools/make_holiday_offers.py), one product each.
    ("newyearsale", "New Year Sale", "holiday", "holiday_popup", 4.99, 2400, 4, 2, 1),
    ("valentinesale", "Valentine's Sale", "holiday", "holiday_popup", 2.99, 1400, 3, 1, 0),
    ("eastersale", "Easter Sale", "holiday", "holiday_popup", 3.99, 1900, 3, 2, 1),
    ("halloweensale", "Halloween Sale", "holiday", "holiday_popup", 3.99, 2000, 3, 2, 1),
    ("thanksgivingsale", "Thanksgiving Sale", "holiday", "holiday_popup", 4.99, 2400, 4, 2, 1),
    ("christmassale", "Christmas Sale", "holiday", "holiday_popup", 9.99, 5200, 6, 3, 2),
]


def plain_rate(price):
    """Coins per dollar of a plain pack at this price, interpolated between the packs."""
    points = [(p, c / p) for _, p, c in COIN_PACKS]
    if price <= points[0][0]:
        return points[0][1]
    for (p0, r0), (p1, r1) in zip(points, points[1:]):
        if price <= p1:
            return r0 + (r1 - r0) * (price - p0) / (p1 - p0)
    return points[-1][1]


def value(amount):
    return amount.get("coin", 0) + sum(amount.get(k, 0) * v for k, v in BOOSTER_COINS.items())


def amount_of(coins, hints=0, picks=0, megas=0, removeads=False):
    amount = {"coin": coins}
    for key, count in (("normalHint", hints), ("magicTouch", picks), ("megaHint", megas)):
        if count:
            amount[key] = count
    if removeads:
        amount["removeads"] = True
    return amount


def package(suffix, name, kind, category, placement, price, amount):
    base = plain_rate(price)
    bonus = value(amount) / price / base - 1 if amount.get("coin") else 0.0
    return {"productName": name, "productId": PREFIX + suffix, "type": kind, "category": category,
            "storePlacement": placement, "price": f"{price:.2f}", "bonusRate": round(bonus, 2),
            "amountData": amount}


def offer_amount(price, bonus, hints=0, megas=0):
    """The bonus applies to the coins; the boosters come on top."""
    coins = int(round(price * plain_rate(price) * (1 + bonus / 100) / 50) * 50)
    return amount_of(coins, hints, 0, megas)


def main():
    packages = []
    for i, (suffix, price, coins) in enumerate(COIN_PACKS):
        placement = "shop_compact" if i < 3 else "shop_extended"
        packages.append(package(suffix, f"{coins} Coins", CONSUMABLE, "coins", placement, price,
                                amount_of(coins)))
    for i, (suffix, price, coins, hints, picks, megas) in enumerate(BUNDLES):
        placement = "shop_compact" if i < 2 else "shop_extended"
        packages.append(package(suffix, f"Bundle {i + 1}", CONSUMABLE, "bundle", placement, price,
                                amount_of(coins, hints, picks, megas)))
    packages.append(package("removeads001", "Remove Ads", NON_CONSUMABLE, "remove_ads", "shop_compact",
                            3.99, amount_of(0, removeads=True)))
    for suffix, name, category, placement, price, coins, hints, picks, megas in SPECIALS:
        packages.append(package(suffix, name, CONSUMABLE, category, placement, price,
                                amount_of(coins, hints, picks, megas)))
    for segment, offers in LOOP_OFFERS.items():
        for i, (price, bonus) in enumerate(offers):
            packages.append(package(f"looptier{segment}_{i + 1}", f"Loop Offer {segment}.{i + 1}",
                                    CONSUMABLE, "loop_offer", "offer_popup", price,
                                    offer_amount(price, bonus, hints=i + 1)))
    for segment, offers in ONE_TIME_OFFERS.items():
        for i, (price, bonus) in enumerate(offers):
            packages.append(package(f"1timetier{segment}_{i + 1}",
                                    f"One-Time Offer {segment}.{i + 1}", CONSUMABLE,
                                    "one_time_offer", "offer_popup", price,
                                    offer_amount(price, bonus, hints=2, megas=1)))
    # The shop grants the pig's own coins for this product, never the catalogue's.
    packages.append(package("piggy", "Piggy Bank", CONSUMABLE, "piggy_bank", "piggy_view", 2.99,
                            amount_of(0)))
    path = os.path.join(RESOURCE_DIR, "iap_packages.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"packages": [\n')
        f.write(",\n".join(json.dumps(p) for p in packages))
        f.write("\n]}\n")
    print(f"{path}: {len(packages)} packages")


if __name__ == "__main__":
    main()
