"""The word sources every generator shares: Debian's American English lists (packages wamerican and
wamerican-small) filtered into game words, and the blocklist kept beside this file."""

import os
import re

DICT_DIR = "/usr/share/dict"
FULL_LIST = os.path.join(DICT_DIR, "american-english")
SMALL_LIST = os.path.join(DICT_DIR, "american-english-small")
TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(TOOLS_DIR)
RESOURCE_DIR = os.path.join(REPO_DIR, "resources")

# The lists carry unit and other abbreviations among their two-letter entries; these are the words.
TWO_LETTER_WORDS = set(
    "ad ah am an as at aw ax ay be by do eh em ex go ha he hi ho id if in is it la lo ma me mi mo "
    "mu my no nu of oh on or ow ox pa pi re so to uh um up us we ye yo".split())

# Words without a vowel that are words all the same; every other one is an abbreviation.
VOWELLESS_WORDS = {"brr", "hmm", "nth", "psst", "shh", "tsk"}

# Real words that also read as Roman numerals.
NUMERAL_WORDS = {"mi", "mix", "xi"}

ROMAN_NUMERAL = re.compile(r"m{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})")


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip()]


def read_list_file(path):
    """The entries of a list file kept beside this file: one a line, "#" lines left out."""
    return [line for line in read_lines(path) if not line.startswith("#")]


class Blocklist:
    def __init__(self, path=os.path.join(TOOLS_DIR, "blocklist.txt")):
        self.exact = set()
        self.stems = []
        for line in read_list_file(path):
            if line.endswith("*"):
                self.stems.append(line[:-1])
            else:
                self.exact.add(line)

    def blocks(self, word):
        return word in self.exact or any(word.startswith(stem) for stem in self.stems)


def is_game_word(word, known, blocklist):
    """A lower-case ASCII word of 2 letters or more that is a word rather than an abbreviation,
    a numeral or a blocked word. `known` says whether WordNet or the common list holds it."""
    if not re.fullmatch(r"[a-z]{2,}", word):
        return False
    if len(word) == 2 and word not in TWO_LETTER_WORDS:
        return False
    if not re.search(r"[aeiouy]", word) and word not in VOWELLESS_WORDS:
        return False
    if ROMAN_NUMERAL.fullmatch(word) and word not in NUMERAL_WORDS:
        return False
    return known(word) and not blocklist.blocks(word)


def load_lists(wordnet):
    """(valid words, common words): sorted lists. Valid words come from both lists; a word only in
    the full list must be known to WordNet, which keeps out its lower-case abbreviations. Common
    words are the valid words of the small list."""
    blocklist = Blocklist()
    small = set(read_lines(SMALL_LIST))
    full = set(read_lines(FULL_LIST))

    def known(word):
        return word in small or len(word) == 2 or wordnet.familiarity(word) >= 0

    valid = sorted(w for w in small | full if is_game_word(w, known, blocklist))
    common = [w for w in valid if w in small]
    return valid, common
