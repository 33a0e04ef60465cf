#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"

// A slot-machine digit strip: a column of digits `localDistance` apart along y, with copies above it,
// that wraps around every frame and spins to a chosen digit. It is expected to sit on the strip object
// itself, since the spin's translations are countdowns on the controller's own object.
// Template settings: "thisUIRect" (reference), "otherUIRect" (references), "localDistance" (number).
class SpinNumberController : public engine::Component {
    ENGINE_TYPE_NAME(SpinNumberController)

public:
    engine::Ref<engine::RectTransform> thisUIRect;                // the digit strip
    std::vector<engine::Ref<engine::RectTransform>> otherUIRect;  // copies that follow it
    float localDistance = 0;                                      // y distance between neighbouring digits

    // Spins from showing `startIndex` to showing `toIndex` through `cycles` whole turns of the strip,
    // over `totalDuration` seconds after `delay`. With `randomDes` it winds up first and over- or
    // undershoots by up to a sixth of a digit before settling, taking 0.5 s longer.
    void AnimateToIndex(int startIndex, int toIndex, int cycles, float totalDuration, bool randomDes,
                        float delay);
    // Puts the strip at digit `index` at once.
    void ForceIndex(int index);

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Start() override;
    void Update() override;

private:
    float wrap(float y) const;
    void setStripY(float y);

    float totalDistance = 0;  // the strip's wrap length, |localDistance x (copies + 1)|; set at Start
};
