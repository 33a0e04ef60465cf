/*
 * Spins a looping column of digits by moving one strip and laying its copies out from it.
 * AnimateToIndex places the strip at a shifted start and queues relative moves that end on the
 * wanted digit. Every frame Update folds the strip's y back into one wrap length and derives each
 * copy's y from it. Folding shifts y by whole lengths, which looks the same on screen and does not
 * disturb moves that add to the position.
 */
#include "ui/widgets/SpinNumberController.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

ENGINE_REGISTER_COMPONENT(SpinNumberController);

void SpinNumberController::Configure(const engine::TemplateProps& props) {
    props.ReadRef("thisUIRect", thisUIRect);
    props.ReadRefs("otherUIRect", otherUIRect);
    props.Read("localDistance", localDistance);
}

void SpinNumberController::Start() {
    // Taken once, so later changes to the spacing or the number of copies do not reach it. The
    // absolute value keeps the length positive when `localDistance` is negative.
    totalDistance = std::fabs(localDistance * static_cast<float>(otherUIRect.size() + 1));
}

// Folds y to within half a length of 0. With digits 100 apart and 9 copies the length is 1000, so
// 620 becomes -380.
float SpinNumberController::wrap(float y) const {
    // A strip without length (no distance set) has nothing to wrap around; the loops would never end.
    if (!(totalDistance > 0) || !std::isfinite(y)) return y;
    while (y > totalDistance / 2) y -= totalDistance;
    while (y < -totalDistance / 2) y += totalDistance;
    return y;
}

void SpinNumberController::setStripY(float y) {
    if (engine::RectTransform* strip = thisUIRect.Get()) strip->SetLocalPosition(engine::Vector3(0, y, 0));
}

void SpinNumberController::Update() {
    engine::RectTransform* strip = thisUIRect.Get();
    if (!strip) return;
    const float y = wrap(strip->localPosition().y);
    strip->SetLocalPosition(engine::Vector3(strip->localPosition().x, y, strip->localPosition().z));
    for (size_t i = 0; i < otherUIRect.size(); ++i) {
        // A freed copy leaves its slot empty; the others keep their places because the offset
        // comes from the index.
        if (engine::RectTransform* copy = otherUIRect[i].Get()) {
            copy->SetLocalPosition(
                engine::Vector3(0, wrap(y + localDistance * static_cast<float>(i + 1)), 0));
        }
    }
}

void SpinNumberController::ForceIndex(int index) {
    // Copy i sits i + 1 digits from the strip, so index 3 at spacing 100 puts the strip at -300
    // and the third copy at 0.
    setStripY(-localDistance * static_cast<float>(index));
}

void SpinNumberController::AnimateToIndex(int startIndex, int toIndex, int cycles, float totalDuration,
                                          bool randomDes, float delay) {
    // Start from the destination, then step back by the whole travel, so that undoing `moved`
    // lands exactly on `toIndex`. With spacing 100, 9 copies, start 2, target 5 and one cycle: y
    // is -500, `back` 300 and `turns` -1000, giving -1200, which is digit 2 one turn away. The
    // spin then adds 700 and ends at -500.
    ForceIndex(toIndex);
    const float copies = static_cast<float>(otherUIRect.size());
    const float back = -static_cast<float>(startIndex - toIndex) * localDistance;
    const float turns = -static_cast<float>(cycles) * (copies + 1) * localDistance;
    if (engine::RectTransform* strip = thisUIRect.Get()) {
        setStripY(strip->localPosition().y + back + turns);
    }
    const float moved = back + turns;
    using CU = CountdownUtilsExtensions;
    if (!randomDes) {
        CU::_LocalTranslateY(this, -moved, totalDuration)->SetEasing(EasingTypes::_3_InOut)->SetDelay(delay);
        return;
    }
    // The three moves must add up to -moved: the spin takes back `windUp` and adds `miss`, and the
    // last step removes `miss`. In the example above with a miss of 10 they are -10, 720 and -10,
    // together 700.
    const float miss = engine::Random::Range(localDistance / -6, localDistance / 6);
    const float windUp = localDistance * -0.1f;
    // The later steps run after this call has returned, so they hold a Ref and test it in case the
    // controller is gone by then.
    const engine::Ref<SpinNumberController> self = this;
    // Each step takes the time by which the one before ran over off its own, so the spin keeps to its
    // length.
    CU::Then(CU::_LocalTranslateY(this, windUp, 0.5f)->SetEasing(EasingTypes::_3_InOut)->SetDelay(delay),
             [self, miss, moved, windUp, totalDuration](float late) {
                 if (!self) return;
                 Countdown* spin =
                     CU::_LocalTranslateY(self.Get(), miss - moved - windUp, totalDuration - 0.5f)
                         ->SetEasing(EasingTypes::_3_InOut);
                 spin->MinusCountdown(late);
                 CU::Then(spin, [self, miss](float lateAgain) {
                     if (self)
                         CU::_LocalTranslateY(self.Get(), -miss, 0.5f)
                             ->SetEasing(EasingTypes::_3_InOut)
                             ->MinusCountdown(lateAgain);
                 });
             });
}
