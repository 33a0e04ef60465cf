/*
 * Builds a word's letters with their stars and tags, and answers questions about them by scanning
 * the letters on each call, so no stored count has to be kept in step. Both the constructor and
 * TryAddMoreTag place tags through drawIndices, which picks distinct random positions and tries to
 * keep off a lone star. The constructor hands out gold in draw order, while TryAddMoreTag sorts
 * the positions first.
 */
#include "game/core/WordData.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/engine/Random.h"

namespace {

// Up to `count` distinct indices below n, in draw order. A draw that lands on `avoid` is drawn again,
// five draws in all at most, so it may still end there.
std::vector<int32_t> drawIndices(int32_t n, int32_t count, int32_t avoid) {
    // A negative n gives an empty pool, and a count above n stops when the pool runs out: n = 3
    // with count = 5 yields 3 indices.
    std::vector<int32_t> pool(static_cast<size_t>(std::max(n, 0)));
    std::iota(pool.begin(), pool.end(), 0);
    std::vector<int32_t> drawn;
    for (int32_t k = 0; k < count && !pool.empty(); ++k) {
        size_t at = 0;
        for (int32_t tries = 0; tries < 5; ++tries) {
            at = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(pool.size())));
            // A negative avoid accepts the first draw. The limit on tries also ends the loop when
            // the avoided index is the only one left.
            if (avoid < 0 || pool[at] != avoid) break;
        }
        drawn.push_back(pool[at]);
        // Removing the drawn index is what keeps later draws distinct.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return drawn;
}

}  // namespace

LetterData::LetterData(std::string word_, int32_t iLetter_, bool haveStar_, bool haveTag_, bool haveGoldTag_)
    : word(std::move(word_)),
      iLetter(iLetter_),
      haveStar(haveStar_),
      haveTag(haveTag_),
      haveGoldTag(haveGoldTag_) {}

void LetterData::SetHaveTag(bool isGold) {
    if (isGold) {
        haveGoldTag = true;
    } else {
        haveTag = true;
    }
}

WordData::WordData(std::string word_, bool oneStar, bool fullStar, int32_t nTags, int32_t nGoldTags)
    : word(std::move(word_)) {
    const int32_t n = static_cast<int32_t>(word.size());
    // The n > 0 test keeps an empty word from drawing out of an empty range.
    const int32_t star = oneStar && n > 0 ? engine::Random::Range(0, n) : -1;
    std::vector<std::pair<bool, bool>> slots(static_cast<size_t>(n));  // tagged, gold
    if (nTags + nGoldTags > 0) {
        int32_t goldLeft = nGoldTags;
        for (int32_t i : drawIndices(n, nTags + nGoldTags, oneStar ? star : -1)) {
            // With nTags = 2 and nGoldTags = 1, draws 3, 0, 4 make letter 3 gold and letters 0 and
            // 4 normal.
            slots[static_cast<size_t>(i)] = {true, goldLeft-- > 0};
        }
    }
    letters.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const auto [tagged, gold] = slots[static_cast<size_t>(i)];
        letters.emplace_back(word, i, i == star || fullStar, tagged && !gold, tagged && gold);
    }
}

bool WordData::IsHaveStar() const {
    return std::any_of(letters.begin(), letters.end(), [](const LetterData& l) { return l.haveStar; });
}

bool WordData::IsFullStar() const {
    return std::all_of(letters.begin(), letters.end(), [](const LetterData& l) { return l.haveStar; });
}

// The pointer leads into letters, so it must not be kept across a change to that vector.
const LetterData* WordData::GetHaveStarLetter() const {
    const int32_t index = GetHaveStarLetterIndex();
    return index < 0 ? nullptr : &letters[static_cast<size_t>(index)];
}

int32_t WordData::GetHaveStarLetterIndex() const {
    for (size_t i = 0; i < letters.size(); ++i)
        if (letters[i].haveStar) return static_cast<int32_t>(i);
    return -1;
}

int32_t WordData::GetNStar() const {
    return static_cast<int32_t>(
        std::count_if(letters.begin(), letters.end(), [](const LetterData& l) { return l.haveStar; }));
}

int32_t WordData::GetNTag() const {
    int32_t total = 0;
    // A letter holding both flags counts 3.
    for (const LetterData& l : letters) total += (l.haveTag ? 1 : 0) + (l.haveGoldTag ? 2 : 0);
    return total;
}

bool WordData::IsRevealedAnyLetter() const {
    return GetNBoosterRevealedLetter() > 0;
}

int32_t WordData::GetNBoosterRevealedLetter() const {
    return static_cast<int32_t>(
        std::count_if(letters.begin(), letters.end(), [](const LetterData& l) { return l.boosterRevealed; }));
}

bool WordData::IsFullBoosterRevealed() const {
    return std::all_of(letters.begin(), letters.end(), [](const LetterData& l) { return l.boosterRevealed; });
}

std::vector<LetterData> WordData::GetLettersNotRevealed() const {
    std::vector<LetterData> out;
    for (const LetterData& l : letters)
        if (!l.boosterRevealed) out.push_back(l);
    return out;
}

void WordData::TryAddMoreTag(int32_t totalTags, int32_t goldTags) {
    if (totalTags <= 0) return;
    // When all letters are starred there is no single one to keep clear, so nothing is avoided; a
    // starred one-letter word falls under this too.
    const int32_t avoid = IsHaveStar() && !IsFullStar() ? GetHaveStarLetterIndex() : -1;
    std::vector<int32_t> drawn = drawIndices(static_cast<int32_t>(letters.size()), totalTags, avoid);
    // Here totalTags includes the gold ones: for (3, 1), draws 4, 0, 2 sort to 0, 2, 4 and letter
    // 0 gets the gold tag.
    std::sort(drawn.begin(), drawn.end());
    int32_t goldLeft = goldTags;
    for (int32_t i : drawn) letters[static_cast<size_t>(i)].SetHaveTag(goldLeft-- > 0);
}
