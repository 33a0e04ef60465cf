"""Reads Debian's WordNet database (package wordnet-base) from /usr/share/wordnet.

Only what the generators need: the lemma index, the sense-tagged corpus counts and the word
forms of the glosses (together a familiarity score), the synset glosses, and WordNet's own rules for finding the base form of an
inflected word (plural nouns, verb forms, comparatives).
"""

import collections
import os
import re

WORDNET_DIR = "/usr/share/wordnet"

POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
POS_NAMES = {"n": "noun", "v": "verb", "a": "adjective", "s": "adjective", "r": "adverb"}

# WordNet's detachment rules: (suffix, replacement) per part of speech, tried in this order.
SUFFIX_RULES = {
    "n": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"), ("shes", "sh"),
          ("men", "man"), ("ies", "y")],
    "v": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""), ("ing", "e"),
          ("ing", "")],
    "a": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "r": [],
}


class Lemma:
    """One lemma of one part of speech: its synset offsets, most frequent sense first."""

    def __init__(self, pos, offsets):
        self.pos = pos
        self.offsets = offsets


class WordNet:
    def __init__(self, root=WORDNET_DIR):
        self.root = root
        self.index = {}  # (lemma, pos) -> Lemma
        self.exceptions = {}  # (inflected, pos) -> [base forms]
        self._data = {}
        self.counts = {}  # (lemma, pos) -> times its senses were tagged in the sense-tagged corpus
        for pos, name in POS_FILES.items():
            self._read_index(pos, os.path.join(root, "index." + name))
            self._read_exceptions(pos, os.path.join(root, name + ".exc"))
            with open(os.path.join(root, "data." + name), "rb") as f:
                self._data[pos] = f.read()
        self._read_counts(os.path.join(root, "cntlist.rev"))
        self.form_counts = self._count_gloss_words()

    def _read_index(self, pos, path):
        with open(path, encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                parts = line.split()
                lemma = parts[0]
                synset_count = int(parts[2])
                pointer_count = int(parts[3])
                offsets = [int(o) for o in parts[6 + pointer_count:6 + pointer_count + synset_count]]
                self.index[(lemma, pos)] = Lemma(pos, offsets)

    def _read_counts(self, path):
        # Sense keys read lemma%type:..., type 1 noun, 2 verb, 3 adjective, 4 adverb, 5 satellite.
        pos_of_type = {"1": "n", "2": "v", "3": "a", "4": "r", "5": "a"}
        with open(path, encoding="latin-1") as f:
            for line in f:
                key, _, count = line.split()
                lemma, rest = key.split("%", 1)
                pos = pos_of_type[rest[0]]
                self.counts[(lemma, pos)] = self.counts.get((lemma, pos), 0) + int(count)

    def _read_exceptions(self, pos, path):
        with open(path, encoding="latin-1") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2:
                    self.exceptions.setdefault((parts[0], pos), []).extend(parts[1:])

    def _count_gloss_words(self):
        """How often each word form occurs in the glosses and examples: a frequency of the forms
        themselves, which tells the everyday "does" from the rare "dos"."""
        counts = collections.Counter()
        for data in self._data.values():
            for line in data.decode("latin-1").splitlines():
                if not line.startswith(" ") and " | " in line:
                    counts.update(re.findall(r"[a-z]+", line.split(" | ", 1)[1].lower()))
        return counts

    def base_forms(self, word):
        """Every (lemma, pos) that the word is a form of, the word itself first when it is a lemma."""
        found = []

        def add(lemma, pos):
            if (lemma, pos) in self.index and (lemma, pos) not in found:
                found.append((lemma, pos))

        for pos in POS_FILES:
            add(word, pos)
            for base in self.exceptions.get((word, pos), []):
                add(base, pos)
            for suffix, replacement in SUFFIX_RULES[pos]:
                if word.endswith(suffix) and len(word) > len(suffix):
                    add(word[: len(word) - len(suffix)] + replacement, pos)
        return found

    def familiarity(self, word):
        """How often the form occurs in the glosses plus the corpus count of the word as a lemma;
        -1 when WordNet knows neither the word nor a base form of it (it has no meaning then)."""
        if not self.base_forms(word):
            return -1
        lemma_count = sum(self.counts.get((word, pos), 0) for pos in POS_FILES)
        return self.form_counts[word] + lemma_count

    def gloss(self, pos, offset):
        """The definition part of a synset's gloss (examples after it are dropped) and its pos letter."""
        data = self._data[pos]
        end = data.index(b"\n", offset)
        line = data[offset:end].decode("latin-1")
        fields = line.split(" ", 3)
        synset_pos = fields[2]
        gloss = line.split(" | ", 1)[1].strip() if " | " in line else ""
        # Examples follow the definition as '; "..."'.
        cut = gloss.find('; "')
        if cut >= 0:
            gloss = gloss[:cut]
        if gloss.startswith('"'):
            gloss = ""
        return gloss.strip().rstrip(";").strip(), synset_pos

    def senses(self, word):
        """(lemma, pos letter, gloss) for the word's senses, most familiar lemma first."""
        forms = sorted(self.base_forms(word), key=lambda key: -self.counts.get(key, 0))
        result = []
        for lemma, pos in forms:
            for offset in self.index[(lemma, pos)].offsets:
                gloss, synset_pos = self.gloss(pos, offset)
                if gloss:
                    result.append((lemma, synset_pos, gloss))
        return result
