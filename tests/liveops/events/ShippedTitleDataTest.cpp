#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/screens/TLFTUEController.h"
#include "liveops/events/DailyQuest.h"
#include "liveops/events/TLPiggyBank.h"
#include "liveops/events/TLWeeklyEvent.h"
#include "liveops/offers/SpendingProfileBase.h"
#include "liveops/offers/TLHolidayOffers.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "platform/sdk/LocalBackend.h"
#include "platform/sdk/SdkServices.h"
#include "services/MyPlayFab.h"
#include "services/RemoteConfigUtils.h"
#include "support/GameSceneTest.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped title data: key (file name without ".json") to value text.
std::map<std::string, std::string> shippedTitleData() {
    std::map<std::string, std::string> values;
    for (const auto& file : fs::directory_iterator(engine::Resources::FullPath("titledata")))
        if (file.path().extension() == ".json") values[file.path().stem().string()] = readFile(file.path());
    return values;
}

template <class T>
std::string joined(const std::vector<T>& items) {
    std::string text;
    for (const T& item : items) text += (text.empty() ? "" : ",") + engine::json::ToText(item);
    return text;
}

std::string written(const TLDailyQuestJson& config) {
    std::string text = "zero " + joined(config.Quest.QuestSets.zeroSet) + " / " +
                       joined(config.Quest.Scores.zeroSetScore) + "; rewards " + joined(config.Quest.Rewards);
    for (const auto& set : config.Quest.QuestSets.rotatingSets) text += "; set " + joined(set);
    for (const auto& [type, scores] : config.Quest.Scores.orderScores)
        text += "; " + type + " " + joined(scores);
    const QuestXParamJson& x = config.X;
    return text + "; x " + std::to_string(x.ZeroSetParam.NWordsWithLengthXLetters) + " " +
           x.ZeroSetParam.NWordsContainingXCharacters + " " + std::to_string(x.ZeroSetParam.XCombo) + " / " +
           joined(x.NWordsWithLengthXLetters) + " " + joined(x.NWordsContainingXCharacters) + " " +
           joined(x.XCombo);
}

// What the live features hold once the title data of a fresh start has been answered.
struct Settled {
    std::string tutorialSteps;
    std::string spendingTiers;
    std::string dailyQuests;
    std::vector<int32_t> piggyThresholds;
    bool piggyOfferedPastItsLevel = false;
    bool weeklyEventsEnabled = false;
    BaseWeeklyEvent::WeeklyEventState weeklyState = BaseWeeklyEvent::WeeklyEventState::NONE;
    std::string holidaySchedules;

    bool operator==(const Settled&) const = default;
};

class ShippedTitleDataTest : public GameSceneTest {
protected:
    // Starts the game on a fresh data folder and waits until `answered` holds.
    Settled FreshStart(const std::function<bool()>& answered) {
        StartGame();
        EXPECT_TRUE(RunUntilHome());
        EXPECT_TRUE(WaitUntil(answered));
        Settled settled;
        settled.tutorialSteps = TLFTUEController::Instance()->generateJson();
        settled.spendingTiers = engine::json::ToText(SpendingProfileBase::Instance()->TierConfig());
        settled.dailyQuests = written(DailyQuest::Instance()->Config());
        TLPiggyBank* piggy = TLPiggyBank::Instance();
        settled.piggyThresholds = piggy->GetCoinsToEarnPerPiggy();
        game()->PlayerData().iLevel = 60;  // past the piggy bank's tutorial level
        settled.piggyOfferedPastItsLevel = piggy->IsPiggyAvailable();
        settled.weeklyEventsEnabled = TLWeeklyEvent::Instance()->IsWeeklyEventsEnabled();
        settled.weeklyState = TLWeeklyEvent::Instance()->CurrentState();
        settled.holidaySchedules = engine::json::ToText(TLHolidayOffers::Instance()->Schedules());
        return settled;
    }

    // A new process's state: scene, SDKs, backend client and data folder.
    void Restart() {
        TearDown();
        MyPlayFab::ResetInstance();
        SetUp();
    }
};

// Each shipped value but the holiday offers' is the configuration its feature falls back to when the
// backend lacks the key, so shipping the data changes nothing else on a fresh start; the holiday
// schedules are the shipped ones. Every key the game asks for is found, and each value passes its
// reader (the line each feature writes only for a value it accepted and applied).
TEST_F(ShippedTitleDataTest, AFreshStartFindsEveryKeyAndEachValueKeepsTheBuiltInConfiguration) {
    const std::map<std::string, std::string> shipped = shippedTitleData();
    // An offer's own document is asked for only by the schedules that name it.
    const auto isOfferDocument = [](const std::string& key) { return key.starts_with("offer_"); };
    std::map<std::string, std::string> appliedLine = {
        {"ftueDynamicJson", "[FTUE] Applied ftue from playfab \"ftueDynamicJson\""},
        {"android_spending_config", "[Spending Profile] Applying tierConfig from: playfab"},
        {"weekly_events", "[WeeklyEvent] Weekly events is Disabled on playfab."},
        {"holiday_offers", "[Holiday] Offers from PLAYFAB"},
        {"piggy_bank", "[Piggy] Callback: PLAYFAB"},
        {"daily_quest", "[DailyQuest] Get config from PLAYFAB"},
    };
    int featureKeys = 0;
    for (const auto& [key, value] : shipped) {
        if (isOfferDocument(key))
            appliedLine[key] = "[Holiday] " + key + ", isCache:False, Applying";
        else
            ++featureKeys;
    }
    const auto cached = [](const std::string& key) {
        const fs::path path = *RemoteConfigUtils::CachePath(key);
        return fs::exists(path) ? std::optional<std::string>(readFile(path)) : std::nullopt;
    };

    // The embedded backend as the game builds it, serving resources/titledata.
    engine::sdk::SdkServices::Install(std::make_shared<engine::sdk::LocalBackend>());
    const Settled withShippedData = FreshStart([&] {
        for (const auto& [key, value] : shipped)
            if (!cached(key)) return false;
        return true;
    });
    EXPECT_EQ(CountLog("playFabKeyNotFound"), 0);
    EXPECT_EQ(CountLog("verify json failed"), 0);
    for (const auto& [key, value] : shipped) {
        EXPECT_EQ(cached(key), value) << key << ": the cache holds the accepted value";
        ASSERT_TRUE(appliedLine.contains(key)) << key << " has no reader here";
        EXPECT_EQ(CountLog(appliedLine.at(key)), 1) << key;
    }

    Restart();  // the fixture's backend serves no title data
    Settled builtIn = FreshStart([&] { return CountLog("playFabKeyNotFound") == featureKeys; });

    EXPECT_EQ(withShippedData.tutorialSteps, builtIn.tutorialSteps);
    EXPECT_EQ(withShippedData.spendingTiers, builtIn.spendingTiers);
    EXPECT_EQ(withShippedData.dailyQuests, builtIn.dailyQuests);
    EXPECT_EQ(withShippedData.piggyThresholds, builtIn.piggyThresholds);
    EXPECT_EQ(builtIn.holidaySchedules, engine::json::ToText(HolidayOffersJson()));
    EXPECT_EQ(withShippedData.holidaySchedules,
              engine::json::ToText(engine::json::FromText<HolidayOffersJson>(shipped.at("holiday_offers"))));
    builtIn.holidaySchedules = withShippedData.holidaySchedules;
    EXPECT_EQ(withShippedData, builtIn) << "weekly events and the piggy bank's offer";
}

}  // namespace
