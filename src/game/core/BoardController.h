#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "ui/widgets/ContentSizers.h"
#include "ui/widgets/HorizontalAlignChilds.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"
#include "ui/widgets/RectTransformScaler.h"
#include "ui/widgets/SimplePoolManager.h"
#include "ui/widgets/VerticalContentSizeFitter.h"

namespace engine {}
class BlockController;
class BlocksWordController;
class DCTutorialLineController;

class WordData;

// The board of answer rows on the play screen: one row of letter blocks per word, the rows in one to
// four columns, the word area scaled to fit the board. A normal level has a row for every target word
// from the start; a daily level starts with a legend of word lengths and their points and gets a row
// for each word found or hinted. It lives with the play view and is cleared and rebuilt at every level
// start; rows, blocks and legend lines are pooled (15 blocks, 5 rows, no lines made in advance).
//
// Layout: the word area stacks the columns from the left (its horizontal fitter) and is as tall as the
// tallest column (its vertical sizer); each column stacks its rows from the top; the scaler fits the
// word area into the zones' rectangle. The number of columns is the count (up to four) past which one
// more column no longer lets the word area grow.
//
// Template settings: "blockTemplate", "blocksWordTemplate", "dcLineTemplate" (objects, usually
// inactive children), "boardImage", "bigZoneParent", "zoneContentFitter", "zoneVerticalSizer",
// "zoneScaler", "leftZoneHorizontalAlignChilds", "otherZoneHorizontalAlignChilds" (list), "zoneColumns"
// (list, at least four), "zonesParent", "deactiveBlocksParent", "deactiveBlocksWordsParent",
// "deactiveDcLinesParent".
class BoardController : public engine::Component {
    ENGINE_TYPE_NAME(BoardController)

public:
    static constexpr int32_t kBlocksInAdvance = 15, kRowsInAdvance = 5, kLinesInAdvance = 0;
    static constexpr int32_t kMaxColumns = 4;
    // The board area's top offset for a normal and for a daily level, design units.
    static constexpr float kNormalTopOffset = 30, kDailyTopOffset = 115;
    static constexpr float kStartGrowTime = 0.4f, kRowFadeTime = 0.5f, kRowFadeDelay = 0.2f;
    static constexpr float kSwitchTime = 1;

    // A normal level's board, with the found words and revealed letters of a saved level shown again.
    void InitNormalGameWords(const std::vector<std::string>& notAnsweredWords,
                             const std::vector<WordData>& fullAnswerWords);
    // A daily level's board: one legend line per word length from min to max.
    void InitDailyChallenge(int32_t minWordLength, int32_t maxWordLength);
    // Raises the board's bottom edge (its template offset at the least) to the world height y, so that
    // what sits below it (the typed-word panel, the wheel) stays clear; lay the rows out after it.
    // Returns the bottom edge's world height, as it is when the board is at its full size.
    float KeepBottomAbove(float worldY);
    // The board grows in and the rows fade in.
    void AnimateStartLevel();
    // The board shrinks away; its duration in seconds.
    float AnimateSwitchLevel();
    // The found word's row reveals its letters.
    void RevealAnswer(const std::string& word);
    void BoosterRevealLetter(const std::string& word, int32_t iLetter, bool isResumingGame);
    void BoosterRevealWord(const std::string& word, bool isResumingGame);
    // Pick mode on or off: the board is tinted and every block still hidden becomes pickable.
    void InitForMagicBooster(bool magicBoosterEnabled);
    // The wiggle of an already-found word's row.
    void AnimateWordFound(const std::string& word);
    // Null when the word has no row or the index is outside it.
    BlockController* GetBlockControllerOfLetter(const std::string& word, int32_t iLetter) const;
    // Null when the word has no row.
    BlocksWordController* GetBlockWordController(const std::string& word) const;
    // Daily: shows a found word, taking over the row of the hinted word when it is another word.
    void ApplyDaillyChallengeWord(const std::string& hintingWord, const std::string& newWord);
    void ApplyDaillyChallengeWord(const std::string& word);
    // Daily: the row of a hinted word, made when missing, with the board laid out again.
    BlocksWordController* GetBlockWordsControllerOfLetterDC(const std::string& word);

    // Lays the rows out in k columns: one centred column, or ceil(n / k) rows a column in board order,
    // left-aligned. `final` gives the spacing of the finished layout (46 between two rows, 33 between
    // three, and the board's free height spread over the gaps of longer columns).
    void autoColumns2(int32_t columns, bool final);

    BlockController* PoolInstantiateABlock(engine::Transform* parent);
    void PoolDestroyBlock(BlockController* block);

    // The rows in board order.
    const std::vector<engine::Ref<engine::SceneObject>>& BlockWordsChilds() const {
        return _blockWordsChilds;
    }
    // The legend lines shown.
    const std::vector<engine::Ref<DCTutorialLineController>>& DcLines() const { return _dcLines; }
    // The columns shown now (1 to 4).
    int32_t ColumnCount() const;
    // The column a row sits in (0-based), -1 when it is in none.
    int32_t ColumnOf(const BlocksWordController* row) const;
    // The spacing the columns were last given.
    float Spacing() const { return _spacing; }
    // The uniform scale the word area was fitted with.
    float WordAreaScale() const;

protected:
    void Awake() override;

private:
    void clearBoard();
    BlocksWordController* newRow(const std::string& word, engine::Transform* column);
    void autoColumns();
    void refresh(bool final);
    void setColumnsSpacing(float padding, float spacing, int32_t preferredChildren);
    BlocksWordController* getDCBlocksWordController(const std::optional<std::string>& oldHintingWord,
                                                    const std::string& newWord);
    void refreshBoardInDcMode();
    engine::Transform* column(int32_t index) const;
    std::optional<float> _templateBottomOffset;  // the bottom offset before KeepBottomAbove moved it
    void requirePools() const;

    // Assets
    engine::Ref<engine::SceneObject> _blockTemplate;
    engine::Ref<engine::SceneObject> _blocksWordTemplate;
    engine::Ref<engine::SceneObject> _dcLineTemplate;
    // Board refs
    engine::Ref<engine::Image> _boardImage;
    engine::Ref<engine::RectTransform> _bigZoneParent;
    // Word refs
    engine::Ref<HorizontalContentSizeFitter> _zoneContentFitter;
    engine::Ref<VerticalContentSizer> _zoneVerticalSizer;
    engine::Ref<RectTransformScaler> _zoneScaler;
    engine::Ref<HorizontalAlignChilds> _leftZoneHorizontalAlignChilds;
    std::vector<engine::Ref<HorizontalAlignChilds>> _otherZoneHorizontalAlignChilds;
    std::vector<engine::Ref<VerticalContentSizeFitter>> _zoneColumns;
    engine::Ref<engine::RectTransform> _zonesParent;
    // Pooling refs
    engine::Ref<engine::SceneObject> _deactiveBlocksParent;
    engine::Ref<engine::SceneObject> _deactiveBlocksWordsParent;
    engine::Ref<engine::SceneObject> _deactiveDcLinesParent;

    std::unique_ptr<SimplePoolManager<BlockController>> _blocksPool;
    std::unique_ptr<SimplePoolManager<BlocksWordController>> _blocksWordPool;
    std::unique_ptr<SimplePoolManager<DCTutorialLineController>> _dcLinesPool;

    std::map<std::string, engine::Ref<BlocksWordController>> _blocksWordDictionary;
    std::vector<engine::Ref<DCTutorialLineController>> _dcLines;
    std::vector<engine::Ref<engine::SceneObject>> _blockWordsChilds;
    float _spacing = 0;

    ENGINE_COMPONENT_FIELDS(BoardController, engine::Component) {
        ENGINE_FIELD(_blockTemplate, "blockTemplate");
        ENGINE_FIELD(_blocksWordTemplate, "blocksWordTemplate");
        ENGINE_FIELD(_dcLineTemplate, "dcLineTemplate");
        ENGINE_FIELD(_boardImage, "boardImage");
        ENGINE_FIELD(_bigZoneParent, "bigZoneParent");
        ENGINE_FIELD(_zoneContentFitter, "zoneContentFitter");
        ENGINE_FIELD(_zoneVerticalSizer, "zoneVerticalSizer");
        ENGINE_FIELD(_zoneScaler, "zoneScaler");
        ENGINE_FIELD(_leftZoneHorizontalAlignChilds, "leftZoneHorizontalAlignChilds");
        ENGINE_FIELD(_otherZoneHorizontalAlignChilds, "otherZoneHorizontalAlignChilds");
        ENGINE_FIELD(_zoneColumns, "zoneColumns");
        ENGINE_FIELD(_zonesParent, "zonesParent");
        ENGINE_FIELD(_deactiveBlocksParent, "deactiveBlocksParent");
        ENGINE_FIELD(_deactiveBlocksWordsParent, "deactiveBlocksWordsParent");
        ENGINE_FIELD(_deactiveDcLinesParent, "deactiveDcLinesParent");
    }
};
