#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/widgets/IPoolElement.h"

namespace engine {}  // namespace engine
class BlockController;
class BoardController;
class LetterData;

// One row of the board: a block per letter of its word, in order. A tap on the row opens the word's
// meanings once it is found (PlayController::OnClickWord). Rows and their blocks come from the board's
// pools; a row gives its blocks back when it goes back to its pool.
//
// Template settings: "wordButton", "rowGroup" (the row's group fader).
class BlocksWordController : public engine::Component, public IPoolElement {
    ENGINE_TYPE_NAME(BlocksWordController)

public:
    // Seconds between the pops of two neighbouring letters when the word is found.
    static constexpr float kRevealStagger = 0.06f;

    // A block for every letter; block i takes its star and token from letters[i] (none without letters).
    void Init(const std::string& word, const std::vector<LetterData>* letters, BoardController* board);
    // The word and the board only, no blocks yet (a daily row, filled by GenerateAllDCLetters).
    void Prepare(const std::string& word, BoardController* board);
    // The letters pop in from left to right.
    void RevealAnswer();
    // Daily: blocks appended for letters beyond those the row has, then RevealAnswer.
    void RevealAnswerDC();
    // Daily: one plain block per letter.
    void GenerateAllDCLetters();
    // Appends a plain block for letter iLetter of the word.
    void GenerateNewLetter(int32_t iLetter);
    void BoosterRevealLetter(int32_t iLetter, bool isResumingGame);
    void BoosterRevealAllLetters(bool isResumingGame);
    void ResumeRevealLetter(int32_t iLetter);
    void ResumeRevealAllLetters();
    // Every block learns its index and enters or leaves pick mode.
    void InitForMagicBooster(bool enabled);
    // The row answers to a word of the same length; another length logs an error and changes nothing.
    void ChangeWord(const std::string& newWord);
    void AnimateWordFound();
    // Null for an index outside the word.
    BlockController* GetBlockControllerOfLetter(int32_t iLetter) const;

    const std::string& Word() const { return _word; }
    int32_t BlockCount() const { return static_cast<int32_t>(_blocks.size()); }
    engine::CanvasGroup* RowGroup() const { return _rowGroup.Get(); }
    engine::Button* WordButton() const { return _wordButton.Get(); }

    void PoolElementInstantiated() override {}
    void PoolElementPreDestroy() override;

protected:
    void Awake() override;

private:
    BlockController* newBlock();
    void onClick();

    engine::Ref<engine::Button> _wordButton;
    engine::Ref<engine::CanvasGroup> _rowGroup;
    std::vector<engine::Ref<BlockController>> _blocks;
    engine::Ref<BoardController> _boardController;
    std::string _word;

    ENGINE_COMPONENT_FIELDS(BlocksWordController, engine::Component) {
        ENGINE_FIELD(_wordButton, "wordButton");
        ENGINE_FIELD(_rowGroup, "rowGroup");
    }
};
