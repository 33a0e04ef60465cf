#!/usr/bin/env python3
"""Works out, for every letter A to Z, where a letter's text must sit so that the letter's ink is
centred in its circle on the wheel and in its tile on the board, and writes the two tables into the
game controller's settings in resources/templates/Game.json:

  "letterBlockPositions":     {"A": [x, y, z], ...}  world units, the wheel's world text label
  "passiveAnchoredPositions": {"A": [x, y], ...}     design units, the board block's letters

A text is laid out with its line centred in its box (the line as tall as the font's line skip, the
baseline an ascent below the line's top) and its pen advance centred across; a glyph's ink sits off
that centre by its side bearings and by its height above the baseline. The tables cancel that offset.
The game adds its own fixed nudges to the positions (the wheel label (0.01, -0.02), the board's
revealed letter (0, -2)), which are taken off here.

The glyph boxes and metrics are read from the font file itself (head, hhea, hmtx, cmap, loca, glyf).
Run by hand after changing the font or a text size; the template is committed.
"""

import argparse
import json
import os
import struct

from wordsource import RESOURCE_DIR

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
GAME_TEMPLATE = os.path.join(RESOURCE_DIR, "templates", "Game.json")
# The nudges the game adds to the positions.
WHEEL_NUDGE = (0.01, -0.02)
BOARD_NUDGE = (0.0, -2.0)


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        num_tables = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(num_tables):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        self.long_loca = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        hhea = self.tables["hhea"][0]
        self.ascender, self.descender, self.line_gap = struct.unpack_from(">hhh", self.data, hhea + 4)
        self.n_hmetrics = struct.unpack_from(">H", self.data, hhea + 34)[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        n = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(n):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            if platform == 3 and encoding == 1:
                return self._format4(base + offset)
        raise SystemExit("no Unicode BMP cmap in the font")

    def _format4(self, at):
        seg_x2 = struct.unpack_from(">H", self.data, at + 6)[0]
        ends = at + 14
        starts = ends + seg_x2 + 2
        deltas = starts + seg_x2
        ranges = deltas + seg_x2
        table = {}
        for s in range(seg_x2 // 2):
            end = struct.unpack_from(">H", self.data, ends + 2 * s)[0]
            start = struct.unpack_from(">H", self.data, starts + 2 * s)[0]
            delta = struct.unpack_from(">h", self.data, deltas + 2 * s)[0]
            range_offset = struct.unpack_from(">H", self.data, ranges + 2 * s)[0]
            for c in range(start, min(end, 0xFFFE) + 1):
                if range_offset == 0:
                    glyph = (c + delta) & 0xFFFF
                else:
                    where = ranges + 2 * s + range_offset + 2 * (c - start)
                    glyph = struct.unpack_from(">H", self.data, where)[0]
                    if glyph:
                        glyph = (glyph + delta) & 0xFFFF
                table[c] = glyph
        return table

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        index = min(glyph, self.n_hmetrics - 1)
        return struct.unpack_from(">H", self.data, hmtx + 4 * index)[0]

    def box(self, glyph):
        """(xMin, yMin, xMax, yMax) in font units."""
        loca = self.tables["loca"][0]
        if self.long_loca:
            offset = struct.unpack_from(">I", self.data, loca + 4 * glyph)[0]
        else:
            offset = 2 * struct.unpack_from(">H", self.data, loca + 2 * glyph)[0]
        glyf = self.tables["glyf"][0]
        return struct.unpack_from(">hhhh", self.data, glyf + offset + 2)

    def ink_offset(self, letter):
        """Where the letter's ink centre lies from the centre of its text box, in ems, y up."""
        glyph = self.cmap[ord(letter)]
        x_min, y_min, x_max, y_max = self.box(glyph)
        em = float(self.units_per_em)
        ascent = self.ascender / em
        line_skip = (self.ascender - self.descender + self.line_gap) / em
        baseline = -(ascent - line_skip / 2)  # from the box centre, y up
        cx = -self.advance(glyph) / em / 2 + (x_min + x_max) / em / 2
        cy = baseline + (y_min + y_max) / em / 2
        return cx, cy


def tables(font, wheel_size, board_size):
    wheel, board = {}, {}
    for letter in map(chr, range(ord("A"), ord("Z") + 1)):
        cx, cy = font.ink_offset(letter)
        wheel[letter] = [round(-cx * wheel_size - WHEEL_NUDGE[0], 4) + 0.0, round(-cy * wheel_size - WHEEL_NUDGE[1], 4) + 0.0, 0]
        board[letter] = [round(-cx * board_size - BOARD_NUDGE[0], 2) + 0.0, round(-cy * board_size - BOARD_NUDGE[1], 2) + 0.0]
    return wheel, board


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--font", default=FONT)
    parser.add_argument("--wheel-size", type=float, default=0.56, help="the wheel labels' font size, world units")
    parser.add_argument("--board-size", type=float, default=64, help="the board letters' font size, design units")
    parser.add_argument("--template", default=GAME_TEMPLATE)
    parser.add_argument("--print", action="store_true", help="print the tables instead of writing them")
    args = parser.parse_args()

    wheel, board = tables(Font(args.font), args.wheel_size, args.board_size)
    if args.print:
        print(json.dumps({"letterBlockPositions": wheel, "passiveAnchoredPositions": board}, indent=1))
        return
    with open(args.template) as f:
        text = f.read()
    with open(args.template, "w") as f:
        f.write(with_tables(text, wheel, board))


def with_tables(text, wheel, board):
    """The scene template's text with the tables set on its GameController component; the rest of the
    file is kept as it is written."""
    start = text.find('{ "type": "GameController"')
    if start < 0:
        raise SystemExit("no GameController component in the scene template")
    depth, end = 0, start
    for end in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[end], 0)
        if depth == 0:
            break
    component = json.loads(text[start:end + 1])
    component["letterBlockPositions"] = wheel
    component["passiveAnchoredPositions"] = board
    indent = " " * (start - text.rfind("\n", 0, start) - 1)
    parts = [f"{json.dumps(k)}: {json.dumps(v, separators=(', ', ': '))}" for k, v in component.items()]
    body = (",\n" + indent + "  ").join(parts)
    return text[:start] + "{ " + body + " }" + text[end + 1:]

if __name__ == "__main__":
    main()
