/*
 * Turns a finger's path over a ring of letter blocks into a typed word and hands that word to the
 * level on release. Each touch step samples the path, and each sampled block is selected, ignored
 * or used to step back, which changes the typed text, the lines and the selection list together.
 * Release copies the word and its blocks before the level judges them, then clears the swipe, so
 * the correct-word animation can still find its blocks. List order decides the ring slots, so a
 * shuffle reorders the list and then moves the blocks.
 */
#include "game/core/LetterBlocksManager.h"

#include <algorithm>
#include <cmath>

#include "foundation/ListUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/GameController.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/LetterBlockController.h"
#include "game/core/LinesManager.h"
#include "game/core/PlayView.h"
#include "game/core/TyperPanelController.h"
#include "game/core/WordData.h"
#include "game/screens/SFXController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"
#include "ui/widgets/TouchController.h"

ENGINE_REGISTER_COMPONENT(LetterBlocksManager);

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kHalfShuffle = LetterBlocksManager::kShuffleTime / 2;
constexpr float kStartGrowTime = 0.6f, kStartGrowDelay = 0.1f;
constexpr float kShuffleTurns = 720;  // about two turns, in a random direction
// The finger's path between two frames is judged at steps of this share of a block's radius, and at no
// more than kMaxPathSteps points (a jump across the whole screen).
constexpr float kPathStepOfReach = 0.25f;
constexpr int kMaxPathSteps = 64;
// World units a step takes when the blocks have no collider to measure.
constexpr float kDefaultPathStep = 0.05f;
}  // namespace

void LetterBlocksManager::Init(ICoreGameplay* coreGameplay) {
    _coreGameplay = coreGameplay;
    // The interface pointer cannot tell whether its object still lives, so the same object is also
    // held as a component reference. A level that is not a component leaves this null, and
    // coreGameplay() then returns null.
    _coreGameplayComponent = dynamic_cast<engine::Component*>(coreGameplay);
}

ICoreGameplay* LetterBlocksManager::coreGameplay() const {
    return _coreGameplayComponent ? _coreGameplay : nullptr;
}

float LetterBlocksManager::radius() const {
    const GameController* game = GameController::Instance();
    return game ? game->BlocksDistanceFromCenter : 0;
}

float LetterBlocksManager::BlockReach() const {
    engine::SceneObject* block = _letterBlockTemplate.Get();
    const auto* collider = block ? block->GetComponent<engine::CircleCollider2D>() : nullptr;
    // Measured on the template, not on a placed block: radius 0.5, template scale 0.8 and wheel
    // scale 1.5 give 0.6 world units.
    return collider ? collider->radius() * block->transform()->localScale().y * transform()->lossyScale().y
                    : 0;
}

float LetterBlocksManager::RingTopWorldY() const {
    // For a wheel at y -2 with ring radius 1.5, scale 1 and reach 0.4 the top is -0.1. The sum
    // takes the wheel as unrotated.
    return transform()->position().y + radius() * transform()->lossyScale().y + BlockReach();
}

engine::Vector3 LetterBlocksManager::RingPosition(float radius, int i, int n, float z) {
    // Slot 0 is at the top and the slots run counterclockwise: with n = 4 the angles are 90, 180,
    // 270 and 360 degrees, so top, left, bottom, right. n must not be 0.
    const float angle = (360.0f / static_cast<float>(n) * static_cast<float>(i) + 90.0f) * kDegToRad;
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

// ---- Building ----

void LetterBlocksManager::InitBlockLetters(const std::vector<WordData>& words) {
    for (const WordData& word : words) {
        // Rebuilt for each word so that blocks made for earlier words count. SEE makes S, E, E;
        // THESE then finds E, S, E and adds only T and H. Words must be upper case, as the blocks'
        // letters are.
        std::vector<char> available;
        for (const auto& block : _letterBlocksList)
            if (block && !block->Letter().empty()) available.push_back(block->Letter().front());
        std::string missing;
        for (char c : word.word) {
            const auto found = std::find(available.begin(), available.end(), c);
            if (found != available.end()) {
                // A matched block is used up, so a doubled letter needs two blocks.
                available.erase(found);
            } else {
                missing.push_back(c);
            }
        }
        for (char c : missing) createBlock(std::string(1, c));
    }
    finishBuilding();
}

void LetterBlocksManager::InitBlockLetters(const std::string& letters) {
    for (char c : letters) createBlock(std::string(1, c));
    finishBuilding();
}

void LetterBlocksManager::createBlock(const std::string& letter) {
    engine::SceneObject* templ = _letterBlockTemplate.Get();
    if (!templ) throw LogUtils::Exception("[LetterBlocksManager] The letter block template is not set.");
    engine::SceneObject* copy = QuickObjectUtils::Instantiate(sceneObject(), templ);
    // The template is usually inactive, so its copy has to be switched on.
    copy->SetActive(true);
    LetterBlockController* block = copy->GetComponent<LetterBlockController>();
    if (!block) {
        // Removes the copy before throwing, so a bad template leaves no stray object under the
        // wheel.
        engine::Scene::Destroy(copy);
        throw LogUtils::Exception(
            "[LetterBlocksManager] The letter block template has no LetterBlockController.");
    }
    _letterBlocksList.push_back(block);
    block->Init(this, letter);
}

void LetterBlocksManager::finishBuilding() {
    RandomizeLetterPosition(false);
    RandomizeBlocksRotation();
    _typerTextValue.clear();
    refreshTyper();
}

// ---- Ring ----

void LetterBlocksManager::RandomizeLetterPosition(bool smooth) {
    if (!smooth) {
        ListUtils::Shuffle(_letterBlocksList);
        placeBlocks();
        return;
    }
    // Checked before the list is shuffled: otherwise an ignored request would change the ring
    // order without moving the blocks.
    if (!_canSmoothShuffle) return;
    ListUtils::Shuffle(_letterBlocksList);
    _canSmoothShuffle = false;
    animateToRing();
    // The wheel may be gone when the delayed action runs, so the action holds a reference and
    // tests it instead of capturing this.
    const engine::Ref<LetterBlocksManager> self = this;
    TweenUtils::DOAction(kShuffleTime, [self] {
        if (LetterBlocksManager* wheel = self.Get()) wheel->_canSmoothShuffle = true;
    });
}

void LetterBlocksManager::placeBlocks() {
    // Empty references still count and keep their slot, which leaves a gap in the ring. Depths run
    // 3, 6, 9 and so on in list order.
    const int n = static_cast<int>(_letterBlocksList.size());
    const float r = radius();
    for (int i = 0; i < n; ++i) {
        if (LetterBlockController* block = _letterBlocksList[static_cast<size_t>(i)].Get())
            block->transform()->SetLocalPosition(
                RingPosition(r, i, n, kBlockDepthStep * static_cast<float>(i + 1)));
    }
}

void LetterBlocksManager::animateToRing() {
    const int n = static_cast<int>(_letterBlocksList.size());
    const float r = radius();
    for (int i = 0; i < n; ++i) {
        LetterBlockController* block = _letterBlocksList[static_cast<size_t>(i)].Get();
        if (!block) continue;
        engine::Transform* t = block->transform();
        const engine::Vector3 from = t->localPosition();
        // Each block keeps the depth it already has, so after an animated shuffle depth no longer
        // follows ring order, but blocks still differ in depth while they cross the centre.
        const float z = from.z;
        // Brings the start angle into 0 to 360, as fmod keeps the sign: -8 becomes 352.
        float current = std::fmod(t->localEulerAngles().z, 360.0f);
        if (current < 0) current += 360.0f;
        const float tilt = engine::Random::Range(-kMaxTilt, kMaxTilt);
        const bool backwards = engine::Random::Value() < 0.5f;
        // 720 degrees is two whole turns, so only the tilt shows at the end: a tilt of 5 gives 725
        // or -715, and both look like 5.
        const float target = backwards ? tilt - kShuffleTurns : tilt + kShuffleTurns;
        CountdownUtilsExtensions::_RotateFull(block, current, target, kShuffleTime)
            ->SetEasing(EasingTypes::_2_InOut);
        // The blocks meet at the centre at 0.35 s; the second move is delayed by that time, so it
        // starts where this one ends.
        CountdownUtilsExtensions::_LocalMove(block, from, {0, 0, z}, kHalfShuffle)
            ->SetEasing(EasingTypes::_2_InOut);
        CountdownUtilsExtensions::_LocalMove(block, {0, 0, z}, RingPosition(r, i, n, z), kHalfShuffle)
            ->SetDelay(kHalfShuffle)
            ->SetEasing(EasingTypes::_2_InOut);
    }
}

void LetterBlocksManager::RandomizeBlocksRotation() {
    for (const auto& block : _letterBlocksList)
        if (block)
            block->transform()->SetLocalEulerAngles({0, 0, engine::Random::Range(-kMaxTilt, kMaxTilt)});
}

void LetterBlocksManager::ShuffleLetters() {
    RandomizeLetterPosition(true);
}

// ---- Animations ----

float LetterBlocksManager::PlayStartAnim() {
    for (const auto& ref : _letterBlocksList) {
        LetterBlockController* block = ref.Get();
        if (!block) continue;
        // Read before the scale is zeroed. A call while the blocks are still growing would take
        // the unfinished size as the final one.
        const float rest = block->transform()->localScale().x;
        block->transform()->SetLocalScale({0, 0, block->transform()->localScale().z});
        // Growth ends at 0.7 s, inside the 0.9 s returned to the caller.
        CountdownUtilsExtensions::_LocalScale(block, 0, rest, kStartGrowTime)
            ->SetDelay(kStartGrowDelay)
            ->SetEasing(EasingTypes::Swing_Out);
    }
    return kStartAnimTime;
}

// Picks blocks by their selected flag, so it has to run before DeselectAllLetters clears it, for
// instance from within TryAnswer. It also drops the released word, so a later correct-word call
// finds nothing to play.
void LetterBlocksManager::PlayWrongWordAnim() {
    for (const auto& block : _letterBlocksList)
        if (block && block->IsActivated()) block->PlayWrongWordAnim();
    _releasedBlocks.clear();
    _releasedWord.clear();
}

void LetterBlocksManager::PlayCorrectWordAnim() {
    // Works from the copy made at release, so it can also run after the selection has been
    // cleared.
    for (const auto& block : _releasedBlocks)
        if (block) block->PlayCorrectWordAnim();
    _releasedBlocks.clear();
    _releasedWord.clear();
}

void LetterBlocksManager::PlayCorrectWordAnim(const std::string& word) {
    // On a mismatch the released word stays stored for a later call.
    if (word == _releasedWord) PlayCorrectWordAnim();
}

// ---- Touch ----

void LetterBlocksManager::InitTouching() {
    TouchController* touch = sceneObject()->GetComponent<TouchController>();
    if (!touch) touch = sceneObject()->AddComponent<TouchController>();
    touch->Init(
        nullptr, nullptr, [this](engine::Vector3 position) { touchingPosition(position); },
        [this] { endTouch(); }, true);
    touch->Enable();
}

// A missing UI manager does not block play, but a missing game controller or running level does.
// The level asked here is the game controller's, while endTouch gives the word to the one bound by
// Init.
bool LetterBlocksManager::canPlay() const {
    const IUIManager* ui = BaseUIManager::Instance();
    if (ui && !ui->IsEnablePlayInteract()) return false;
    const GameController* game = GameController::Instance();
    ICoreGameplay* running = game ? game->CoreGameplay() : nullptr;
    return running && running->CanInteractBlock();
}

void LetterBlocksManager::touchingPosition(engine::Vector3 position) {
    if (!canPlay()) {
        // The path picks up again where the finger is once input opens.
        _lastTouchPosition.reset();
        return;
    }
    const engine::Vector2 to{position.x, position.y};
    // The first step of a swipe has no previous point, so the path shrinks to the finger's own
    // position.
    const engine::Vector2 from = _lastTouchPosition.value_or(to);
    _lastTouchPosition = to;
    const float reach = BlockReach();
    // With a reach of 0.4 a step is 0.1, so a move of 0.95 is sampled at 10 points. The lower
    // bound of 1 keeps a resting finger tested, and above 64 the points spread further apart.
    const float step = reach > 0 ? reach * kPathStepOfReach : kDefaultPathStep;
    const int steps =
        std::clamp(static_cast<int>(std::ceil(engine::Vector2::Distance(from, to) / step)), 1, kMaxPathSteps);
    // Each sample overwrites the result, so only the finger's present position decides whether the
    // line follows; another collider crossed on the way does not hold it back.
    bool overBlockOrNothing = true;
    for (int i = 1; i <= steps; ++i)
        overBlockOrNothing = touchingPoint(
            engine::Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    // Over something that is no letter block the line stays where it was this frame.
    if (!overBlockOrNothing) return;
    if (LinesManager* lines = _linesManager.Get()) lines->Stretching_CurrentLine_ToTouchPos();
}

bool LetterBlocksManager::touchingPoint(engine::Vector2 point) {
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(point);
    if (!hit) return true;
    if (!hit->sceneObject()->CompareTag(kLetterBlockTag)) return false;
    if (auto* block = hit->sceneObject()->GetComponentInParent<LetterBlockController>()) touchingBlock(block);
    return true;
}

void LetterBlocksManager::touchingBlock(LetterBlockController* block) {
    // The point query can hit a block that belongs to another wheel.
    if (block->Manager() != this) return;
    if (!block->IsActivated()) {
        selectBlock(block);
        return;
    }
    const size_t n = _activatedBlocks.size();
    // With C, A, T selected, touching A takes T off, while touching C or T changes nothing. The
    // size test comes first because n - 2 would wrap around for an unsigned n below 2.
    if (n >= 2 && _activatedBlocks[n - 2].Get() == block) deselectLastBlock();
}

void LetterBlocksManager::selectBlock(LetterBlockController* block) {
    type(block->Letter());
    if (LinesManager* lines = _linesManager.Get()) lines->ActivateNewLine(block->sceneObject());
    _activatedBlocks.push_back(block);
    block->Activate();
    // The count includes the new block, so the first letter passes 1.
    if (SFXController* sfx = SFXController::Instance())
        sfx->PlayLink(static_cast<int32_t>(_activatedBlocks.size()));
}

void LetterBlocksManager::deselectLastBlock() {
    // Removes one character, which matches one block because blocks are built from single
    // characters.
    untype();
    if (LinesManager* lines = _linesManager.Get()) lines->DeactivateLastLine();
    // Fetched before the pop, after which back() would be a different block. The caller has
    // checked that at least two are selected.
    LetterBlockController* last = _activatedBlocks.back().Get();
    _activatedBlocks.pop_back();
    if (last) last->Deactivate();
}

void LetterBlocksManager::endTouch() {
    if (canPlay()) {
        if (ICoreGameplay* level = coreGameplay()) {
            // Stored before TryAnswer so that an animation started from inside it finds this word.
            // A release without letters stores and offers an empty word.
            _releasedWord = _typerTextValue;
            _releasedBlocks = _activatedBlocks;
            // TryAnswer takes a reference, and this copy keeps the word intact if the typed text
            // is emptied during the call.
            const std::string typed = _typerTextValue;
            level->TryAnswer(typed);
        }
    }
    // Runs even when play is not allowed, so a swipe cut off by a blocked screen still leaves no
    // lines or selected blocks.
    DeselectAllLetters();
}

void LetterBlocksManager::DeselectAllLetters() {
    _lastTouchPosition.reset();
    if (LinesManager* lines = _linesManager.Get()) lines->DeactivateAllLines();
    _activatedBlocks.clear();
    // Goes through the whole ring, not just the selection, so every block returns to its
    // unselected look.
    for (const auto& block : _letterBlocksList)
        if (block) block->Deactivate();
    _typerTextValue.clear();
    refreshTyper();
}

// ---- Typed word ----

void LetterBlocksManager::type(const std::string& letter) {
    _typerTextValue += letter;
    refreshTyper();
}

void LetterBlocksManager::untype() {
    // pop_back on an empty string is undefined.
    if (_typerTextValue.empty()) return;
    _typerTextValue.pop_back();
    refreshTyper();
}

void LetterBlocksManager::refreshTyper() {
    // Without a view or panel the typed word is still kept; it is just not shown.
    PlayView* view = PlayView::Instance();
    if (::TyperPanelController* panel = view ? view->TyperPanelController() : nullptr)
        panel->SetText(_typerTextValue);
}
