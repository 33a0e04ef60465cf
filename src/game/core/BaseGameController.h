#pragma once

#include <cstdint>

#include "foundation/MyDate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The one game-wide controller component, as the live features see it without knowing the game: its
// clock, the one-second tick they poll and the spending-profile window. The first one created
// registers itself; a second one logs "[BaseGameController] Duplicated BaseGameController!" and destroys
// its own object. Main thread only.
class BaseGameController : public engine::Component {
    ENGINE_TYPE_NAME(BaseGameController)

public:
    // The registered controller; throws GeneralException "[BaseGameController] BaseGameController is
    // null!" when there is none.
    static BaseGameController& Base();
    // Whether a controller is registered (and alive).
    static bool Exists() { return static_cast<bool>(_baseInstance); }

    // True on one frame in 60: while the frame counter (0 to 59) is 0.
    bool IsOneSecondTick() const { return _secondTick == 0; }
    // The game clock.
    virtual MyDate Now() const = 0;
    // Days of the spending-profile window.
    virtual int32_t SpendingProfileDays() const = 0;

protected:
    void Awake() override;
    // Counts the frame: 0, 1, ..., 59, 0, ...
    void Update() override;

private:
    static inline engine::Ref<BaseGameController> _baseInstance;
    int32_t _secondTick = 0;
};

// The controller as its concrete class T.
template <class T>
class BaseGameControllerOf : public BaseGameController {
public:
    // The registered controller as a T; null when none is registered or it is of another type.
    static T* Instance() { return Exists() ? dynamic_cast<T*>(&Base()) : nullptr; }
};
