/*
 * Shows one wheel letter and keeps its look and size in step with the selection. The rest scale is
 * the shared state: Awake or SetScale records it, and both word animations grow from it and return
 * to it. Activate and Deactivate set the flag that the wheel reads to tell selected blocks from
 * free ones, and swap the look with it.
 */
#include "game/core/LetterBlockController.h"

#include "foundation/StringUtils.h"
#include "game/core/GameController.h"
#include "game/core/LetterBlocksManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/WorldText.h"
#include "platform/tween/Manager.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER_COMPONENT(LetterBlockController);

namespace {
// The offset of the plain label from its per-letter position.
constexpr engine::Vector3 kTextNudge{0.01f, -0.02f, 0};
}  // namespace

void LetterBlockController::Awake() {
    // Taken before any animation changes the scale, so the template's own size becomes the rest
    // size.
    _blockScale = transform()->localScale();
    showLook(false);
}

void LetterBlockController::Init(LetterBlocksManager* manager, const std::string& letter) {
    _letterBlocksManager = manager;
    _letter = StringUtils::ToUpper(letter);
    if (engine::WorldText* rich = _richLabel.Get()) rich->SetText(_letter);
    if (engine::WorldText* text = _text.Get()) {
        text->SetText(_letter);
        engine::Vector3 position;
        // Without a game controller the position stays zero and the label gets the nudge alone.
        if (GameController* game = GameController::Instance())
            position = game->LetterBlockPositionsDict.TryValue(_letter, engine::Vector3{});
        text->transform()->SetLocalPosition(position + kTextNudge);
    }
}

void LetterBlockController::Activate() {
    _isActivated = true;
    showLook(true);
}

void LetterBlockController::Deactivate() {
    _isActivated = false;
    showLook(false);
}

void LetterBlockController::showLook(bool clicked) {
    if (engine::SceneObject* passive = _passiveBlock.Get()) passive->SetActive(!clicked);
    if (engine::SceneObject* selected = _clickedBlock.Get()) selected->SetActive(clicked);
    const engine::Color colour = clicked ? _clickedTextColor : _passiveTextColor;
    if (engine::WorldText* rich = _richLabel.Get()) rich->SetColor(colour);
    if (engine::WorldText* text = _text.Get()) text->SetColor(colour);
}

void LetterBlockController::SetScale(float scale) {
    _blockScale = {scale, scale, 1};
    transform()->SetLocalScale(_blockScale);
}

void LetterBlockController::PlayWrongWordAnim() {
    playScaleSequence(kWrongScale, kWrongUpTime, kWrongBackTime, tween::Ease::OutBounce);
}

void LetterBlockController::PlayCorrectWordAnim() {
    playScaleSequence(kCorrectScale, kCorrectUpTime, kCorrectBackTime, tween::Ease::OutBack);
}

void LetterBlockController::playScaleSequence(float factor, float upTime, float backTime, tween::Ease ease) {
    engine::Transform* t = transform();
    // Stops this block's earlier word animation, found by the key set below, so that two sequences
    // never drive one scale.
    tween::Manager::Kill(tween::KeyOf(this));
    // The recorded scale is used because a stopped sequence may leave the block half grown. With a
    // rest scale of 0.8 a wrong word peaks at 0.96 and a correct one at 1.04, however often they
    // are replayed.
    const engine::Vector3 rest = _blockScale;
    const engine::Vector3 up{rest.x * factor, rest.y * factor, t->localScale().z};
    tween::NewSequence()
        .Append(tween::Scale(t, up, upTime).SetEase(ease))
        .Append(tween::Scale(t, engine::Vector3{rest.x, rest.y, t->localScale().z}, backTime))
        .SetTarget(tween::KeyOf(this));
}
