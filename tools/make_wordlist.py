#!/usr/bin/env python3
"""Writes resources/levels/words.json, the valid-word list: {"words": [lower-case words]}.

Run by hand after changing the filters or the blocklist; the output is committed.
"""

import json
import os

from wordnet import WordNet
from wordsource import RESOURCE_DIR, load_lists


def main():
    valid, _ = load_lists(WordNet())
    path = os.path.join(RESOURCE_DIR, "levels", "words.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"words": [\n')
        f.write(",\n".join(json.dumps(w) for w in valid))
        f.write("\n]}\n")
    print(f"{path}: {len(valid)} words")


if __name__ == "__main__":
    main()
