/*
 * Rebuilds the lookup set as views into the listed strings, dropping earlier entries first.
 */
#include "game/core/Words.h"

void Words::BuildIndex() {
    index_.clear();
    index_.reserve(words.size());
    for (const std::string& word : words) index_.insert(word);
}
