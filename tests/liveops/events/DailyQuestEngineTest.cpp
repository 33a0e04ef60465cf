#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "liveops/events/BaseDailyQuest.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineTest.h"

namespace {

// The engine with hooks of its own: a record in memory, the manual clock, and every tracking call
// written down. Its configuration lacks what a broken title-data value could lack: the zero set has
// targets for two of its three quests, the type "c" has no targets in the rotating sets, and "z" has a
// target of 0.
class TestQuests : public BaseDailyQuest {
    ENGINE_TYPE_NAME(TestQuests)

public:
    TestQuests() {
        json.QuestSets.zeroSet = {"a", "b", "c"};
        json.QuestSets.rotatingSets = {{"a", "b", "c"}, {"b", "a", "z"}, {"a", "a", "a"}};
        json.Scores.zeroSetScore = {2, 3};
        json.Scores.orderScores = {{"a", {2, 2, 2}}, {"b", {1, 1, 1}}, {"z", {0, 0, 0}}};
        json.Rewards = {25, 50, 75};
    }
    using BaseDailyQuest::onGameDailyQuest;
    // Every quest earns `points` in one scoring pass.
    void Score(int32_t points) {
        tryTriggerScoreBaseQuestType(
            "test", [points](const BaseDailyQuestType&, int32_t, bool, int32_t) { return points; });
    }
    int32_t SetId() const { return record.setData.questSetId; }

    DailyQuestData record;
    DailyQuestJson json;
    std::vector<std::string> tracked;
    std::vector<std::string> saves;

protected:
    bool IsDailyQuestFTUEAvailable() const override { return true; }
    bool IsDailyQuestFTUETriggered() const override { return false; }
    bool IsOneSecondTick() const override { return false; }
    DailyQuestData& Data() const override { return const_cast<DailyQuestData&>(record); }
    void savePlayerData(const std::string& purpose) override { saves.push_back(purpose); }
    MyDate Now() const override { return MyDate::Now(); }
    std::string playFabKey() const override { return "test_quests"; }
    std::vector<std::shared_ptr<BaseDailyQuestType>> initQuestTypes() override {
        std::vector<std::shared_ptr<BaseDailyQuestType>> types;
        for (const char* id : {"a", "b", "c", "z"}) types.push_back(std::make_shared<BaseDailyQuestType>(id));
        return types;
    }
    const DailyQuestJson& getJson() const override { return json; }
    void addRewardToPlayer(int32_t) override {}
    void trackStartQuest(const std::string& type, int32_t order) override { note("start", type, order); }
    void trackEndQuest(const std::string& type, int32_t order) override { note("end", type, order); }
    void trackEndQuestNoClaim(const std::string& type, int32_t order) override {
        note("unclaimed", type, order);
    }
    void trackEarn(int32_t coin) override { tracked.push_back("earn " + std::to_string(coin)); }
    void trackEarnWatchX2(int32_t) override {}
    void trackFirstTimePopUp() override { tracked.push_back("first open"); }
    void trackFirstFinishQuest() override { tracked.push_back("first finish"); }
    void trackFirstEarnQuest() override { tracked.push_back("first earn"); }
    void trackFirstWatch() override {}
    void detriggerFTUE() override {}
    void refreshDailyQuestButton() override {}
    void initExtra() override {}

private:
    void note(const char* what, const std::string& type, int32_t order) {
        tracked.push_back(std::string(what) + " " + type + " " + std::to_string(order));
    }
};

class DailyQuestEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        quests_ = engine::Scene::CreateObject("Quests")->AddComponent<TestQuests>();
        quests_->Init();
    }
    void TearDown() override {
        engine::Scene::Reset();
        EngineTest::TearDown();
    }
    // Midday of the local day `day` days after the test's first day.
    static void Day(int day) { engine::Clock::SetUnixSeconds(kStartUnixSeconds + 86400.0 * day); }

    TestQuests* quests_ = nullptr;
};

TEST_F(DailyQuestEngineTest, AQuestWithoutAUsableTargetIsNeverClaimable) {
    quests_->onGameDailyQuest();
    ASSERT_EQ(quests_->SetId(), -1);
    quests_->Score(5);
    const auto& set = quests_->currentQuestSet();
    EXPECT_EQ(set[0].score, 2) << "held at its target";
    EXPECT_EQ(set[2].score, 0) << "no target: no progress";
    EXPECT_TRUE(quests_->CanClaim(0));
    EXPECT_FALSE(quests_->CanClaim(2)) << "the zero set has no third target";
    EXPECT_EQ(quests_->ProceedClaim(2), 0);
    EXPECT_TRUE(quests_->IsNotClaimedYet(2));

    // The next day's set: "c" has no targets at all, "z" a target of 0.
    Day(1);
    quests_->checkRenewANewSetOfQuests();
    ASSERT_EQ(quests_->SetId(), 0);
    EXPECT_FALSE(quests_->CanClaim(2)) << "a type without targets, at score 0";
    Day(2);
    quests_->checkRenewANewSetOfQuests();
    ASSERT_EQ(quests_->SetId(), 1);
    EXPECT_FALSE(quests_->CanClaim(2)) << "a target of 0 is no goal";
    EXPECT_FALSE(quests_->CanClaimAnyQuest());
    quests_->Score(1);
    EXPECT_EQ(quests_->ProceedClaim(0), 25);
    EXPECT_EQ(quests_->ProceedClaim(0), 0) << "paid once";
    EXPECT_EQ(quests_->tracked.back(), "first earn");
}

TEST_F(DailyQuestEngineTest, ANewSetComesOnlyOnALaterLocalDateSoMovingTheClockPaysNothingTwice) {
    quests_->onGameDailyQuest();
    struct Step {
        int day;
        int32_t setId;
    };
    // The clock set back a day and forward again to the set's own day brings nothing; days without
    // play advance the list by one set.
    const Step steps[] = {{0, -1}, {1, 0}, {0, 0}, {-3, 0}, {1, 0}, {2, 1}, {9, 2}, {10, 0}};
    for (const Step& step : steps) {
        Day(step.day);
        quests_->Score(3);
        const int32_t before = quests_->SetId();
        quests_->checkRenewANewSetOfQuests();
        EXPECT_EQ(quests_->SetId(), step.setId) << "day " << step.day;
        if (quests_->SetId() == before) continue;
        // Each new set starts unpaid and unscored.
        for (const auto& quest : quests_->currentQuestSet()) EXPECT_EQ(quest.score, 0) << "day " << step.day;
    }
    // The first opening's zero set and four renewals.
    EXPECT_EQ(std::count(quests_->saves.begin(), quests_->saves.end(), "generating new quest set"), 5);
}

TEST_F(DailyQuestEngineTest, FinishedQuestsLeftUnclaimedAreReportedOnceWhenTheirSetEnds) {
    quests_->onGameDailyQuest();
    quests_->onGameDailyQuest();
    EXPECT_EQ(quests_->tracked,
              (std::vector<std::string>{"first open", "start a 0", "start b 1", "start c 2"}))
        << "the set's start is tracked once";
    quests_->Score(3);
    EXPECT_EQ(quests_->ProceedClaim(1), 50);
    quests_->tracked.clear();
    Day(1);
    quests_->checkRenewANewSetOfQuests();
    // "a" finished and unpaid; "b" paid; "c" never had a target.
    EXPECT_EQ(quests_->tracked, std::vector<std::string>{"unclaimed a 0"});
    Day(-1);
    quests_->checkRenewANewSetOfQuests();
    Day(1);
    quests_->checkRenewANewSetOfQuests();
    EXPECT_EQ(quests_->tracked, std::vector<std::string>{"unclaimed a 0"});
}

}  // namespace
