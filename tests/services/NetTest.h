#pragma once

#include <functional>

#include "services/ScriptedHttpServer.h"
#include "support/EngineTest.h"

// The engine fixture with a scripted local HTTP server and ways to run frames around real requests.
class NetTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of game time during which the network is instant: before each frame, every request in
    // flight has finished (within a few seconds of real time).
    void StepNetSeconds(double seconds);
    // Waits, in real time, until no request is in flight (at most 30 s).
    static void WaitForRequests();
    // Frames with short real pauses until `done` holds; whether it did within 30 s of real time.
    bool WaitUntil(const std::function<bool()>& done);

    ScriptedHttpServer server;
};
