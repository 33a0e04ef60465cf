#pragma once

#include <memory>

#include "services/ScriptedBackend.h"
#include "support/EngineTest.h"

// The engine fixture with a fresh backend client (MyPlayFab) over a ScriptedBackend.
class BackendClientTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs the client in as "player-1" and answers its title-data request with `titleData`, through a
    // lookup of a key nobody reads.
    void LogInWithTitleData(const ScriptedBackend::TitleData& titleData);

    std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
};
