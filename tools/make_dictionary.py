#!/usr/bin/env python3
"""Writes the word meanings that the embedded realtime database serves as its node "dict2":

  resources/dictionary/dict2/<first letter>.json   {"word": ["1. meaning|noun", ...], ...}

One file per first letter, so that reading one word means parsing one small file. Every word a
player can meet has an entry when WordNet knows it: each level's target words and every other valid
word its wheel spells (the bonus words), and each daily level's hint words and answers. A meaning
reads "<n>. <definition>|<part of speech>"; a sense of another form of the word (the singular of a
plural, the infinitive of a verb form) names that form first: "2. cat: feline mammal ...|noun".

Run by hand after make_levels.py; the output is committed.
"""

import collections
import json
import os
import shutil

from make_levels import Pool
from wordnet import POS_NAMES, WordNet
from wordsource import RESOURCE_DIR

MEANINGS_PER_WORD = 5
LEVELS_DIR = os.path.join(RESOURCE_DIR, "levels")
OUT_DIR = os.path.join(RESOURCE_DIR, "dictionary", "dict2")


def load(name):
    with open(os.path.join(LEVELS_DIR, name), encoding="utf-8") as f:
        return json.load(f)


def words_to_define():
    valid = load("words.json")["words"]
    pool = Pool([w for w in valid if 3 <= len(w) <= 7], {})
    words = set()
    for chapter in load("levels.json")["chapters"]:
        for level in chapter["levels"]:
            targets = level["words"].lower().split("-")
            words.update(targets)
            words.update(pool.spellable(max(targets, key=len)))
    config = load("daily_config.json")
    daily = load("daily_levels.json")
    for slot in range(5):
        low, high = (int(n) for n in config["wordLengths"][slot].split("-"))
        for entry in daily[f"level{slot + 1}"]:
            words.update(h.lower() for h in entry["hint"])
            words.update(pool.spellable(entry["letter"].replace("-", "").lower(), low, high))
    return words


def meanings(wordnet, word):
    result, seen = [], set()
    for lemma, pos, gloss in wordnet.senses(word):
        text = gloss.replace("|", "/")
        if lemma != word:
            text = f"{lemma}: {text}"
        if text in seen:
            continue
        seen.add(text)
        result.append(f"{len(result) + 1}. {text}|{POS_NAMES[pos]}")
        if len(result) == MEANINGS_PER_WORD:
            break
    return result


def main():
    wordnet = WordNet()
    by_letter = collections.defaultdict(dict)
    for word in sorted(words_to_define()):
        found = meanings(wordnet, word)
        if found:
            by_letter[word[0]][word] = found
    shutil.rmtree(OUT_DIR, ignore_errors=True)
    os.makedirs(OUT_DIR)
    total = 0
    for letter, entries in sorted(by_letter.items()):
        path = os.path.join(OUT_DIR, letter + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write("{\n")
            f.write(",\n".join(f"{json.dumps(w)}: {json.dumps(m, ensure_ascii=False)}"
                               for w, m in entries.items()))
            f.write("\n}\n")
        total += len(entries)
    print(f"{OUT_DIR}: {total} words in {len(by_letter)} files")


if __name__ == "__main__":
    main()
