#pragma once

#include <functional>

// Calls of the game-operations kit into the SDKs.
class ZephraGameOpsUtils {
public:
    // Asks the analytics SDK to check its platform dependencies. The answer is handled on the main
    // thread, on a later frame: when the dependencies are available, analytics collection is switched
    // on, the SDK's own log level is set to warning, its default app instance is made, and then the
    // callback runs. Any other answer, or a failed check, ends there without a log line.
    static void InitFirebase(std::function<void()> callback);
};
