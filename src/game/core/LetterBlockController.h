#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/WorldText.h"
#include "platform/tween/Ease.h"

namespace engine {}
class LetterBlocksManager;

// One letter of the wheel: two looks (unselected and selected, exactly one shown), the letter in one or
// two world texts, and a 2D collider tagged "LetterBlock" on its object that the wheel's point query
// finds. Its rest scale (BlockScale) is the object's local scale when it is made.
//
// Template settings: "passiveBlock", "clickedBlock" (objects), "richLabel", "text" (world texts, each may
// be absent), "passiveTextColor", "clickedTextColor" (the letter's colour on each look; white when unset).
class LetterBlockController : public engine::Component {
    ENGINE_TYPE_NAME(LetterBlockController)

public:
    // The scale factor and the times of the two word animations.
    static constexpr float kWrongScale = 1.2f, kWrongUpTime = 0.4f, kWrongBackTime = 0.1f;
    static constexpr float kCorrectScale = 1.3f, kCorrectUpTime = 0.5f, kCorrectBackTime = 0.1f;

    // The letter (upper-cased) on both labels; the plain label is placed at the per-letter position of
    // the game controller's LetterBlockPositionsDict plus (0.01, -0.02) (no offset for a letter without
    // an entry).
    void Init(LetterBlocksManager* manager, const std::string& letter);
    void Activate();
    void Deactivate();
    void PlayWrongWordAnim();
    void PlayCorrectWordAnim();
    // Sets the local scale to (s, s, 1) and records it as the rest scale.
    void SetScale(float scale);

    const std::string& Letter() const { return _letter; }
    bool IsActivated() const { return _isActivated; }
    engine::Vector3 BlockScale() const { return _blockScale; }
    LetterBlocksManager* Manager() const { return _letterBlocksManager.Get(); }

protected:
    void Awake() override;

private:
    void showLook(bool clicked);
    // Up to factor x the rest scale over `upTime` with `ease`, then back over `backTime`.
    void playScaleSequence(float factor, float upTime, float backTime, tween::Ease ease);

    engine::Ref<engine::SceneObject> _passiveBlock;
    engine::Ref<engine::SceneObject> _clickedBlock;
    engine::Ref<engine::WorldText> _richLabel;
    engine::Ref<engine::WorldText> _text;
    engine::Color _passiveTextColor = engine::Color::white();
    engine::Color _clickedTextColor = engine::Color::white();

    std::string _letter;
    bool _isActivated = false;
    engine::Vector3 _blockScale{1, 1, 1};
    engine::Ref<LetterBlocksManager> _letterBlocksManager;

    ENGINE_COMPONENT_FIELDS(LetterBlockController, engine::Component) {
        ENGINE_FIELD(_passiveBlock, "passiveBlock");
        ENGINE_FIELD(_clickedBlock, "clickedBlock");
        ENGINE_FIELD(_richLabel, "richLabel");
        ENGINE_FIELD(_text, "text");
        ENGINE_FIELD(_passiveTextColor, "passiveTextColor");
        ENGINE_FIELD(_clickedTextColor, "clickedTextColor");
    }
};
