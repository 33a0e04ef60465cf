/*
 * Runs the feedback manager against a scripted HTTP server and checks both what is posted and what
 * stays stored in Prefs. Constructing a manager already sends a feedback left pending, so each
 * call of Manager() stands for a start of the app. The tests then step time until the post has
 * ended and look at the pending key, which is gone after a 2xx answer and holds the text after a
 * failure.
 */
#include "services/FeedbackManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Prefs.h"
#include "services/NativeHelper.h"
#include "services/NetTest.h"
#include "services/SceneAppService.h"

using engine::LogLevel;
using Reply = ScriptedHttpServer::Reply;

namespace {

class FeedbackManagerTest : public NetTest {
protected:
    // Replaces the manager while Prefs stay as they are, which is what a restart looks like to it.
    // The new manager is constructed before the old one is destroyed, so the two overlap for a
    // moment. An empty `endPoint` selects the scripted server.
    FeedbackManager& Manager(double timeoutSeconds = FeedbackManager::kRequestTimeoutSeconds,
                             const std::string& endPoint = "") {
        feedback = std::make_unique<FeedbackManager>(
            endPoint.empty() ? server.url("/api/feedback") : endPoint, *appService, timeoutSeconds);
        return *feedback;
    }
    void SetUp() override {
        NetTest::SetUp();
        appService = std::make_unique<SceneAppService>();
    }
    void TearDown() override {
        // The manager goes before the base fixture is torn down. The app service it was given by
        // reference is a member of the fixture and outlives it.
        feedback.reset();
        NetTest::TearDown();
    }
    static std::string Pending() { return engine::Prefs::GetString(FeedbackManager::kPendingFeedbackKey); }
    static bool HasPending() { return engine::Prefs::HasKey(FeedbackManager::kPendingFeedbackKey); }

    std::unique_ptr<SceneAppService> appService;
    std::unique_ptr<FeedbackManager> feedback;
};

TEST_F(FeedbackManagerTest, AFeedbackIsPostedAsJsonWithTheDevicesDetails) {
    server.Answer("/api/feedback", {{200}});
    Manager().PostFeedback("ann@example.com", "Love it", 5, "1.4.0", "level 12");
    StepNetSeconds(0.5);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].contentType, "application/json");
    // The ordered variant keeps the keys as they stand in the body; plain nlohmann::json would
    // sort them, and the order check below would prove nothing.
    const auto body = nlohmann::ordered_json::parse(requests[0].body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"email", "feedback", "rating", "os", "device", "osVersion",
                                              "packageName", "projectName", "country", "version", "timestamp",
                                              "tracking"}));
    EXPECT_EQ(body["email"], "ann@example.com");
    EXPECT_EQ(body["feedback"], "Love it");
    EXPECT_EQ(body["rating"], 5);
    EXPECT_EQ(body["os"], "android");
    EXPECT_EQ(body["packageName"], "com.tiluna.play");
    EXPECT_EQ(body["country"], NativeHelper::GetCountry());
    EXPECT_EQ(body["timestamp"], static_cast<int64_t>(engine::Clock::NowUnixSeconds()));
    EXPECT_EQ(body["tracking"], "level 12");
    EXPECT_FALSE(body["device"].get<std::string>().empty());
    EXPECT_EQ(CountLog(LogLevel::Info, "[FeedbackManager] Send feedback finished!"), 1);
    EXPECT_FALSE(HasPending());
    // The user's own words must stay out of the log.
    EXPECT_FALSE(HasLog("Love it"));
}

TEST_F(FeedbackManagerTest, OnlyA2xxAnswerTakesTheFeedbackElseItWaitsForTheNextStart) {
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        // Whether the text must still be pending once the answer has been handled.
        bool kept;
    };
    const Case cases[] = {
        {"ok", {{200}}, false},
        {"no content", {{204}}, false},
        {"not found", {{404}}, true},
        {"server error", {{503}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a text kept by one case would be sent again when the next case constructs
        // its manager, and would use up its reply.
        engine::Prefs::DeleteAll();
        server.Answer("/api/feedback", c.replies);
        Manager().SendFeedback("{\"feedback\":\"" + std::string(c.name) + "\"}");
        StepNetSeconds(0.5);
        EXPECT_EQ(HasPending(), c.kept);
        if (c.kept) {
            EXPECT_EQ(Pending(), "{\"feedback\":\"" + std::string(c.name) + "\"}");
        }
    }
    // No answer at all: the endpoint's host refuses, or the answer takes too long.
    engine::Prefs::DeleteAll();
    // Half a second is far below the 30-second limit, so the text has to be kept because the
    // connection failed, not because time ran out.
    Manager(30, "http://127.0.0.1:1/api/feedback").SendFeedback("{\"n\":1}");
    StepNetSeconds(0.5);
    EXPECT_EQ(Pending(), "{\"n\":1}");
    engine::Prefs::DeleteAll();
    server.Hold("/api/feedback");
    // The held request gets no answer, so the limit of 0.2 seconds is what ends this post.
    Manager(0.2).SendFeedback("{\"n\":2}");
    ASSERT_TRUE(WaitUntil([] { return HasPending(); }));
    EXPECT_EQ(Pending(), "{\"n\":2}");
    server.Release("/api/feedback");
}

TEST_F(FeedbackManagerTest, APendingFeedbackIsSentAtStartAndDeletedOnlyOnceTaken) {
    engine::Prefs::SetString(FeedbackManager::kPendingFeedbackKey, "{\"feedback\":\"from yesterday\"}");
    // The replies are used in order: the first start meets the 500 and keeps the text, the second
    // meets the 200 and deletes it.
    server.Answer("/api/feedback", {{500}, {200}});
    Manager();
    EXPECT_EQ(CountLog(LogLevel::Info, "[FeedbackManager] Sending pending feedback..."), 1);
    EXPECT_TRUE(HasPending()) << "quitting during the post must not lose it";
    StepNetSeconds(0.5);
    EXPECT_EQ(Pending(), "{\"feedback\":\"from yesterday\"}");

    Manager();  // the next start
    StepNetSeconds(0.5);
    EXPECT_FALSE(HasPending());
    EXPECT_EQ(server.Requests().at(1).body, "{\"feedback\":\"from yesterday\"}");

    Manager();  // nothing left to send
    StepNetSeconds(0.5);
    // Still two posts, the failed one and the one that was taken.
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(FeedbackManagerTest, FeedbackGoesOnlyOverHttpsOrToALoopbackHost) {
    Manager(30, "http://feedback.example.invalid/api").SendFeedback("{\"n\":1}");
    StepNetSeconds(0.5);
    EXPECT_EQ(Pending(), "{\"n\":1}");
    // A name under `.invalid` never resolves, so the post would fail in either case; this log line
    // shows that it was refused for its address.
    EXPECT_EQ(CountLog("Send feedback failed: Refused: only https (or loopback)"), 1);
}

}  // namespace
