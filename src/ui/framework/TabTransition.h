#pragma once

#include <cstdint>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/framework/BaseTransition.h"

namespace engine {
class CanvasGroup;
}

class BaseUIView;

// The row of tab positions that all tab transitions share (world units).
struct TabPositions {
    bool _inited = false;
    float TabDistance = 0;
    engine::Vector3 CenterTabPosition;
    engine::Vector3 LeftTabPosition;
    engine::Vector3 RightTabPosition;
};

// The one transition of a tab view: between two tab views the leaving one slides out to the side away
// from the arriving one while the arriving one slides in from the other side, both fully opaque. When
// either side is not a tab (tab id -1), an arriving tab view is put at the centre and fades in, and a
// leaving one fades out where it is. Moves are in world space, along the row of tab positions (one
// visible screen width apart, centred on the world origin); fades are of the view's canvas group.
class TabTransition final : public BaseViewTransition {
public:
    enum class FadingResult { FADING_OUT = 0, FADING_IN = 1, FORCE_ALPHA_1 = 2, DO_NOTHING = 3 };
    enum class MovingResult {
        LEFT_TO_CENTER = 0,
        CENTER_TO_LEFT = 1,
        RIGHT_TO_CENTER = 2,
        CENTER_TO_RIGHT = 3,
        FORCE_CENTER = 4,
        DO_NOTHING = 5,
    };
    struct TransitionResult {
        FadingResult fadingResult;
        MovingResult movingResult;
        bool operator==(const TransitionResult&) const = default;
    };

    static constexpr tween::Ease EASE = tween::Ease::OutCubic;

    // Takes the view's tab id and the UI manager's move and fade times as they are now; the first tab
    // transition built works out the tab positions from the UI camera and the screen.
    explicit TabTransition(BaseUIView* view);
    ~TabTransition() override;

    // The larger of the move and the fade time, both ways.
    float InTransitionTime() const override;
    float OutTransitionTime() const override { return InTransitionTime(); }

    // What entering does when the current view has `lastTabId`; what leaving does when the arriving
    // view has `incomingTabId`.
    static TransitionResult EnteringResult(int32_t lastTabId, int32_t viewTabId);
    static TransitionResult ExitingResult(int32_t incomingTabId, int32_t lastTabId, int32_t viewTabId);

    // World units: the visible screen width, fixed once per manager (a new manager works them out
    // again from its camera).
    static float TabDistance() { return _shared.TabDistance; }
    static engine::Vector3 CenterTabPosition() { return _shared.CenterTabPosition; }
    static engine::Vector3 LeftTabPosition() { return _shared.LeftTabPosition; }
    static engine::Vector3 RightTabPosition() { return _shared.RightTabPosition; }
    // Forgets the tab positions; the UI manager calls it when it registers.
    static void ResetShared() { _shared = TabPositions(); }

    const int32_t ViewTabId;

protected:
    void inTransition() override;
    void outTransition() override;

private:
    static void initShared();

    void move(MovingResult result, bool exiting);
    void fade(FadingResult result, bool wasActive, bool exiting);

    float _moveTime;  // seconds
    float _fadeTime;  // seconds
    tween::Tween _movingTween;
    tween::Tween _fadingTween;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    // Kept until a manager registers or the engine is reset.
    static inline TabPositions& _shared = engine::EngineContext::Store<TabPositions>();
};
