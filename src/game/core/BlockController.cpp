/*
 * Drives one letter cell through its states by switching its parts on and off. A cell is reset on
 * Awake and when its pool creates it, then Init gives it a word, letter and marker, and one of the
 * reveal methods opens it. The two flags record how it was opened and decide whether pick mode may
 * offer it; what is on screen is read back from the objects themselves. Effects and the pop run as
 * countdowns attached to their objects, so these are cleared before an object is reused.
 */
#include "game/core/BlockController.h"

#include "foundation/StringUtils.h"
#include "game/core/BlockWeeklyTagController.h"
#include "game/core/GameController.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/PlayView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/AnimateTemplateCodes.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

ENGINE_REGISTER_COMPONENT(BlockController);

namespace {
constexpr engine::Color kPickTint{0.5f, 0.5f, 0.5f, 1};

// The two overloads let setActive and isShown take a reference to a scene object or to a component
// alike.
engine::SceneObject* objectOf(engine::SceneObject* object) {
    return object;
}
engine::SceneObject* objectOf(engine::Component* component) {
    return component ? component->sceneObject() : nullptr;
}
// An unset reference is skipped, so a template may leave a part out.
template <class R>
void setActive(const R& ref, bool active) {
    if (engine::SceneObject* o = objectOf(ref.Get())) o->SetActive(active);
}
// Reads the object's own active flag, so a hidden parent does not change the answer.
template <class R>
bool isShown(const R& ref) {
    const engine::SceneObject* o = objectOf(ref.Get());
    return o && o->activeSelf();
}
// Hides an effect and forgets its pending hide.
void stopEffect(engine::SceneObject* effect) {
    if (!effect) return;
    CountdownUtilsExtensions::ClearCountdowns(effect);
    effect->SetActive(false);
}
}  // namespace

void BlockController::Awake() {
    if (engine::Button* pick = _blockPanelBooster.Get())
        ButtonUtils::SetListenerTView<PlayView>(
            pick, [this] { onPicked(); }, "block");
    reset();
}

// Does nothing when there is no game controller or no level in play.
void BlockController::onPicked() {
    GameController* game = GameController::Instance();
    if (ICoreGameplay* level = game ? game->CoreGameplay() : nullptr)
        level->OnLetterClickedMagicBooster(_word, _iLetter);
}

void BlockController::PoolElementInstantiated() {
    reset();
}

// Clears the flags and visuals but keeps the word, index and letter texts, which stay stale until
// Init and InitForMagicBooster overwrite them.
void BlockController::reset() {
    _revealed = false;
    _boosterRevealed = false;
    for (const auto& graphic : _graphics)
        if (graphic) graphic->SetColor(engine::Color::white());
    setActive(_blockPanelBooster, false);
    setActive(_panelRevealed, false);
    if (engine::SceneObject* face = _activeBlock.Get()) {
        // A pop still running from earlier use would otherwise keep changing the scale set next.
        CountdownUtilsExtensions::ClearCountdowns(face);
        face->transform()->SetLocalScale({1, 1, 1});
        face->SetActive(false);
    }
    setActive(_star, false);
    setActive(_grayText, false);
    stopEffect(_starFx2.Get());
    stopEffect(_tagFx.Get());
    setActive(_tagController, false);
}

// Does not touch the reveal flags or the face, so it relies on reset() having run before a cell is
// used again.
void BlockController::Init(const std::string& word, const std::string& letter, bool haveStar, bool haveTag,
                           bool haveGoldTag) {
    _word = word;
    setLetter(letter);
    setActive(_star, haveStar);
    if (haveTag || haveGoldTag) {
        if (BlockWeeklyTagController* tag = _tagController.Get()) {
            tag->sceneObject()->SetActive(true);
            tag->Init(haveGoldTag);
        }
        // A token takes the star's place: with haveStar and haveTag both true, just the token
        // shows.
        setActive(_star, false);
    } else {
        setActive(_tagController, false);
    }
}

// Leaves the reveal state, markers and index as they are.
void BlockController::ChangeWord(const std::string& newWord, const std::string& letter) {
    _word = newWord;
    setLetter(letter);
}

// The upper-cased letter is both the text shown and the key for its position. Without a game
// controller, or for a letter missing from the dictionary, a default Vector2 is used. A stored y
// of 10 puts the revealed letter at 8 and the grey one at 6.9.
void BlockController::setLetter(const std::string& letter) {
    const std::string upper = StringUtils::ToUpper(letter);
    engine::Vector2 p;
    if (GameController* game = GameController::Instance())
        p = game->PassiveAnchoredPositionsDict.TryValue(upper, engine::Vector2{});
    if (engine::Text* text = _text.Get()) {
        text->SetText(upper);
        text->rectTransform()->SetAnchoredPosition({p.x, p.y - kTextDrop});
    }
    if (engine::Text* gray = _grayText.Get()) {
        gray->SetText(upper);
        gray->rectTransform()->SetAnchoredPosition({p.x, p.y - kGrayTextDrop});
    }
}

void BlockController::playEffect(engine::SceneObject* effect) {
    if (!effect) return;
    // Drops the hide left from an earlier play, which would cut this one short.
    CountdownUtilsExtensions::ClearCountdowns(effect);
    effect->SetActive(true);
    // The callback runs kEffectTime seconds later, so it holds a Ref and checks it again instead
    // of keeping the raw pointer.
    const engine::Ref<engine::SceneObject> ref = effect;
    CountdownUtilsExtensions::_Function(effect, kEffectTime, [ref] {
        if (engine::SceneObject* fx = ref.Get()) fx->SetActive(false);
    });
}

// The delay applies to the face's pop alone; a star or token is swapped for its burst at once. A
// cell already opened by a booster is accepted too, and its grey letter and panel are left on.
void BlockController::Reveal(float delay) {
    _revealed = true;
    engine::SceneObject* face = _activeBlock.Get();
    if (face) face->SetActive(true);
    if (isShown(_star)) {
        setActive(_star, false);
        playEffect(_starFx2.Get());
    }
    if (isShown(_tagController)) {
        setActive(_tagController, false);
        playEffect(_tagFx.Get());
    }
    if (face) {
        CountdownUtilsExtensions::ClearCountdowns(face);
        // The face is already active during the delay, so zero scale is what keeps it out of sight
        // until the pop starts.
        face->transform()->SetLocalScale({0, 0, 1});
        CountdownUtilsExtensions::_LocalScale(face, 0, kRevealScale, kRevealTime)
            ->SetDelay(delay)
            ->SetEasing(EasingTypes::Swing_Out);
    }
}

// The marker is hidden in both cases; resuming just leaves out the burst. The face and _revealed
// stay untouched, so Reveal can still follow when the word is found.
void BlockController::BoosterReveal(bool isResumingGame) {
    if (_boosterRevealed) return;
    _boosterRevealed = true;
    setActive(_panelRevealed, true);
    setActive(_grayText, true);
    if (isShown(_star)) {
        setActive(_star, false);
        if (!isResumingGame) playEffect(_starFx2.Get());
    }
    if (isShown(_tagController)) {
        setActive(_tagController, false);
        if (!isResumingGame) playEffect(_tagFx.Get());
    }
}

// Sets _boosterRevealed but not _revealed, so after a restore IsRevealed() can be false while
// IsFaceShown() is true. The flag is enough to keep the cell out of pick mode and to make a later
// BoosterReveal return early.
void BlockController::ResumeReveal() {
    _boosterRevealed = true;
    setActive(_panelRevealed, true);
    setActive(_grayText, true);
    if (engine::SceneObject* face = _activeBlock.Get()) {
        // Ends a pop in progress so that full scale holds.
        CountdownUtilsExtensions::ClearCountdowns(face);
        face->transform()->SetLocalScale({1, 1, 1});
        face->SetActive(true);
    }
    setActive(_star, false);
    stopEffect(_starFx2.Get());
    setActive(_tagController, false);
}

// Also serves to leave pick mode: with false, the tint returns to white and the button goes away.
// The index is stored either way. With the mode on, a cell whose _boosterRevealed is true still
// stays white and without a button.
void BlockController::InitForMagicBooster(bool magicBoosterEnabled, int32_t iLetter) {
    _iLetter = iLetter;
    const bool pickable = magicBoosterEnabled && !_revealed && !_boosterRevealed;
    for (const auto& graphic : _graphics)
        if (graphic) graphic->SetColor(pickable ? kPickTint : engine::Color::white());
    setActive(_blockPanelBooster, pickable);
}

// The button's own state is the record of being pickable; there is no separate flag to keep in
// step.
bool BlockController::IsPickable() const {
    return isShown(_blockPanelBooster);
}

bool BlockController::IsStarShown() const {
    return isShown(_star);
}

// True from the moment Reveal is called, even while its delay still holds the face at zero scale.
bool BlockController::IsFaceShown() const {
    return isShown(_activeBlock);
}

bool BlockController::IsTagShown() const {
    return isShown(_tagController);
}

void BlockController::AnimateFound() {
    AnimateTemplateCodes::RotatePing2(sceneObject(), 0);
}
