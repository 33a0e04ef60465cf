/*
 * Builds and lays out the board's word rows, and passes reveals and animations on to the row found
 * by its word. Rows are recorded twice: _blocksWordDictionary finds one by word, while
 * _blockWordsChilds keeps the board order that the layout follows, so newRow and clearBoard change
 * both. A level start clears the board, puts rows or legend lines into the first column and lays
 * them out. For rows, autoColumns tries column counts, autoColumns2 places the rows, and refresh
 * sets the gaps and the scale. Daily words later replace the legend and repeat this layout.
 */
#include "game/core/BoardController.h"

#include <algorithm>

#include "foundation/LogUtils.h"
#include "foundation/RectUtils.h"
#include "game/core/BlockController.h"
#include "game/core/BlocksWordController.h"
#include "game/core/DCTutorialLineController.h"
#include "game/core/GameController.h"
#include "game/core/WordData.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/widgets/ContentSizers.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"
#include "ui/widgets/HorizontalAlignChilds.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"
#include "ui/widgets/RectTransformScaler.h"
#include "ui/widgets/VerticalContentSizeFitter.h"

ENGINE_REGISTER_COMPONENT(BoardController);

namespace {
constexpr engine::Color kPickTint{0.5f, 0.5f, 0.5f, 1};
constexpr float kBaseSpacing = 15, kTwoRowsSpacing = 46, kThreeRowsSpacing = 33, kSpreadPadding = 10;
}  // namespace

void BoardController::Awake() {
    auto holder = [](const engine::Ref<engine::SceneObject>& object) {
        return object ? object->transform() : nullptr;
    };
    // A pool exists only when its template is set. requirePools later reports a missing block or
    // row pool, while a missing line pool just means no legend.
    if (_blockTemplate)
        _blocksPool = std::make_unique<SimplePoolManager<BlockController>>(
            _blockTemplate.Get(), holder(_deactiveBlocksParent), kBlocksInAdvance);
    if (_blocksWordTemplate)
        _blocksWordPool = std::make_unique<SimplePoolManager<BlocksWordController>>(
            _blocksWordTemplate.Get(), holder(_deactiveBlocksWordsParent), kRowsInAdvance);
    if (_dcLineTemplate)
        _dcLinesPool = std::make_unique<SimplePoolManager<DCTutorialLineController>>(
            _dcLineTemplate.Get(), holder(_deactiveDcLinesParent), kLinesInAdvance);
}

void BoardController::requirePools() const {
    // Checking for four columns here lets the layout pass indices 0 to 3 to column(), whose at()
    // throws past the end of the list.
    if (!_blocksPool || !_blocksWordPool || _zoneColumns.size() < static_cast<size_t>(kMaxColumns))
        throw LogUtils::Exception("[BoardController] The board's templates or columns are not set.");
}

engine::Transform* BoardController::column(int32_t index) const {
    const VerticalContentSizeFitter* fitter = _zoneColumns.at(static_cast<size_t>(index)).Get();
    return fitter ? fitter->transform() : nullptr;
}

// ---- Pools ----

BlockController* BoardController::PoolInstantiateABlock(engine::Transform* parent) {
    requirePools();
    return _blocksPool->PoolInstantiate(parent);
}

void BoardController::PoolDestroyBlock(BlockController* block) {
    if (block && _blocksPool) _blocksPool->PoolDestroy(block);
}

BlocksWordController* BoardController::newRow(const std::string& word, engine::Transform* parent) {
    BlocksWordController* row = _blocksWordPool->PoolInstantiate(parent);
    // A pooled row may have been returned in mid-fade, with a low alpha left by AnimateStartLevel.
    if (engine::CanvasGroup* group = row->RowGroup()) group->SetAlpha(1);
    _blocksWordDictionary[word] = row;
    _blockWordsChilds.push_back(row->sceneObject());
    return row;
}

void BoardController::clearBoard() {
    _blockWordsChilds.clear();
    // Returning a row also returns its blocks, through its PoolElementPreDestroy and
    // PoolDestroyBlock, so the block pool must still exist here.
    for (const auto& [word, row] : _blocksWordDictionary)
        if (row && _blocksWordPool) _blocksWordPool->PoolDestroy(row.Get());
    _blocksWordDictionary.clear();
    for (const auto& line : _dcLines)
        if (line && _dcLinesPool) _dcLinesPool->PoolDestroy(line.Get());
    _dcLines.clear();
}

// ---- Normal level ----

void BoardController::InitNormalGameWords(const std::vector<std::string>& notAnsweredWords,
                                          const std::vector<WordData>& fullAnswerWords) {
    requirePools();
    if (engine::Image* image = _boardImage.Get()) image->SetColor(engine::Color::white());
    clearBoard();
    if (_bigZoneParent) RectUtils::SetTop(_bigZoneParent.Get(), kNormalTopOffset);
    for (const WordData& data : fullAnswerWords)
        newRow(data.word, column(0))->Init(data.word, &data.letters, this);
    autoColumns();
    for (const WordData& data : fullAnswerWords) {
        // A word missing from notAnsweredWords counts as found, so its whole row is shown.
        if (std::find(notAnsweredWords.begin(), notAnsweredWords.end(), data.word) == notAnsweredWords.end())
            if (BlocksWordController* row = GetBlockWordController(data.word)) row->ResumeRevealAllLetters();
    }
    for (const std::string& word : notAnsweredWords) {
        const WordData* data = nullptr;
        for (const WordData& candidate : fullAnswerWords)
            if (candidate.word == word) data = &candidate;
        BlocksWordController* row = GetBlockWordController(word);
        if (!data || !row) continue;
        for (const LetterData& letter : data->letters) {
            // The answered flag wins over boosterRevealed, so a letter with both gets only the
            // plain resume.
            if (letter.answered) {
                row->ResumeRevealLetter(letter.iLetter);
            } else if (letter.boosterRevealed) {
                row->BoosterRevealLetter(letter.iLetter, true);
            }
        }
    }
}

float BoardController::KeepBottomAbove(float worldY) {
    engine::RectTransform* rect = sceneObject()->rectTransform();
    const auto* parent = rect ? dynamic_cast<const engine::RectTransform*>(rect->parent()) : nullptr;
    if (!parent) return worldY;
    // Taken on the first call only, before the offset is changed below, so later calls can lower
    // the edge again but not under the template's value.
    if (!_templateBottomOffset) _templateBottomOffset = rect->offsetMin().y;
    // In the parent's frame, which the board's own grow and shrink animations leave alone.
    const engine::Rect area = parent->rect();
    const float anchorY = area.yMin() + rect->anchorMin().y * area.height;
    const float target = parent->InverseTransformPoint({0, worldY, 0}).y - anchorY;
    // The target is measured from the anchor: an anchor at -500 and a wanted height at local -320
    // give 180. With a template offset of 100, that raises the edge to 180, while a target of 60
    // would leave it at 100.
    const float offset = std::max(*_templateBottomOffset, target);
    rect->SetOffsetMin({rect->offsetMin().x, offset});
    return parent->TransformPoint({0, anchorY + offset, 0}).y;
}

void BoardController::AnimateStartLevel() {
    // Old countdowns go first, or a shrink still running from AnimateSwitchLevel could work
    // against the grow.
    CountdownUtilsExtensions::ClearCountdowns(sceneObject());
    transform()->SetLocalScale({0, 0, 1});
    CountdownUtilsExtensions::_LocalScale(this, 0, 1, kStartGrowTime);
    for (const auto& object : _blockWordsChilds) {
        const BlocksWordController* row = object ? object->GetComponent<BlocksWordController>() : nullptr;
        engine::CanvasGroup* group = row ? row->RowGroup() : nullptr;
        if (!group) continue;
        // Hidden at once because the fade waits 0.2 s; otherwise the rows would show at full alpha
        // during the wait. They are fully visible after 0.7 s, while the board is grown at 0.4 s.
        group->SetAlpha(0);
        CountdownUtilsExtensions::_Alpha(group, 0, 1, kRowFadeTime)->SetDelay(kRowFadeDelay);
    }
}

float BoardController::AnimateSwitchLevel() {
    CountdownUtilsExtensions::_LocalScale(this, 1, 0, kSwitchTime)->SetEasing(EasingTypes::_4_Out);
    return kSwitchTime;
}

void BoardController::RevealAnswer(const std::string& word) {
    if (BlocksWordController* row = GetBlockWordController(word)) row->RevealAnswer();
}

void BoardController::BoosterRevealLetter(const std::string& word, int32_t iLetter, bool isResumingGame) {
    if (BlocksWordController* row = GetBlockWordController(word))
        row->BoosterRevealLetter(iLetter, isResumingGame);
}

void BoardController::BoosterRevealWord(const std::string& word, bool isResumingGame) {
    if (BlocksWordController* row = GetBlockWordController(word))
        row->BoosterRevealAllLetters(isResumingGame);
}

void BoardController::InitForMagicBooster(bool magicBoosterEnabled) {
    if (engine::Image* image = _boardImage.Get())
        image->SetColor(magicBoosterEnabled ? kPickTint : engine::Color::white());
    for (const auto& [word, row] : _blocksWordDictionary)
        if (row) row->InitForMagicBooster(magicBoosterEnabled);
}

void BoardController::AnimateWordFound(const std::string& word) {
    if (BlocksWordController* row = GetBlockWordController(word)) row->AnimateWordFound();
}

BlockController* BoardController::GetBlockControllerOfLetter(const std::string& word, int32_t iLetter) const {
    const BlocksWordController* row = GetBlockWordController(word);
    return row ? row->GetBlockControllerOfLetter(iLetter) : nullptr;
}

BlocksWordController* BoardController::GetBlockWordController(const std::string& word) const {
    const auto found = _blocksWordDictionary.find(word);
    return found == _blocksWordDictionary.end() ? nullptr : found->second.Get();
}

// ---- Columns ----

float BoardController::WordAreaScale() const {
    const RectTransformScaler* scaler = _zoneScaler.Get();
    // Without a scaler the answer is 1 for any layout, so autoColumns sees no gain from a second
    // column and keeps one.
    return scaler ? scaler->transform()->localScale().x : 1;
}

int32_t BoardController::ColumnCount() const {
    int32_t shown = 0;
    for (const auto& column : _zoneColumns)
        if (column && column->sceneObject()->activeSelf()) ++shown;
    return shown;
}

int32_t BoardController::ColumnOf(const BlocksWordController* row) const {
    if (!row) return -1;
    for (size_t i = 0; i < _zoneColumns.size(); ++i)
        if (_zoneColumns[i] && row->transform()->parent() == _zoneColumns[i]->transform())
            return static_cast<int32_t>(i);
    return -1;
}

// Finds the column count by trial: each pass really lays the rows out and reads the resulting
// scale, and the first count that brings no growth ends the search. Scales of 0.5, 0.8 and 0.7 for
// one, two and three columns stop at k = 3 and keep 2. If the scale grows every time, four columns
// stay.
void BoardController::autoColumns() {
    const size_t n = _blockWordsChilds.size();
    if (n <= static_cast<size_t>(kMaxColumns)) {
        autoColumns2(1, true);
        return;
    }
    int32_t kept = kMaxColumns;
    float previous = 0;
    for (int32_t k = 1; k <= kMaxColumns; ++k) {
        autoColumns2(k, false);
        const float scale = WordAreaScale();
        if (k > 1 && scale <= previous) {
            kept = k - 1;
            break;
        }
        previous = scale;
    }
    // Needed even when the last trial had the kept count, because trials skip the final spacing
    // and may leave one column too many.
    autoColumns2(kept, true);
}

void BoardController::autoColumns2(int32_t columns, bool final) {
    const int32_t n = static_cast<int32_t>(_blockWordsChilds.size());
    HorizontalAlignChilds* left = _leftZoneHorizontalAlignChilds.Get();
    if (columns <= 1) {
        if (left) left->SetMidAlignment();
        for (int32_t i = 1; i < static_cast<int32_t>(_zoneColumns.size()); ++i)
            if (engine::Transform* c = column(i)) c->sceneObject()->SetActive(false);
        for (const auto& row : _blockWordsChilds) {
            if (!row) continue;
            // Earlier trials may have spread the rows over several columns; moving each to the end
            // in turn restores board order.
            row->transform()->SetParent(column(0), false);
            row->transform()->SetAsLastSibling();
        }
    } else {
        if (left) left->SetLeftAlignment();
        for (int32_t i = 1; i < static_cast<int32_t>(_zoneColumns.size()); ++i)
            if (engine::Transform* c = column(i)) c->sceneObject()->SetActive(i < columns);
        // Rounded up: 10 rows in 4 columns give (10 + 3) / 4 = 3 a column, so rows 0-2, 3-5, 6-8
        // and 9. With no rows it is 0, but then the loop never divides by it.
        const int32_t perColumn = (n + columns - 1) / columns;
        for (int32_t i = 0; i < n; ++i) {
            engine::SceneObject* row = _blockWordsChilds[static_cast<size_t>(i)].Get();
            if (!row) continue;
            row->transform()->SetParent(column(std::min(i / perColumn, columns - 1)), false);
            row->transform()->SetAsLastSibling();
        }
    }
    refresh(final);
}

void BoardController::setColumnsSpacing(float padding, float spacing, int32_t preferredChildren) {
    _spacing = spacing;
    for (const auto& column : _zoneColumns) {
        if (!column) continue;
        column->SetPadding(padding, padding);
        column->SetSpacing(spacing, preferredChildren);
    }
}

void BoardController::refresh(bool final) {
    engine::Transform* first = column(0);
    // Rows fill the first column first, so no column holds more, and its child count m sets the
    // gap. On a new daily board it counts the legend lines instead.
    const int32_t m = first ? first->childCount() : 0;
    const int32_t n = static_cast<int32_t>(_blockWordsChilds.size());
    float spacing = kBaseSpacing;
    if (final && m == 2) spacing = kTwoRowsSpacing;
    if (final && m == 3) spacing = kThreeRowsSpacing;
    setColumnsSpacing(0, spacing, m);
    if (HorizontalContentSizeFitter* fitter = _zoneContentFitter.Get()) fitter->Refresh(true);
    if (VerticalContentSizer* sizer = _zoneVerticalSizer.Get()) sizer->Refresh(false);
    RectTransformScaler* scaler = _zoneScaler.Get();
    if (scaler) scaler->ScaleToFit();
    // Spreading needs a final layout with at least three rows in the first column and five on the
    // board. This also keeps m - 1 from being 0, and leaves the legend alone, as a new daily board
    // has no rows.
    if (!(final && m >= 3 && n >= 5) || !scaler || !_zonesParent) return;
    const engine::RectTransform* area = scaler->sceneObject()->rectTransform();
    // Free height over the gaps: a zone 600 high and an area of 400 at scale 1 leave 200, so five
    // rows with four gaps get 50 each and a spacing of 15 + 50 = 65.
    const float extra =
        (_zonesParent->rect().height - area->rect().height * WordAreaScale()) / static_cast<float>(m - 1);
    setColumnsSpacing(m < 4 ? kSpreadPadding : 0, kBaseSpacing + extra, m);
    if (VerticalContentSizer* sizer = _zoneVerticalSizer.Get()) sizer->Refresh(true);
    scaler->ScaleToFit();
}

// ---- Daily level ----

void BoardController::InitDailyChallenge(int32_t minWordLength, int32_t maxWordLength) {
    requirePools();
    if (engine::Image* image = _boardImage.Get()) image->SetColor(engine::Color::white());
    clearBoard();
    if (_bigZoneParent) RectUtils::SetTop(_bigZoneParent.Get(), kDailyTopOffset);
    if (HorizontalAlignChilds* left = _leftZoneHorizontalAlignChilds.Get()) left->SetLeftAlignment();
    for (int32_t i = 1; i < static_cast<int32_t>(_zoneColumns.size()); ++i)
        if (engine::Transform* c = column(i)) c->sceneObject()->SetActive(false);
    GameController* game = GameController::Instance();
    for (int32_t length = minWordLength; length <= maxWordLength && _dcLinesPool; ++length) {
        DCTutorialLineController* line = _dcLinesPool->PoolInstantiate(column(0));
        _dcLines.push_back(line);
        line->Init(maxWordLength, length, game ? game->GetScoreOfWord(length) : 0);
    }
    refresh(true);
}

BlocksWordController* BoardController::getDCBlocksWordController(
    const std::optional<std::string>& oldHintingWord, const std::string& newWord) {
    // When another word is found than the one hinted, the hinted row is re-keyed and keeps its
    // place in _blockWordsChilds: the row for CAT becomes the row for DOG. Both words need the
    // same length, as ChangeWord accepts no other.
    if (oldHintingWord && *oldHintingWord != newWord) {
        const auto found = _blocksWordDictionary.find(*oldHintingWord);
        if (found != _blocksWordDictionary.end() && found->second) {
            BlocksWordController* row = found->second.Get();
            _blocksWordDictionary.erase(found);
            _blocksWordDictionary[newWord] = row;
            row->ChangeWord(newWord);
            return row;
        }
    } else if (BlocksWordController* existing = GetBlockWordController(newWord)) {
        return existing;
    }
    requirePools();
    // The last column is only a temporary place; both callers go on to autoColumns, which moves
    // the row.
    BlocksWordController* row = newRow(newWord, _zoneColumns.back()->transform());
    row->Prepare(newWord, this);
    row->GenerateAllDCLetters();
    return row;
}

void BoardController::refreshBoardInDcMode() {
    if (HorizontalAlignChilds* left = _leftZoneHorizontalAlignChilds.Get()) left->SetMidAlignment();
    // The legend leaves before the layout, or refresh() would count its lines as rows of the first
    // column. It does not return until InitDailyChallenge.
    for (const auto& line : _dcLines)
        if (line && _dcLinesPool) _dcLinesPool->PoolDestroy(line.Get());
    _dcLines.clear();
    autoColumns();
}

void BoardController::ApplyDaillyChallengeWord(const std::string& hintingWord, const std::string& newWord) {
    BlocksWordController* row = getDCBlocksWordController(hintingWord, newWord);
    row->RevealAnswerDC();
    refreshBoardInDcMode();
}

void BoardController::ApplyDaillyChallengeWord(const std::string& word) {
    // Equal words take the lookup path: the existing row is used, or a new one is made.
    ApplyDaillyChallengeWord(word, word);
}

BlocksWordController* BoardController::GetBlockWordsControllerOfLetterDC(const std::string& word) {
    // With no old word passed, no row changes its word: a hint finds its own row or gets a new
    // one. Nothing is revealed here; the caller receives the row for that.
    BlocksWordController* row = getDCBlocksWordController(std::nullopt, word);
    if (HorizontalAlignChilds* left = _leftZoneHorizontalAlignChilds.Get()) left->Refresh(true);
    for (const auto& align : _otherZoneHorizontalAlignChilds)
        if (align) align->Refresh(true);
    refreshBoardInDcMode();
    return row;
}
