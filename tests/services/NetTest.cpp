/*
 * Runs game frames around HTTP requests that finish in real time on their own. The fixture forces
 * the network to count as reachable, then offers two ways forward: StepNetSeconds drains the
 * requests before a frame, and WaitUntil polls a condition while frames go by.
 */
#include "services/NetTest.h"

#include <chrono>
#include <thread>

#include "platform/net/Http.h"
#include "platform/net/Network.h"

void NetTest::SetUp() {
    EngineTest::SetUp();
    engine::net::Network::ForceReachable(true);
}

void NetTest::TearDown() {
    // nullopt withdraws the forced answer, which would otherwise carry over into later tests.
    engine::net::Network::ForceReachable(std::nullopt);
    EngineTest::TearDown();
}

void NetTest::StepNetSeconds(double seconds) {
    // Rounds a part frame up at 60 frames a second: 0.51 s is 30.6 frames and runs 31.
    const int frames = static_cast<int>(seconds * 60.0 + 0.999);
    for (int i = 0; i < frames; ++i) {
        WaitForRequests();
        StepFrames(1);
    }
}

void NetTest::WaitForRequests() {
    // Giving up after 30000 sleeps is silent, so callers must check their own result.
    for (int waited = 0; engine::net::Http::InFlight() > 0 && waited < 30000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool NetTest::WaitUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        StepFrames(1);
    }
    return true;
}
