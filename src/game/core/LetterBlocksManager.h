#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/LinesManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class ICoreGameplay;
class LetterBlockController;

class WordData;

// The letter wheel of a level: a ring of letter blocks over which the player drags one finger. It turns
// the finger's path into a selection of blocks and a typed word (shown in the play view's typed-word
// panel), draws a line from block to block and from the last block to the finger, and on release hands
// the typed word to the running level (ICoreGameplay::TryAnswer). It also lays the blocks out on the
// ring, shuffles them and plays the blocks' start, wrong-word and correct-word animations.
//
// Calling order for a level: Init, InitBlockLetters, InitTouching, place the wheel's object, then
// PlayStartAnim with UI input blocked for the time it returns. Each block is used at most once per
// word; moving back onto the block selected before the last one takes the last letter off.
//
// Template settings: "letterBlockTemplate" (an object with a LetterBlockController, usually an inactive
// child), "linesManager". The ring's radius and the labels' per-letter positions are the game
// controller's.
class LetterBlocksManager : public engine::Component {
    ENGINE_TYPE_NAME(LetterBlocksManager)

public:
    // The tag of a letter block's collider.
    static constexpr const char* kLetterBlockTag = "LetterBlock";
    // Seconds the animated shuffle takes; a second shuffle within it is ignored.
    static constexpr float kShuffleTime = 0.7f;
    static constexpr float kStartAnimTime = 0.9f;
    // Each block is drawn this many local z units behind the one before it on the ring.
    static constexpr float kBlockDepthStep = 3;
    // The largest random tilt of a block, degrees either way.
    static constexpr float kMaxTilt = 10;

    // Binds the running level that receives the typed words.
    void Init(ICoreGameplay* coreGameplay);
    // A normal level's blocks from its target words (shortest first): for every letter as many blocks as
    // it occurs in the one word that holds it most often. Then the ring is shuffled and placed, the
    // blocks tilted and the typed word emptied.
    void InitBlockLetters(const std::vector<WordData>& words);
    // One block per character of the (upper-case) letters, in order; then the same three steps.
    void InitBlockLetters(const std::string& letters);
    // Adds the touch dispatcher to the wheel's object (position and release callbacks, gated by the UI
    // manager) and enables it.
    void InitTouching();

    // Per-frame selection step with the finger's world position (z ignored). The path from the previous
    // position of the swipe is judged at steps of a fraction of a block's size, so a letter that the
    // finger crosses between two frames joins the word as it would at a slow swipe.
    void touchingPosition(engine::Vector3 position);
    // Release: offers the typed word to the level (when play input is allowed), then ends the swipe.
    void endTouch();
    // Ends a swipe: lines back to the pool, selection emptied, every block unselected, word emptied.
    void DeselectAllLetters();

    // Shuffles the ring order and places the blocks at once, or animated (ignored while the previous
    // animated shuffle runs).
    void RandomizeLetterPosition(bool smooth);
    // Every block gets a random tilt in [-10, 10] degrees.
    void RandomizeBlocksRotation();
    // The shuffle booster's effect: an animated shuffle.
    void ShuffleLetters();
    // The start-of-level pop-in; the seconds before input may open.
    float PlayStartAnim();
    // The wrong-word animation on every selected block.
    void PlayWrongWordAnim();
    // The correct-word animation on the blocks of the word released last (once).
    void PlayCorrectWordAnim();
    // The same, only when that word is `word` (a word completed by a booster was never swiped).
    void PlayCorrectWordAnim(const std::string& word);

    // Appends text to the typed word; drops its last character. Both refresh the panel.
    void type(const std::string& letter);
    void untype();

    // The typed word, upper case; empty between swipes.
    const std::string& TyperTextValue() const { return _typerTextValue; }
    // Every block, in the ring order of the last layout.
    const std::vector<engine::Ref<LetterBlockController>>& LetterBlocksList() const {
        return _letterBlocksList;
    }
    // The selected blocks, in the order of selection.
    const std::vector<engine::Ref<LetterBlockController>>& ActivatedBlocks() const {
        return _activatedBlocks;
    }
    LinesManager* GetLinesManager() const { return _linesManager.Get(); }
    bool CanSmoothShuffle() const { return _canSmoothShuffle; }
    // The highest world y a block on the ring reaches (the top slot plus a block's collider radius).
    float RingTopWorldY() const;
    // A block's collider radius in world units (0 without a template or collider).
    float BlockReach() const;
    // The local position of ring slot i of n.
    static engine::Vector3 RingPosition(float radius, int i, int n, float z);

private:
    ICoreGameplay* coreGameplay() const;
    // The UI manager allows play input and the running level allows swipes.
    bool canPlay() const;
    void createBlock(const std::string& letter);
    void finishBuilding();
    void placeBlocks();
    void animateToRing();
    // One point of the finger's path: false when it lies over a collider that is no letter block.
    bool touchingPoint(engine::Vector2 point);
    void touchingBlock(LetterBlockController* block);
    void selectBlock(LetterBlockController* block);
    void deselectLastBlock();
    void refreshTyper();
    float radius() const;

    engine::Ref<engine::SceneObject> _letterBlockTemplate;
    engine::Ref<LinesManager> _linesManager;

    std::string _typerTextValue;
    std::vector<engine::Ref<LetterBlockController>> _letterBlocksList;
    std::vector<engine::Ref<LetterBlockController>> _activatedBlocks;
    // The level bound by Init; the pointer is used only while its component lives.
    engine::Ref<engine::Component> _coreGameplayComponent;
    ICoreGameplay* _coreGameplay = nullptr;
    bool _canSmoothShuffle = true;
    // The finger's world position at the swipe's previous step; none before its first step.
    std::optional<engine::Vector2> _lastTouchPosition;

    // The word released last and its blocks, for the correct-word animation.
    std::string _releasedWord;
    std::vector<engine::Ref<LetterBlockController>> _releasedBlocks;

    ENGINE_COMPONENT_FIELDS(LetterBlocksManager, engine::Component) {
        ENGINE_FIELD(_letterBlockTemplate, "letterBlockTemplate");
        ENGINE_FIELD(_linesManager, "linesManager");
    }
};
