#include "services/ZephraGameService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/LogRedaction.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Prefs.h"
#include "platform/net/Http.h"
#include "platform/net/Network.h"
#include "platform/sdk/LocalAdvertisingId.h"
#include "platform/sdk/SdkServices.h"
#include "services/NetTest.h"
#include "services/SceneAppService.h"

using engine::LogLevel;
using ErrorCode = ZephraGameService::ErrorCode;
using Reply = ScriptedHttpServer::Reply;
using Strings = std::vector<std::string>;

namespace {

const std::string kAccepted = R"({"success":true,"result":{"zephra_id":"zid-secret-1"}})";

// An advertising-id query the platform never answers.
class SilentAdvertisingId : public engine::sdk::IAdvertisingId {
public:
    engine::sdk::AdvertisingIdInfo Query() override { return {}; }
    void Request(std::function<void(const engine::sdk::AdvertisingIdInfo&)>) override {}
};

class ZephraGameServiceTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        engine::sdk::SdkServices::Reset();
        engine::sdk::SdkServices::Install(std::shared_ptr<engine::sdk::IAdvertisingId>(advertisingId));
        appService = std::make_unique<SceneAppService>();
    }
    void TearDown() override {
        gameService.reset();
        engine::sdk::SdkServices::Reset();
        NetTest::TearDown();
    }

    // A service of the given settings whose events land in `outcomes` as "success <id>",
    // "ignored <id>" or "failed <code> <message>".
    ZephraGameService& Service(int32_t maxRetryCount = 3, int32_t timeToNextRegister = 86400,
                               const std::string& root = "") {
        gameService = std::make_unique<ZephraGameService>(
            "tiluna-project", root.empty() ? server.url("/api/") : root, "/users", "zgs-user",
            "p\xc3\xa4ss:w\xc3\xb6rd", maxRetryCount, timeToNextRegister, *appService);
        gameService->OnRegisterSuccessEvent.Subscribe(
            [this](const std::string& id) { outcomes.push_back("success " + id); });
        gameService->OnRegisterIgnoreByCache.Subscribe(
            [this](const std::string& id) { outcomes.push_back("ignored " + id); });
        gameService->OnRegisterFailedEvent.Subscribe([this](ErrorCode code, const std::string& message) {
            outcomes.push_back("failed " + std::string(ZephraGameService::ErrorCodeName(code)) + " " +
                               message);
        });
        return *gameService;
    }
    void Serve(std::vector<Reply> replies) { server.Answer("/api/users", std::move(replies)); }
    int Hits() const { return server.Hits("/api/users"); }
    static int64_t Now() { return static_cast<int64_t>(engine::Clock::NowUnixSeconds()); }

    std::shared_ptr<engine::sdk::LocalAdvertisingId> advertisingId =
        std::make_shared<engine::sdk::LocalAdvertisingId>();
    std::unique_ptr<SceneAppService> appService;
    std::unique_ptr<ZephraGameService> gameService;
    Strings outcomes;
};

TEST_F(ZephraGameServiceTest, TheFirstStartRegistersAndARepeatWithinTheConfiguredTimeIsSkipped) {
    Serve({{200, kAccepted, "application/json"}});
    Service().RegisterUser();
    StepNetSeconds(0.5);

    EXPECT_EQ(outcomes, Strings{"success zid-secret-1"});
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/users") << "a users path with a leading \"/\" is joined to the root";
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].authorization, "Basic emdzLXVzZXI6cORzczp39nJk");  // ISO-8859-1 bytes
    EXPECT_EQ(requests[0].body,
              R"({"m_platform":2,"email":"","fb_id":"","phone_number":"","project_id":"tiluna-project",)"
              R"("ios_idfa":"","ios_idfv":"","android_advertising_id":")" +
                  advertisingId->Query().id + "\"}");
    EXPECT_EQ(engine::Prefs::GetString("ZGSUserId"), "zid-secret-1");
    EXPECT_EQ(engine::Prefs::GetString("ZGSLastSuccessTime"), std::to_string(Now()));
    EXPECT_EQ(CountLog("[ZGS] Success with zephra id: " + LogRedaction::ShortHash("zid-secret-1")), 1);
    for (const auto& line : LogLines()) {
        EXPECT_EQ(line.text.find("zid-secret-1"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("zgs-user"), std::string::npos) << line.text;
    }

    engine::Clock::Advance(std::chrono::hours(23));
    gameService->RegisterUser();
    EXPECT_EQ(outcomes.back(), "ignored zid-secret-1");
    engine::Clock::Advance(std::chrono::hours(2));
    gameService->RegisterUser();
    StepNetSeconds(0.5);
    EXPECT_EQ(Hits(), 2);
    EXPECT_EQ(outcomes.back(), "success zid-secret-1");
}

TEST_F(ZephraGameServiceTest, TheLastSuccessIsKeptInWholeSecondsAndOneInTheFutureHasExpired) {
    struct Case {
        const char* stored;  // relative to now, or a text
        int64_t offset;
        bool registers;
    };
    const Case cases[] = {
        {nullptr, -59, false}, {nullptr, -60, true}, {nullptr, 1000, true}, {"garbage", 0, true}};
    Serve({{200, kAccepted}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : std::to_string(c.offset));
        engine::Prefs::SetString("ZGSLastSuccessTime",
                                 c.stored ? c.stored : std::to_string(Now() + c.offset));
        engine::Prefs::SetString("ZGSUserId", "stored-id");
        outcomes.clear();
        Service(3, 60).RegisterUser();
        StepNetSeconds(0.5);
        EXPECT_EQ(outcomes, Strings{c.registers ? "success zid-secret-1" : "ignored stored-id"});
    }
}

TEST_F(ZephraGameServiceTest, FailedAttemptsAreRetriedAndTheFailureIsReportedWhenTheRetriesAreSpent) {
    struct Case {
        const char* name;
        Reply reply;
        int attempts;
        Strings outcomes;
    };
    const Case cases[] = {
        {"server error", {500, "oops"}, 2, {"failed HttpError HttpError_HTTP 500"}},
        {"refusal",
         {200, R"({"success":false,"err":{"err_code":7,"message":"x"}})"},
         1,
         {"failed MissingSomeFields 7_x"}},
        {"no body",
         {200, ""},
         2,
         {"failed ParseJsonException ParseJsonException", "failed ParseJsonException ParseJsonException"}},
        {"unreadable body",
         {200, "{\"success\": tru"},
         2,
         {"failed ParseJsonException ParseJsonException", "failed ParseJsonException ParseJsonException"}},
        {"success without id",
         {200, R"({"success":true})"},
         2,
         {"failed ParseJsonException ParseJsonException", "failed ParseJsonException ParseJsonException"}},
        // The whole body is the answer: what follows a NUL byte makes it no JSON.
        {"a NUL in the body",
         {200, std::string(kAccepted) + std::string(1, '\0') + "junk"},
         2,
         {"failed ParseJsonException ParseJsonException", "failed ParseJsonException ParseJsonException"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Answer("/api/users", {c.reply});
        const int before = Hits();
        outcomes.clear();
        ClearLog();
        Service(1).RegisterUser();
        StepNetSeconds(2.9);
        EXPECT_EQ(Hits() - before, 1) << "the retry waits 3 s";
        StepNetSeconds(10);
        EXPECT_EQ(Hits() - before, c.attempts);
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(CountLog(LogLevel::Warning, "[ZGS] No more chances to retry!"), c.attempts == 2 ? 1 : 0);
        EXPECT_FALSE(HasLog("tru")) << "the answer's body is never logged";
    }
}

TEST_F(ZephraGameServiceTest, WithoutRetriesOrWithoutNetworkAFailureIsReportedAtOnce) {
    Serve({{500}});
    Service(0).RegisterUser();
    StepNetSeconds(0.5);
    EXPECT_EQ(outcomes, Strings{"failed HttpError HttpError_HTTP 500"});
    EXPECT_EQ(CountLog(LogLevel::Warning, "[ZGS] No more chances to retry!"), 1);

    // Offline when due: no request at all.
    outcomes.clear();
    engine::net::Network::ForceReachable(false);
    Service(3).RegisterUser();
    EXPECT_EQ(outcomes, Strings{"failed NoInternet NoInternet"});
    EXPECT_EQ(CountLog(LogLevel::Info, "[ZGS] No internet!"), 1);

    // Gone offline while the request was out: reported without a retry.
    outcomes.clear();
    engine::net::Network::ForceReachable(true);
    Service(3).RegisterUser();
    engine::net::Network::ForceReachable(false);
    StepNetSeconds(10);
    EXPECT_EQ(outcomes, Strings{"failed HttpError HttpError_HTTP 500"});
    EXPECT_EQ(Hits(), 2);
}

TEST_F(ZephraGameServiceTest, AtTheTimeOutTheRequestIsAbortedAndTheRetryIsANewRegistration) {
    server.Hold("/api/users");
    Serve({{200, kAccepted}});
    Service(1).RegisterUser();
    ASSERT_TRUE(WaitUntil([&] { return Hits() == 1; }));
    StepSeconds(29);
    EXPECT_FALSE(HasLog("timeout"));
    EXPECT_TRUE(gameService->isRegistering());
    StepSeconds(1.1);
    EXPECT_EQ(CountLog(LogLevel::Warning, "[ZGS] Register user has been timeout!"), 1);
    WaitForRequests();
    EXPECT_EQ(engine::net::Http::InFlight(), 0) << "the timed-out request is aborted";
    EXPECT_TRUE(outcomes.empty());

    StepSeconds(3.1);
    ASSERT_TRUE(WaitUntil([&] { return Hits() == 2; }));
    StepSeconds(30.1);
    EXPECT_EQ(outcomes, Strings{"failed RequestTimeOut RequestTimeOut"});
    server.Release("/api/users");
    StepNetSeconds(1);
    EXPECT_EQ(outcomes.size(), 1u) << "a late answer of an aborted request is not handled";
    EXPECT_FALSE(gameService->isRegistering());
}

TEST_F(ZephraGameServiceTest, TheRequestGoesOnlyOverHttpsOrToALoopbackHost) {
    Service(0, 86400, "http://example.invalid/api").RegisterUser();
    StepNetSeconds(0.5);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].rfind("failed NetworkError NetworkError_Refused", 0), 0u) << outcomes[0];
}

TEST_F(ZephraGameServiceTest, TheAdvertisingIdIsSentWhenThePlatformGivesOneAndNotWaitedForForever) {
    Serve({{200, kAccepted}});
    auto body = [&](size_t i) { return nlohmann::json::parse(server.Requests().at(i).body); };

    advertisingId->SetFailure("no play services");
    Service().RegisterUser();
    StepNetSeconds(0.5);
    EXPECT_EQ(body(0)["android_advertising_id"], "");

    engine::sdk::SdkServices::Install(
        std::shared_ptr<engine::sdk::IAdvertisingId>(std::make_shared<SilentAdvertisingId>()));
    engine::Prefs::DeleteAll();
    Service().RegisterUser();
    StepNetSeconds(4.9);
    EXPECT_EQ(Hits(), 1);
    StepNetSeconds(0.3);
    EXPECT_EQ(Hits(), 2);
    EXPECT_EQ(body(1)["android_advertising_id"], "");
}

TEST(ZephraGameServiceAddress, TheUsersPathIsJoinedToTheRootWithOneSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://zgs.example/api", "users"},
        {"https://zgs.example/api/", "users"},
        {"https://zgs.example/api", "/users"},
        {"https://zgs.example/api//", "//users"},
    };
    for (const auto& [root, users] : cases)
        EXPECT_EQ(ZephraGameService::UsersAddress(root, users), "https://zgs.example/api/users")
            << root << " + " << users;
}

}  // namespace
