/*
 * Fills a pooled row with letter blocks and forwards reveals, word changes and found animations to
 * them. Init, or Prepare followed by the daily letter methods, records the word and the board, and
 * newBlock then draws blocks from that board's pool. Blocks sit in _blocks in letter order, so an
 * index into the word is also an index into the row. PoolElementPreDestroy hands the blocks back
 * and empties the list, which leaves the row ready for its next word.
 */
#include "game/core/BlocksWordController.h"

#include "foundation/LogUtils.h"
#include "game/core/BlockController.h"
#include "game/core/BoardController.h"
#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/core/WordData.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(BlocksWordController);

void BlocksWordController::Awake() {
    if (engine::Button* button = _wordButton.Get())
        ButtonUtils::SetListenerTView<PlayView>(
            button, [this] { onClick(); }, "word");
}

void BlocksWordController::onClick() {
    // The word is read at tap time, so the one listener set in Awake still reports the right word
    // after ChangeWord or a reuse from the pool.
    if (PlayController* play = PlayController::Instance()) play->OnClickWord(_word);
}

BlockController* BlocksWordController::newBlock() {
    BoardController* board = _boardController.Get();
    // Init or Prepare has to store a board first, as the row's blocks come from its pool.
    if (!board) throw LogUtils::Exception("[BlocksWordController] The row has no board.");
    BlockController* block = board->PoolInstantiateABlock(transform());
    _blocks.push_back(block);
    return block;
}

void BlocksWordController::Prepare(const std::string& word, BoardController* board) {
    _word = word;
    _boardController = board;
}

void BlocksWordController::Init(const std::string& word, const std::vector<LetterData>* letters,
                                BoardController* board) {
    Prepare(word, board);
    for (size_t i = 0; i < word.size(); ++i) {
        // A null or shorter letters list gives plain blocks: with "CAT" and two entries, T at
        // index 2 gets no star or tag.
        const LetterData* letter = letters && i < letters->size() ? &(*letters)[i] : nullptr;
        newBlock()->Init(word, std::string(1, word[i]), letter && letter->haveStar, letter && letter->haveTag,
                         letter && letter->haveGoldTag);
    }
}

void BlocksWordController::GenerateNewLetter(int32_t iLetter) {
    if (iLetter < 0 || iLetter >= static_cast<int32_t>(_word.size())) return;
    // The block goes to the end whatever iLetter is, so callers count up from BlockCount() to keep
    // positions and letters matched.
    newBlock()->Init(_word, std::string(1, _word[static_cast<size_t>(iLetter)]), false, false, false);
}

void BlocksWordController::GenerateAllDCLetters() {
    for (size_t i = 0; i < _word.size(); ++i) GenerateNewLetter(static_cast<int32_t>(i));
}

void BlocksWordController::RevealAnswer() {
    for (size_t i = 0; i < _blocks.size(); ++i)
        if (BlockController* block = _blocks[i].Get()) block->Reveal(kRevealStagger * static_cast<float>(i));
}

void BlocksWordController::RevealAnswerDC() {
    // A five-letter word with three blocks gets letters 3 and 4 here; a full row gets none.
    for (size_t i = _blocks.size(); i < _word.size(); ++i) GenerateNewLetter(static_cast<int32_t>(i));
    RevealAnswer();
}

void BlocksWordController::BoosterRevealLetter(int32_t iLetter, bool isResumingGame) {
    if (BlockController* block = GetBlockControllerOfLetter(iLetter)) block->BoosterReveal(isResumingGame);
}

void BlocksWordController::BoosterRevealAllLetters(bool isResumingGame) {
    for (const auto& block : _blocks)
        if (block) block->BoosterReveal(isResumingGame);
}

void BlocksWordController::ResumeRevealLetter(int32_t iLetter) {
    if (BlockController* block = GetBlockControllerOfLetter(iLetter)) block->ResumeReveal();
}

void BlocksWordController::ResumeRevealAllLetters() {
    for (const auto& block : _blocks)
        if (block) block->ResumeReveal();
}

void BlocksWordController::InitForMagicBooster(bool enabled) {
    for (size_t i = 0; i < _blocks.size(); ++i)
        if (BlockController* block = _blocks[i].Get())
            block->InitForMagicBooster(enabled, static_cast<int32_t>(i));
}

void BlocksWordController::ChangeWord(const std::string& newWord) {
    // Checked before _word changes, since newWord[i] below is indexed by block position.
    if (_blocks.size() != newWord.size()) {
        const std::string first = !_blocks.empty() && _blocks.front() ? _blocks.front()->GetWord() : "";
        LogUtils::LogError("Error: _blocks.Count = " + std::to_string(_blocks.size()) +
                           " != newWord.Length = " + std::to_string(newWord.size()) +
                           " _blockWord: " + first + ", newWord: " + newWord);
        return;
    }
    _word = newWord;
    for (size_t i = 0; i < _blocks.size(); ++i)
        if (BlockController* block = _blocks[i].Get()) block->ChangeWord(newWord, std::string(1, newWord[i]));
}

void BlocksWordController::AnimateWordFound() {
    for (const auto& block : _blocks)
        if (block) block->AnimateFound();
}

BlockController* BlocksWordController::GetBlockControllerOfLetter(int32_t iLetter) const {
    // The limit is the number of blocks, so a row that was only prepared returns null for a valid
    // letter too.
    if (iLetter < 0 || iLetter >= static_cast<int32_t>(_blocks.size())) return nullptr;
    return _blocks[static_cast<size_t>(iLetter)].Get();
}

void BlocksWordController::PoolElementPreDestroy() {
    BoardController* board = _boardController.Get();
    for (const auto& block : _blocks)
        if (block && board) board->PoolDestroyBlock(block.Get());
    // Without this the next Init would append behind old entries, and letter 0 would still find a
    // former block.
    _blocks.clear();
}
