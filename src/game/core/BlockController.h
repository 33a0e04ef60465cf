#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/BlockWeeklyTagController.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/IPoolElement.h"

namespace engine {}  // namespace engine

// One letter cell of a board row. It starts hidden (possibly marked with a star or a weekly-event
// token); finding the word reveals its face with a pop, a booster reveals its letter in grey on a
// panel, and restoring a saved level shows either at once. In pick mode a block that is hidden either
// way is tinted and shows its pick button, which picks the letter
// (ICoreGameplay::OnLetterClickedMagicBooster).
//
// Template settings: "activeBlock" (the revealed face, carrying "text"), "star", "text", "grayText",
// "panelRevealed", "graphics" (tinted in pick mode), "blockPanelBooster" (the pick button), "starFx2",
// "tagFx", "tagController".
class BlockController : public engine::Component, public IPoolElement {
    ENGINE_TYPE_NAME(BlockController)

public:
    static constexpr float kRevealScale = 1.0354f, kRevealTime = 0.5f;
    // Seconds an effect (star burst, token burst) stays shown.
    static constexpr float kEffectTime = 2;
    // Below a letter's anchored position: the revealed letter and the grey one.
    static constexpr float kTextDrop = 2, kGrayTextDrop = 3.1f;

    void Init(const std::string& word, const std::string& letter, bool haveStar, bool haveTag,
              bool haveGoldTag);
    void ChangeWord(const std::string& newWord, const std::string& letter);
    // The word was found: the face pops in after `delay` seconds; a star or token bursts away.
    void Reveal(float delay);
    // A booster showed the letter (nothing when one already did); effects only when not resuming.
    void BoosterReveal(bool isResumingGame);
    // A found letter of a saved level: face, grey letter and panel shown at once, no effect.
    void ResumeReveal();
    // Pick mode on or off; `iLetter` is the block's index in its word.
    void InitForMagicBooster(bool magicBoosterEnabled, int32_t iLetter);
    // The wiggle of an already-found word.
    void AnimateFound();

    const std::string& GetWord() const { return _word; }
    int32_t ILetter() const { return _iLetter; }
    bool IsRevealed() const { return _revealed; }
    bool IsBoosterRevealed() const { return _boosterRevealed; }
    // Whether the pick button is offered now.
    bool IsPickable() const;
    bool IsStarShown() const;
    // The found letter's face is shown (found now or restored).
    bool IsFaceShown() const;
    bool IsTagShown() const;
    engine::Button* PickButton() const { return _blockPanelBooster.Get(); }

    void PoolElementInstantiated() override;
    void PoolElementPreDestroy() override {}

protected:
    void Awake() override;

private:
    void setLetter(const std::string& letter);
    void reset();
    void playEffect(engine::SceneObject* effect);
    void onPicked();

    engine::Ref<engine::SceneObject> _activeBlock;
    engine::Ref<engine::SceneObject> _star;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Text> _grayText;
    engine::Ref<engine::Image> _panelRevealed;
    std::vector<engine::Ref<engine::Graphic>> _graphics;
    engine::Ref<engine::Button> _blockPanelBooster;
    engine::Ref<engine::SceneObject> _starFx2;
    engine::Ref<engine::SceneObject> _tagFx;
    engine::Ref<BlockWeeklyTagController> _tagController;

    bool _revealed = false;
    bool _boosterRevealed = false;
    std::string _word;
    int32_t _iLetter = 0;

    ENGINE_COMPONENT_FIELDS(BlockController, engine::Component) {
        ENGINE_FIELD(_activeBlock, "activeBlock");
        ENGINE_FIELD(_star, "star");
        ENGINE_FIELD(_text, "text");
        ENGINE_FIELD(_grayText, "grayText");
        ENGINE_FIELD(_panelRevealed, "panelRevealed");
        ENGINE_FIELD(_graphics, "graphics");
        ENGINE_FIELD(_blockPanelBooster, "blockPanelBooster");
        ENGINE_FIELD(_starFx2, "starFx2");
        ENGINE_FIELD(_tagFx, "tagFx");
        ENGINE_FIELD(_tagController, "tagController");
    }
};
