#pragma once

#include <functional>
#include <string_view>

// Runs a caller's action on behalf of a service that must go on when the action throws: a queue that
// still has other callers' actions to run, a lookup that must still reach the backend.
class GuardedCall {
public:
    // Runs `action` (nothing when it is empty). An exception escaping it is logged as the error line
    // `context` + " threw: " + its message (secrets hidden) and goes no further. False when it threw.
    static bool Run(std::string_view context, const std::function<void()>& action);
};
