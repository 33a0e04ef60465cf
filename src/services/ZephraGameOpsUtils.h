#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Calls of the game-operations kit into the SDKs.
class ZephraGameOpsUtils {
public:
    // Asks the analytics SDK to check its platform dependencies. The answer is handled on the main
    // thread, on a later frame: when the dependencies are available, analytics collection is switched
    // on, the SDK's own log level is set to warning, its default app instance is made, and then the
    // callback runs. Any other answer, or a failed check, ends there without a log line.
    static void InitFirebase(std::function<void()> callback);

    // Runs the action on the main thread on a later frame, never inside the call. Actions posted here
    // run first in, first out, also when they come from other threads. Thread-safe.
    static void RunOnMainThread(std::function<void()> action);

    // The user id of the analytics SDK and of the crash reporter.
    static void SetFirebaseUserId(const std::string& userId);

    // The default banner height in density-independent pixels: 32 or 50 on screens below 720 dp high
    // (32 below 400), else 90 on screens of 6.5 inches diagonal or more and 50 on smaller ones. The
    // argument is not used.
    static int32_t DefaultBannerHeight(bool isIPad);

    // The platform store's order id inside a purchase receipt (its "Payload" text, that text's "json"
    // text, that text's "orderId"; an empty id when the last layer has none), or storeTransactionId
    // when the receipt does not have those layers.
    static std::string GetIAPProductTransactionId(const std::string& receipt,
                                                  const std::string& storeTransactionId);
};
