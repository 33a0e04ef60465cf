/*
 * Checks a manager that queues save and tracking requests while it is closed and passes them to
 * overridable hooks once it is open. The fixture puts a test subclass on a scene object; its hooks
 * write each call as one text into a shared list, and a test may plug in a callback that throws or
 * makes further requests. The tests close the gate, send requests, open it again, and compare the
 * list and the captured log with the exact expected order. The callback and the list live on the
 * gate, so a test that opens twice clears them in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/BaseTrackingAndSaveManager.h"
#include "foundation/Format.h"
#include "foundation/LogRedaction.h"
#include "platform/engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::LogLevel;

// Records what reaches each hook; a test may make a hook throw or request more.
class TestGate : public BaseTrackingAndSaveManager<TestGate> {
    ENGINE_TYPE_NAME(TestGate)

public:
    std::vector<std::string> calls;
    // Runs inside the hook, after the call has been recorded, so it can throw into the manager or
    // call back into it in the middle of a release. Left empty, the hooks only record.
    std::function<void(const std::string&)> onHook;

protected:
    void savePlayerData(const std::string& savingPurpose, int32_t) override {
        record("save:" + savingPurpose);
    }
    void apiTrackEvent(const std::string& eventName, int32_t) override { record("event:" + eventName); }
    void apiTrackEventWithParameters(const std::string& eventName, const EventParametersRef& parameters,
                                     int32_t) override {
        // A null map is written as empty text, so a request without parameters ends in a bare
        // colon, as in "params:no_map:".
        record("params:" + eventName + ":" +
               (parameters ? Format::DictionaryText(*parameters) : std::string()));
    }

private:
    // The push comes before the callback: a hook that throws still leaves its entry, which lets
    // the tests tell a failed delivery from one that was not attempted.
    void record(const std::string& call) {
        calls.push_back(call);
        if (onHook) onHook(call);
    }
};

class GateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base SetUp has to run first, since the scene object is created in the engine state
        // it prepares. The fixture keeps a plain pointer and does not delete the component itself.
        gate = engine::Scene::CreateObject("TrackAndSave")->AddComponent<TestGate>();
    }

    // Returns a shared map, so a test can keep its own handle and change the content after the
    // request was made.
    static EventParametersRef Params(
        std::initializer_list<std::pair<const std::string, EventParameterValue>> list) {
        return std::make_shared<EventParameters>(list);
    }

    TestGate* gate = nullptr;
};

TEST_F(GateTest, AClosedGateReleasesPlainEventsThenEventsWithParametersThenOneMergedSave) {
    EXPECT_EQ(TestGate::Instance(), gate);
    EXPECT_TRUE(gate->IsSavingAndTrackingEnabled());
    gate->DisableSavingAndTracking();
    EXPECT_FALSE(gate->IsSavingAndTrackingEnabled());

    // Asked for first but delivered second: the release goes by kind of request, not by the
    // overall order of arrival, so the plain event below overtakes this one.
    gate->TrackEventWithParameters("level_start",
                                   Params({{"level", int32_t{12}}, {"mode", std::string("daily")}}));
    gate->TrackEvent("session_start");
    gate->SavePlayerData("X");
    gate->SavePlayerData("Y");
    EXPECT_TRUE(gate->calls.empty());

    gate->EnableSavingAndTracking();
    EXPECT_TRUE(gate->IsSavingAndTrackingEnabled());
    // The two saves arrive as a single call whose text lists both purposes in request order, so
    // the hook saves once instead of twice.
    EXPECT_EQ(gate->calls,
              (std::vector<std::string>{"event:session_start", "params:level_start:(level:12), (mode:daily)",
                                        "save:\"X\" at , \"Y\" at "}));
    // Parameters are logged when an event is queued; the later "Apply Tracking" lines carry only
    // its name. The merged save has an adding line per purpose but no line of its own at release.
    EXPECT_EQ(LogTexts(LogLevel::Info),
              (std::vector<std::string>{
                  "[SaveAndTrack] Adding Tracking: level_start, (level:12), (mode:daily)",
                  "[SaveAndTrack] Adding Tracking: session_start",
                  "[SaveAndTrack] Adding Saving: X",
                  "[SaveAndTrack] Adding Saving: Y",
                  "[SaveAndTrack] Applying Savings and Trackings",
                  "[SaveAndTrack] Apply Tracking \"session_start\" at: ",
                  "[SaveAndTrack] Apply Tracking \"level_start\" at: ",
              }));

    // The queues were emptied: opening again sends nothing.
    gate->calls.clear();
    ClearLog();
    gate->EnableSavingAndTracking();
    EXPECT_TRUE(gate->calls.empty());
    EXPECT_EQ(LogTexts(LogLevel::Info),
              (std::vector<std::string>{"[SaveAndTrack] Applying Savings and Trackings"}));
}

TEST_F(GateTest, AnOpenGateForwardsAtOnceAndLogsNothingOfItsOwn) {
    gate->SavePlayerData("ApplyWord: CAT");
    gate->TrackEvent("level_end");
    // The null map is passed through to the hook without being replaced or rejected.
    gate->TrackEventWithParameters("no_map", nullptr);
    EXPECT_EQ(gate->calls,
              (std::vector<std::string>{"save:ApplyWord: CAT", "event:level_end", "params:no_map:"}));
    EXPECT_TRUE(LogLines().empty());
}

// The queue holds the shared map itself and not a copy. The caller changes step from 1 to 2 and
// adds done after the request, and the hook sees both changes.
TEST_F(GateTest, AQueuedMapGoesOutWithItsContentAtReleaseTime) {
    gate->DisableSavingAndTracking();
    auto params = Params({{"step", int32_t{1}}});
    gate->TrackEventWithParameters("tutorial", params);
    (*params)["step"] = int32_t{2};
    (*params)["done"] = true;
    gate->EnableSavingAndTracking();
    EXPECT_EQ(gate->calls, (std::vector<std::string>{"params:tutorial:(step:2), (done:True)"}));
}

// Each delivery is guarded separately: "broken" fails, yet "fine", the event with a map and the
// save still go out, and the opener sees no exception.
TEST_F(GateTest, AThrowingHookIsLoggedAndTheReleaseGoesOn) {
    gate->onHook = [](const std::string& call) {
        if (call == "event:broken") throw std::runtime_error("analytics down");
        if (call.starts_with("save:")) throw std::runtime_error("disk full");
    };
    gate->DisableSavingAndTracking();
    gate->TrackEvent("broken");
    gate->TrackEvent("fine");
    gate->TrackEventWithParameters("with_map", Params({{"n", int32_t{1}}}));
    gate->SavePlayerData("A");
    EXPECT_NO_THROW(gate->EnableSavingAndTracking());

    EXPECT_EQ(gate->calls, (std::vector<std::string>{"event:broken", "event:fine", "params:with_map:(n:1)",
                                                     "save:\"A\" at "}));
    // Failures are logged as errors with the exception's own text; the tracking line also names
    // the event, while the save line does not repeat the purposes.
    EXPECT_EQ(LogTexts(LogLevel::Error),
              (std::vector<std::string>{"[SaveAndTrack] Apply Tracking \"broken\" failed: analytics down",
                                        "[SaveAndTrack] Apply Saving failed: disk full"}));

    // Nothing stays queued to be sent twice.
    gate->calls.clear();
    gate->onHook = nullptr;
    gate->EnableSavingAndTracking();
    EXPECT_TRUE(gate->calls.empty());
}

// Nothing is caught when the gate is open: the hook runs inside the caller's request, so its
// exception comes straight out of TrackEvent or SavePlayerData.
TEST_F(GateTest, WhileOpenAHookFailureReachesTheRequester) {
    gate->onHook = [](const std::string&) { throw std::runtime_error("offline"); };
    EXPECT_THROW(gate->TrackEvent("level_end"), std::runtime_error);
    EXPECT_THROW(gate->SavePlayerData("x"), std::runtime_error);
}

TEST_F(GateTest, RequestsMadeByHooksDuringTheReleaseAreNeitherLostNorSentTwice) {
    // The gate already counts as open during the release, so "follow_up" goes out at once, ahead
    // of the queued "second". "second" then closes the gate, so the save it requests is queued,
    // while the release under way still delivers the "start-up" save.
    gate->onHook = [this](const std::string& call) {
        if (call == "event:first") gate->TrackEvent("follow_up");
        if (call == "event:second") {
            gate->DisableSavingAndTracking();
            gate->SavePlayerData("while closed again");
        }
    };
    gate->DisableSavingAndTracking();
    gate->TrackEvent("first");
    gate->TrackEvent("second");
    gate->SavePlayerData("start-up");
    gate->EnableSavingAndTracking();
    EXPECT_EQ(gate->calls, (std::vector<std::string>{"event:first", "event:follow_up", "event:second",
                                                     "save:\"start-up\" at "}));

    gate->calls.clear();
    gate->onHook = nullptr;
    // The save requested during the first release was kept apart from the merged text being sent,
    // and goes out here exactly once.
    gate->EnableSavingAndTracking();
    EXPECT_EQ(gate->calls, (std::vector<std::string>{"save:\"while closed again\" at "}));
}

TEST_F(GateTest, LogLinesHashSecretsWhileTheHooksGetTheRealValues) {
    gate->DisableSavingAndTracking();
    gate->TrackEventWithParameters("bi_business_event", Params({{"currency", std::string("USD")},
                                                                {"transaction_id", std::string("GPA.7")}}));
    gate->SavePlayerData("OnPurchase receipt: R-1");
    gate->EnableSavingAndTracking();

    for (const std::string& line : LogTexts(LogLevel::Info)) {
        EXPECT_EQ(line.find("GPA.7"), std::string::npos) << line;
        EXPECT_EQ(line.find("R-1"), std::string::npos) << line;
    }
    // The expected text is built with the same hash function, so this checks that the value was
    // replaced by its hash, not what the hash looks like.
    EXPECT_TRUE(HasLog("(transaction_id:" + LogRedaction::ShortHash("GPA.7") + ")"));
    EXPECT_TRUE(
        HasLog("[SaveAndTrack] Adding Saving: OnPurchase receipt: " + LogRedaction::ShortHash("R-1")));
    EXPECT_EQ(gate->calls,
              (std::vector<std::string>{"params:bi_business_event:(currency:USD), (transaction_id:GPA.7)",
                                        "save:\"OnPurchase receipt: R-1\" at "}));
}

}  // namespace
