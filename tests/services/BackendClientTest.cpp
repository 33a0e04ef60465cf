/*
 * Rebuilds the backend client and the SDK services around each test, and logs in through scripted
 * replies.
 */
#include "services/BackendClientTest.h"

#include "platform/sdk/SdkServices.h"
#include "services/MyPlayFab.h"

void BackendClientTest::SetUp() {
    EngineTest::SetUp();
    MyPlayFab::ResetInstance();
    engine::sdk::SdkServices::Reset();
    engine::sdk::SdkServices::Install(backend);
}

void BackendClientTest::TearDown() {
    MyPlayFab::ResetInstance();
    engine::sdk::SdkServices::Reset();
    EngineTest::TearDown();
}

void BackendClientTest::LogInWithTitleData(const ScriptedBackend::TitleData& titleData) {
    // The lookup comes first: the two scripted answers below reply to the requests it sets going.
    MyPlayFab::Instance().GetTitleData("-", {}, {}, {}, {});
    backend->SucceedLogin("player-1");
    backend->SucceedTitleData(titleData);
    ClearLog();
}
