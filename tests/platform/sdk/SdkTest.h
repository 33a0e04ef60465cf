#pragma once

#include <functional>

#include "support/EngineTest.h"

// The engine fixture plus a wait for work that finishes on other threads (HTTP transfers, database
// reads): frames run, with short real pauses, until the condition holds or the real-time deadline
// passes.
class SdkTest : public EngineTest {
protected:
    // Whether `done` became true within `seconds` of real time.
    bool WaitUntil(const std::function<bool()>& done, double seconds = 5.0);
};
