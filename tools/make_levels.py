#!/usr/bin/env python3
"""Writes the puzzle content under resources/levels/:

  levels.json        {"chapters": [{"levels": [{"words": "ACT-CAT"}, ...]}, ...]}
  daily_config.json  {"targetScores", "wordLengths", "bonus", "scoresOfWords"}
  daily_levels.json  {"level1": [{"letter": "A-B-C", "hint": [...]}, ...32 entries], ... "level5"}

Every level is built around one base word: the wheel holds exactly the base word's letters, and
every other target word is spelled from them, so the base word is the longest word the wheel
allows. Target words are common words (the small list) that WordNet knows, most familiar first.
Run by hand after changing the word lists; the output is committed. The result is the same on every
run (fixed seed).
"""

import collections
import json
import math
import os
import random

from wordnet import WordNet
from wordsource import RESOURCE_DIR, TOOLS_DIR, load_lists, read_list_file

SEED = 7310
LEVELS_DIR = os.path.join(RESOURCE_DIR, "levels")

# Chapter sizes grow along the game; the last size repeats until the game has LEVEL_COUNT levels.
CHAPTER_SIZES = [5, 8, 10, 12, 15, 15, 20, 20, 20, 25, 25, 25, 25]
LAST_CHAPTER_SIZE = 30
LEVEL_COUNT = 1605

# A wheel's letters may come back only after this many levels; the generator keeps them apart
# for the whole game when it can.
LETTER_SET_GAP = 100

# Difficulty ramp: (first level index, choices of (wheel size, fewest words, most words)).
# Levels at or after a row's index draw from its choices, taken in turn by level index.
RAMP = [
    (0, [(3, 2, 3)]),
    (5, [(4, 3, 4)]),
    (25, [(5, 4, 5)]),
    (60, [(5, 4, 6), (5, 5, 6), (6, 5, 6)]),
    (120, [(6, 5, 7), (6, 6, 7), (5, 5, 6), (6, 6, 8)]),
    (250, [(6, 6, 8), (6, 7, 9), (7, 8, 9), (6, 7, 8), (6, 7, 9)]),
    (500, [(7, 8, 10), (6, 8, 9), (7, 8, 11), (7, 9, 11), (6, 7, 9)]),
    (900, [(7, 9, 11), (7, 8, 12), (6, 8, 10), (7, 9, 12), (7, 10, 12)]),
]

# Least familiarity (sense-tagged corpus count) of a base word, by wheel size; the bar falls
# step by step when a phase runs out of base words.
BASE_FAMILIARITY = {3: 20, 4: 20, 5: 20, 6: 10, 7: 5}
TARGET_FAMILIARITY = 5
RECENT_LEVELS = 20

# Valid words that the puzzles never ask for (see the file).
NOT_TARGETS = set(read_list_file(os.path.join(TOOLS_DIR, "not_targets.txt")))

# Daily challenge: five slots, each (wheel size, min length, max length, target score, bonus coins).
DAILY_SLOTS = [(5, 3, 4, 40, 10), (5, 3, 5, 60, 15), (6, 3, 5, 80, 20), (6, 3, 6, 100, 25),
               (7, 4, 7, 120, 40)]
SCORES_OF_WORDS = {3: 5, 4: 10, 5: 20, 6: 30, 7: 50}
DAILY_ENTRIES = 32  # entry d serves day d of the month; entry 0 is never read


def letter_key(word):
    return "".join(sorted(word))


def sub_keys(word):
    """Sorted-letter keys of every sub-multiset of the word's letters with 3 letters or more."""
    letters = sorted(word)
    keys = set()
    n = len(letters)
    for mask in range(1, 1 << n):
        if bin(mask).count("1") >= 3:
            keys.add("".join(letters[i] for i in range(n) if mask >> i & 1))
    return sorted(keys)  # sorted: set order changes from run to run


class Pool:
    """Words grouped by their letters, with a familiarity for each."""

    def __init__(self, words, familiarity):
        self.familiarity = familiarity
        self.by_key = collections.defaultdict(list)
        for w in words:
            self.by_key[letter_key(w)].append(w)

    def spellable(self, base, min_len=3, max_len=7):
        found = []
        for key in sub_keys(base):
            if min_len <= len(key) <= max_len:
                found.extend(self.by_key.get(key, []))
        return found


def chapter_sizes():
    sizes = []
    while sum(sizes) < LEVEL_COUNT:
        sizes.append(CHAPTER_SIZES[len(sizes)] if len(sizes) < len(CHAPTER_SIZES) else LAST_CHAPTER_SIZE)
    sizes[-1] -= sum(sizes) - LEVEL_COUNT
    return sizes


def ramp_at(index):
    choices = [row for start, row in RAMP if start <= index][-1]
    return choices[index % len(choices)]


def pick_targets(base, count, targets, recent, rng):
    """The base word and count - 1 other familiar words spelled from it, or None. Words the last
    levels used, plurals beside their singulars and three-letter words on big wheels are picked
    less often, so that levels do not all share the same few short words."""
    others = [w for w in targets.spellable(base) if w != base and w not in NOT_TARGETS and
              targets.familiarity[w] >= TARGET_FAMILIARITY]
    if len(others) < count - 1:
        return None
    most_short = max(2, count // 3) if len(base) >= 5 else count
    chosen = set()

    def weight(w):
        score = math.log(1 + targets.familiarity[w]) * rng.uniform(0.7, 1.3)
        score *= 1 + 0.2 * (len(w) - 3)
        score *= 0.6 ** recent[w]
        if (w.endswith("s") and w[:-1] in chosen) or (w + "s") in chosen:
            score *= 0.25
        return score

    for _ in range(count - 1):
        short = sum(1 for w in chosen if len(w) == 3)
        pool = [w for w in others if w not in chosen and (len(w) > 3 or short < most_short)]
        if not pool:
            return None
        chosen.add(max(pool, key=weight))
    return [base] + sorted(chosen, key=lambda w: (len(w), -targets.familiarity[w], w))


def build_levels(targets, rng):
    by_size = collections.defaultdict(list)
    for w in targets.familiarity:
        if w not in NOT_TARGETS:  # the base word is a target too
            by_size[len(w)].append(w)
    for size in by_size:
        by_size[size].sort(key=lambda w: (-targets.familiarity[w], w))

    used_bases = set()
    last_seen = {}  # letter key -> last level index
    levels = []
    recent = collections.Counter()  # target words of the last RECENT_LEVELS levels
    for index in range(LEVEL_COUNT):
        size, fewest, most = ramp_at(index)
        count = rng.randint(fewest, most)
        level = None
        floor = BASE_FAMILIARITY[size]
        while level is None:
            # Familiar base words first, with a little shuffle so neighbouring levels differ.
            candidates = [w for w in by_size[size] if w not in used_bases and
                          targets.familiarity[w] >= floor]
            window = candidates[:40]
            rng.shuffle(window)
            for base in window + candidates[40:]:
                key = letter_key(base)
                if key in last_seen and index - last_seen[key] <= LETTER_SET_GAP:
                    continue
                picked = pick_targets(base, count, targets, recent, rng)
                if picked:
                    level = picked
                    break
            if level is None:
                if floor == 0:
                    count -= 1
                else:
                    floor -= 1
        used_bases.add(level[0])
        last_seen[letter_key(level[0])] = index
        levels.append(sorted(level, key=lambda w: len(w)))
        recent.update(level)
        if index >= RECENT_LEVELS:
            recent.subtract(levels[index - RECENT_LEVELS])
    return levels


def build_daily(targets, answers_pool, level_bases, rng):
    """Five lists of DAILY_ENTRIES entries. Each entry's letters are a shuffled common word; its
    hints are familiar answers whose scores alone reach the slot's target, so the hint never runs
    dry before the level is won."""
    used = set(level_bases)
    used_keys = set()  # no two daily entries share their letters
    slots = []
    for size, min_len, max_len, target, _ in DAILY_SLOTS:
        bases = sorted(w for w in targets.familiarity if len(w) == size and w not in used and
                       w not in NOT_TARGETS and targets.familiarity[w] >= 10)
        rng.shuffle(bases)
        entries = []
        for base in bases:
            if len(entries) == DAILY_ENTRIES:
                break
            if letter_key(base) in used_keys:
                continue
            familiar = [w for w in targets.spellable(base, min_len, max_len)
                        if targets.familiarity[w] >= TARGET_FAMILIARITY and w not in NOT_TARGETS]
            familiar.sort(key=lambda w: (-targets.familiarity[w], w))
            everything = answers_pool.spellable(base, min_len, max_len)
            # Enough familiar words to win twice over, so the level does not hinge on rare ones.
            if sum(SCORES_OF_WORDS[len(w)] for w in familiar) < 2 * target:
                continue
            hints, total = [], 0
            for w in familiar:
                if total >= target:
                    break
                hints.append(w)
                total += SCORES_OF_WORDS[len(w)]
            if len(hints) < 3 or len(everything) > 80:
                continue
            letters = list(base.upper())
            while "".join(letters).lower() in answers_pool.by_key.get(letter_key(base), []):
                rng.shuffle(letters)
            used.add(base)
            used_keys.add(letter_key(base))
            entries.append({"letter": "-".join(letters), "hint": [h.upper() for h in hints]})
        if len(entries) < DAILY_ENTRIES:
            raise SystemExit(f"not enough daily words of {size} letters")
        slots.append(entries)
    return slots


def write_json(name, value, indent=None):
    path = os.path.join(LEVELS_DIR, name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=indent)
        f.write("\n")
    print(f"{path}: {os.path.getsize(path)} bytes")


def main():
    wordnet = WordNet()
    valid, common = load_lists(wordnet)
    rng = random.Random(SEED)
    familiarity = {w: wordnet.familiarity(w) for w in common if 3 <= len(w) <= 7}
    targets = Pool([w for w in familiarity if familiarity[w] >= 0],
                   {w: f for w, f in familiarity.items() if f >= 0})
    answers_pool = Pool([w for w in valid if 3 <= len(w) <= 7], {})

    levels = build_levels(targets, rng)
    sizes = chapter_sizes()
    chapters, start = [], 0
    for size in sizes:
        chapters.append({"levels": [{"words": "-".join(w.upper() for w in level)}
                                    for level in levels[start:start + size]]})
        start += size
    os.makedirs(LEVELS_DIR, exist_ok=True)
    write_json("levels.json", {"chapters": chapters}, indent=1)

    write_json("daily_config.json", {
        "targetScores": [slot[3] for slot in DAILY_SLOTS],
        "wordLengths": [f"{slot[1]}-{slot[2]}" for slot in DAILY_SLOTS],
        "bonus": [slot[4] for slot in DAILY_SLOTS],
        "scoresOfWords": [f"{length}-{score}" for length, score in SCORES_OF_WORDS.items()],
    }, indent=1)

    bases = {max(level, key=len) for level in levels}
    slots = build_daily(targets, answers_pool, bases, rng)
    write_json("daily_levels.json", {f"level{i + 1}": slot for i, slot in enumerate(slots)}, indent=1)
    print(f"{len(levels)} levels in {len(chapters)} chapters")


if __name__ == "__main__":
    main()
