/*
 * Brings the game up, then serves as the shared owner of the player record, the parsed levels and
 * the running level. Start prepares the camera and the UI; CreateAsyncDone loads the record, then
 * the level content, then holds the record's indices to that content before the features that read
 * both are started, and loadComplete ends at the home screen. Save requests pass through the
 * save-and-track gate to DoSavePlayerData, which does the write and keeps the failure state that
 * Update uses to time the next try. Level, chapter, daily and offer queries read the loaded data
 * and change nothing. Day-based rules take the date from Now, so that they share one clock.
 */
#include "game/core/GameController.h"

#include <algorithm>
#include <exception>

#include "foundation/CalculatingUtils.h"
#include "foundation/Format.h"
#include "foundation/GeneralException.h"
#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "foundation/ScreenUtils.h"
#include "game/core/DailyChallangeAssetReader.h"
#include "game/core/GddData.h"
#include "game/core/LevelAssetReader.h"
#include "game/core/OnlineDictionary.h"
#include "game/core/WordsManager.h"
#include "game/screens/CheatCore.h"
#include "game/screens/HandController.h"
#include "game/screens/HomeController.h"
#include "game/screens/LoadingView.h"
#include "game/screens/SFXController.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/TrackAndSaveManager.h"
#include "game/screens/TrackingManager.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/events/BasePiggyBank.h"
#include "liveops/events/BaseWeeklyEvent.h"
#include "liveops/events/DailyChallengeController.h"
#include "liveops/events/DailyQuest.h"
#include "liveops/events/TLLeaderboard.h"
#include "liveops/offers/BaseHolidayOffers.h"
#include "liveops/offers/ShopView.h"
#include "liveops/offers/SpendingProfileBase.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"
#include "platform/ui/Canvas.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/GapHoleController.h"
#include "ui/widgets/NoticeBanner.h"

ENGINE_REGISTER_COMPONENT(GameController);

namespace {

constexpr const char* kTag = "[GameController] ";
// In seconds; used for the spotlight's fade-in and its fade-out alike.
constexpr float kHandFadeTime = 0.3f;

// Runs one step of the start-up; a failure is logged with what failed, and the start-up goes on, so
// that the gate is always opened and the game always reaches its home screen.
template <class Step>
void startUpStep(const char* what, Step&& step) {
    // Only exceptions derived from std::exception are held here; anything else thrown by a step
    // leaves the start-up.
    try {
        step();
    } catch (const std::exception& error) {
        LogUtils::LogError(std::string(kTag) + what + " failed: " + error.what());
    }
}

// Reads an object of letter to position into the list. A missing key or a value that is not an
// object returns false and leaves the list as it was; otherwise the list is replaced. A letter
// with a bad position is reported and left out while the others are kept: {"A": [1, 2], "B": "x"}
// read as two-number positions gives A alone and still returns true.
template <class T>
bool readPositions(const engine::TemplateProps& props, std::string_view key, PairList<std::string, T>& out) {
    const engine::Json* raw = props.Raw(key);
    if (!raw) return false;
    if (!raw->is_object()) {
        props.Error(key, "expected an object of letter to position, got " + raw->dump());
        return false;
    }
    // Cleared only after the value has proved to be an object, so a wrong setting does not wipe
    // the positions already held.
    out.Pairs.clear();
    for (const auto& [letter, value] : raw->items()) {
        T position{};
        if (!engine::detail::FromJson(value, position)) {
            props.Error(key, "expected a position for \"" + letter + "\", got " + value.dump());
            continue;
        }
        out.Put(letter, position);
    }
    return true;
}

}  // namespace

// The field table in the header needs a member function for each position type, while the shared
// reader is a template local to this source file; this and readLetterPositions join the two.
bool GameController::readPassivePositions(const engine::TemplateProps& props, std::string_view key,
                                          PairList<std::string, engine::Vector2>& out) {
    return readPositions(props, key, out);
}

bool GameController::readLetterPositions(const engine::TemplateProps& props, std::string_view key,
                                         PairList<std::string, engine::Vector3>& out) {
    return readPositions(props, key, out);
}

// ---- Record ----

::PlayerData& GameController::PlayerData() const {
    // The manager is made in CreateAsyncDone or ClearPlayerData, so its presence is the test for a
    // usable record. Callers that may run earlier, such as Update, test the pointer first instead
    // of catching this.
    if (!_playerDataSavingManager)
        throw GeneralException("[GameController] The player record is not loaded yet.");
    return _playerDataSavingManager->Data;
}

// The cheat clock replaces the real one while cheats are on. Day counts, the install day and the
// loyal-pack countdown come through here; reading MyDate::Now directly in one of them would let it
// disagree with the rest under a moved clock.
MyDate GameController::Now() const {
    return CheatCore::CHEAT ? CheatCore::Now() : MyDate::Now();
}

int32_t GameController::SpendingProfileDays() const {
    return GddData::spendingProfileDays;
}

// The usual way to save. Call DoSavePlayerData directly only where waiting for the gate is not
// acceptable, as on quitting or when repeating a failed write.
void GameController::SavePlayerData(const std::string& savingPurpose, int32_t deep) {
    if (TrackAndSaveManager::Exists()) {
        TrackAndSaveManager::Instance()->SavePlayerData(savingPurpose, deep + 1);
        return;
    }
    LogUtils::LogError(std::string(kTag) + "No save-and-track gate; saving at once: " + savingPurpose);
    DoSavePlayerData(savingPurpose, deep + 1);
}

void GameController::DoSavePlayerData(const std::string& savingPurpose, int32_t deep) {
    // A save asked for before the record exists is dropped with a log line, not queued: there is
    // nothing to write yet.
    if (!_playerDataSavingManager) {
        LogUtils::LogError(std::string(kTag) +
                           "Cannot save before the player record is loaded: " + savingPurpose);
        return;
    }
    try {
        _playerDataSavingManager->Save(savingPurpose, deep + 1);
    } catch (const std::exception& error) {
        // The saver keeps its last written text, so the next save writes the whole record again.
        LogUtils::LogError(std::string(kTag) + "Saving the player record failed (" + savingPurpose +
                           "), trying again at the next save: " + error.what());
        saveFailed(error.what());
        return;
    }
    // Only a success that follows a failure is announced; without the test each ordinary save
    // would log a recovery.
    if (_saveFailure) saveWorked();
}

// Keeps the reason, restarts the retry countdown and tells the player once per run. Each further
// failure updates the reason and the countdown but stops before the banner, so a full disk does
// not raise a new banner every five seconds.
void GameController::saveFailed(const std::string& reason) {
    _saveFailure = reason;
    _secondsToSaveRetry = kSaveRetrySeconds;
    engine::Application::SetLastSaveFailure(reason);
    if (_saveFailureTold) return;
    // Set before the banner is made and not reset by saveWorked, so a second spell of failures in
    // the same run is silent on the screen.
    _saveFailureTold = true;
    // The system's reason ("No space left on device") is what the player can act on; the path and the
    // operation stay in the lines above.
    const size_t colon = reason.rfind(": ");
    const std::string why = colon == std::string::npos ? reason : reason.substr(colon + 2);
    LogUtils::LogError(
        std::string(kTag) + "Your progress cannot be saved (" + why +
        "). The game keeps trying; what you play until a save works is lost if the game ends.");
    NoticeBanner* banner =
        QuickObjectUtils::Instantiate<NoticeBanner>(sceneObject(), NoticeBanner::kTemplate);
    if (banner) {
        banner->Show("Your progress cannot be saved: " + why + ".\nThe game keeps trying.",
                     kSaveNoticeSeconds);
        _saveFailureNotice = banner;
    }
}

// Ends the failure state: clearing _saveFailure also stops the countdown in Update, and the
// application's copy is cleared with it so that the two agree.
void GameController::saveWorked() {
    _saveFailure.reset();
    engine::Application::SetLastSaveFailure(std::nullopt);
    LogUtils::Log(std::string(kTag) + "The player record is saved again.");
    // The banner may have gone in the meantime, so it is reached through its reference and hidden
    // only if it still exists.
    if (NoticeBanner* banner = _saveFailureNotice.Get()) banner->Hide();
}

void GameController::PrintPlayerData() const {
    if (_playerDataSavingManager) _playerDataSavingManager->Print(1);
}

// Works before the record is loaded too, by making a manager first. A failed write enters the same
// failure state as an ordinary save, so Update goes on trying to write the cleared record.
void GameController::ClearPlayerData() {
    if (!_playerDataSavingManager) {
        _playerDataSavingManager =
            std::make_unique<LocalDataSavingManager<::PlayerData>>(kPlayerDataFile, false);
    }
    try {
        _playerDataSavingManager->Clear(1);
    } catch (const std::exception& error) {
        LogUtils::LogError(std::string(kTag) + "Writing the cleared player record failed: " + error.what());
        saveFailed(error.what());
        return;
    }
    if (_saveFailure) saveWorked();
}

void GameController::CheckOpenGameTracking() {
    ::PlayerData& data = PlayerData();
    const MyDate now = Now();
    // A record without a valid date counts as a new day, so the first opening is counted as well.
    if (data.lastOpenGameDate.IsValid() && data.lastOpenGameDate.IsSameDate(now)) return;
    data.lastOpenGameDate = now;
    const int32_t before = data.nDayOpenedGame;
    // The addition saturates, so a count already at the largest value stays there instead of
    // overflowing.
    data.nDayOpenedGame = MathUtils::SaturatingAdd(before, 1);
    data.nDayGamesFinish = 0;
    SavePlayerData(Format::Apply("nDayOpenedGame++ ({0} -> {1})", before, data.nDayOpenedGame), 1);
}

// The day check comes first because it may reset the count. With 4 games finished yesterday, the
// first one finished today gives 0 and then 1; in the other order the new game would be wiped. The
// new count itself is not saved here and goes out with the next save.
void GameController::CountGameFinished() {
    CheckOpenGameTracking();
    ::PlayerData& data = PlayerData();
    data.nDayGamesFinish = MathUtils::SaturatingAdd(data.nDayGamesFinish, 1);
}

int32_t GameController::NDaysSinceInstallApp() const {
    return PlayerData().installDay.DayDifferencesToOtherDate(Now());
}

// ---- Levels and chapters ----

const LevelData& GameController::GetLevel(int32_t iLevel) const {
    return *ListUtils::Get(_levelsData.allLevels, iLevel);
}

bool GameController::IsLevelValid(int32_t iLevel) const {
    return iLevel >= 0 && iLevel < GetNLevel();
}

int32_t GameController::GetNLevel() const {
    return static_cast<int32_t>(_levelsData.allLevels.size());
}

int32_t GameController::GetNChapter() const {
    return static_cast<int32_t>(_levelsData.chapters.size());
}

const ChapterData& GameController::GetChapter(int32_t iChapter) const {
    return *ListUtils::Get(_levelsData.chapters, iChapter);
}

const ChapterData& GameController::GetChapterFromLevel(int32_t iLevel) const {
    return *GetLevel(iLevel).chapter;
}

int32_t GameController::GetIChapterFromLevel(int32_t iLevel) const {
    return GetChapterFromLevel(iLevel).iChapter;
}

int32_t GameController::GetILevelInChapter(int32_t iLevel) const {
    return GetLevel(iLevel).GetILevelInChapter();
}

// Takes the index of a level, not of a chapter, and counts the levels of the chapter that level
// lies in.
int32_t GameController::GetNLevelsInChapter(int32_t iLevel) const {
    return static_cast<int32_t>(GetChapterFromLevel(iLevel).levels.size());
}

bool GameController::IsLastLevel(int32_t iLevel) const {
    return GetLevel(iLevel).IsLastLevel();
}

bool GameController::HaveChapterRewardInChapter(int32_t iLevel) const {
    const int32_t newest = PlayerData().iLevel;
    // After the last level is won the newest index equals the number of levels and names no level;
    // without this test the lookup below would throw.
    if (!IsLevelValid(newest)) return false;
    return GetIChapterFromLevel(newest) == GetIChapterFromLevel(iLevel);
}

// True for the last level of the chapter the player is now in. If that chapter holds levels 5 to 9
// and the newest level is 7, index 9 gives true, 8 is not last, and 4 ends an earlier chapter.
bool GameController::CanReceiveChapterReward(int32_t iLevel) const {
    return IsLastLevel(iLevel) && HaveChapterRewardInChapter(iLevel);
}

// PlayerData().iLevel is the newest level, still to be won, so a chapter is cleared once that
// index has passed its last level. For levels 0 to 4, 4 is not enough and 5 is. A chapter without
// levels is neither cleared nor locked.
bool GameController::IsChapterCleared(int32_t iChapter) const {
    const ChapterData& chapter = GetChapter(iChapter);
    return !chapter.levels.empty() && chapter.levels.back()->iLevel < PlayerData().iLevel;
}

// The counterpart of IsChapterCleared: with levels 5 to 9, the newest level 4 leaves the chapter
// locked and 5 opens it. From 5 to 9 both answers are false, which marks the chapter in play.
bool GameController::IsChapterLocked(int32_t iChapter) const {
    const ChapterData& chapter = GetChapter(iChapter);
    return !chapter.levels.empty() && PlayerData().iLevel < chapter.levels.front()->iLevel;
}

// ---- Daily challenge ----

const DailyLevel2& GameController::GetDailyLevel(int32_t iLevel, const MyDate& date) const {
    return _dcLevelsData.GetDailyLevel(iLevel, date);
}

int32_t GameController::MinWordLength(int32_t iLevel) const {
    return _dailyChallengeConfig.MinWordLength(iLevel);
}

int32_t GameController::MaxWordLength(int32_t iLevel) const {
    return _dailyChallengeConfig.MaxWordLength(iLevel);
}

int32_t GameController::GetScoreOfWord(int32_t wordLength) const {
    return _dailyChallengeConfig.GetScoreOfWord(wordLength);
}

// The daily level's index picks the entry of the configured list, so the configuration must hold a
// target for each daily level asked for; the bonus below follows the same rule.
int32_t GameController::GetTargetScore(int32_t iLevel) const {
    return ListUtils::Get(_dailyChallengeConfig.targetScores, iLevel);
}

int32_t GameController::GetBonusCoin(int32_t iLevel) const {
    return ListUtils::Get(_dailyChallengeConfig.bonus, iLevel);
}

// ---- Offers ----

std::string GameController::StarterPackId() const {
    const ShopView* shop = ShopView::Instance();
    return shop ? shop->StarterPackId() : std::string();
}

std::string GameController::LoyalPackId() const {
    const ShopView* shop = ShopView::Instance();
    return shop ? shop->LoyalPackId() : std::string();
}

std::optional<MyDate> GameController::GetOfferEndTime(const std::string& packageId) const {
    // While the shop view is not built, both pack ids below come back empty, and an empty package
    // id would match them; it is turned away first.
    if (packageId.empty()) return std::nullopt;
    const ::PlayerData& data = PlayerData();
    if (CalculatingUtils::equals(packageId, StarterPackId()))
        return data.starterPackStartedTime.AddHours(GddData::starterPackHours);
    if (CalculatingUtils::equals(packageId, LoyalPackId()))
        return data.loyalPackStartedTime.AddHours(GddData::loyalPackHours);
    return std::nullopt;
}

// ---- The running level ----

void GameController::LookUp(const std::string& word,
                            std::function<void(const std::vector<std::string>&)> callback) {
    if (const auto cached = _dictionaryCaches.find(word); cached != _dictionaryCaches.end()) {
        if (callback) callback(cached->second);
        return;
    }
    BaseOnlineDictionary* dictionary = BaseOnlineDictionary::Instance();
    if (!dictionary) return;
    // The answer may arrive after this controller is gone, so the closure holds a checked
    // reference in place of a bare pointer. The cache is then skipped, but the caller still gets
    // its answer.
    const engine::Ref<GameController> self = this;
    dictionary->LookUp(word,
                       [self, word, callback = std::move(callback)](const std::vector<std::string>& means) {
                           if (self && !means.empty()) self->_dictionaryCaches[word] = means;
                           if (callback) callback(means);
                       });
}

// The level is kept twice: as a component reference, which can tell whether the object still
// exists, and as the plain interface pointer, which cannot. Both are set together, and
// CoreGameplay hands out the pointer only while the reference holds. Null, or a level that is not
// a component, clears both.
void GameController::SetCoreGameplay(ICoreGameplay* coreGameplay) {
    auto* component = dynamic_cast<engine::Component*>(coreGameplay);
    _coreGameplayObject = component;
    _coreGameplay = component ? coreGameplay : nullptr;
}

void GameController::TryDestroyCoreGameplay() {
    // Asked through CoreGameplay, so a level whose component has already been destroyed is not
    // touched again; the fields are cleared in either case.
    if (ICoreGameplay* running = CoreGameplay()) {
        if (engine::SceneObject* object = running->GetGameplayObject()) engine::Scene::Destroy(object);
    }
    _coreGameplayObject.Reset();
    _coreGameplay = nullptr;
}

// The wheel may be pushed lower than -2 but not higher: a play-view centre of -3.5 gives -3.5,
// while -1 gives -2.
float GameController::CenterOfBlocks() const {
    return _playViewCenterOfBlocks ? std::min(-2.0f, _playViewCenterOfBlocks()) : -2.0f;
}

// ---- Tutorial pointer ----

void GameController::AnimateHandClick(engine::Vector3 worldPosition, bool mirror) {
    if (GlobalGapHole) GlobalGapHole->InitFadeIn(worldPosition, kHandFadeTime);
    if (GlobalHand) GlobalHand->InitAnimateClick(worldPosition, mirror);
}

void GameController::ClearHand(bool fadeOut) {
    if (GlobalGapHole) GlobalGapHole->DisableGapHole(fadeOut, kHandFadeTime);
    if (GlobalHand) GlobalHand->DisableHand();
}

bool GameController::IsSpotlightShown() const {
    return GlobalGapHole && GlobalGapHole->sceneObject()->activeSelf();
}

void GameController::OnTutorialCloseAfterForcePopUp() {
    HomeController::Instance()->OnGameHome();
}

// ---- Start-up ----

void GameController::Start() {
    // The main camera and the views come from the UI manager, so without one the start ends here.
    // The loading view is asked for only after InitUIManager, because it is among the views built
    // there.
    engine::Application::SetTargetFrameRate(60);
    BaseUIManager* manager = BaseUIManager::Base();
    if (!manager) {
        LogUtils::LogError(std::string(kTag) + "No UI manager in the scene; the game cannot start.");
        return;
    }
    ScreenUtils::MatchWidthOrHeight(manager->MainCamera());
    manager->InitUIManager();
    if (LoadingView* loading = LoadingView::Instance()) {
        loading->SwitchUI();
    } else {
        LogUtils::LogError(std::string(kTag) + "The loading view was not built.");
    }
}

// Throws instead of returning an empty text, so that a missing asset ends in the same catch, and
// the same kind of log line, as one that cannot be parsed. The second argument only names the
// asset in that message.
std::string GameController::assetText(const std::string& path, const char* what) const {
    const auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) throw GeneralException(std::string("the ") + what + " asset \"" + path + "\" does not exist");
    return asset->text();
}

// The main levels and the two daily assets fail separately: only the main levels set
// _levelsDamaged, and trouble in a daily asset is logged without blocking the main game.
void GameController::loadLevelData() {
    try {
        _levelsData = LevelAssetReader::ReadLevelsData(assetText(_levelsAsset, "levels"), true);
        // A file that parses but holds no level is as useless as a broken one; throwing here sends
        // it through the same handling.
        if (_levelsData.allLevels.empty()) throw GeneralException("it holds no level");
        _levelsDamaged = false;
    } catch (const std::exception& error) {
        // The player cannot play at all: one line that names the file, and the home screen says so.
        _levelsData = {};
        _levelsDamaged = true;
        // The file's own path is named if there is one; otherwise it is put together from the
        // resource path.
        const std::optional<std::string> file = engine::Resources::TextAssetFile(_levelsAsset);
        LogUtils::LogError(std::string(kTag) + "The game's levels are damaged: " +
                           (file ? *file : engine::Resources::FullPath(_levelsAsset) + ".json") + " (" +
                           error.what() + "); no level can be played until the game is installed again.");
    }
    startUpStep("Reading the daily-challenge configuration", [&] {
        _dailyChallengeConfig =
            DailyChallangeAssetReader::ReadConfig(assetText(_dailyConfigAsset, "daily configuration"));
    });
    startUpStep("Reading the daily levels", [&] {
        _dcLevelsData =
            engine::json::FromText<DailyChallengeLevelsData2>(assetText(_dailyLevels2Asset, "daily levels"));
    });
}

// Must run after both the record and the levels are loaded, and before anything looks a level up
// by a stored index. With 200 levels, 250 is read as 200 and -3 as 0. The upper bound is the count
// itself, not the last index, because 200 is the valid state of a player who has won all 200. The
// change is made in memory and not saved from here.
void GameController::holdLevelIndicesToTheContent() {
    const int32_t nLevel = GetNLevel();
    if (nLevel == 0) return;
    ::PlayerData& data = PlayerData();
    const auto hold = [](int32_t& index, int32_t max, const char* what) {
        const int32_t held = MathUtils::MinMax(index, 0, max);
        if (held == index) return;
        LogUtils::LogWarning(std::string(kTag) + "The record's " + what + " " + std::to_string(index) +
                             " is outside 0 to " + std::to_string(max) + "; it is read as " +
                             std::to_string(held) + ".");
        index = held;
    };
    hold(data.iLevel, nLevel, "level");
    hold(data.leaderboardData.iLevel, nLevel, "leaderboard level");
    hold(data.dailyChallenge.iLevel, DailyChallengeController::kLevelsPerDay, "daily level");
}

// Takes at most one day off per calendar date on which the game is started: a count of 3 becomes
// 2, and a second start that day changes nothing. Days on which the game is not started are not
// made up for, so five days away still cost one.
void GameController::loyalPackDayCountdown() {
    ::PlayerData& data = PlayerData();
    const MyDate now = Now();
    // By local calendar date: the same day of another month is another day.
    if (data.loyalPackTriggerDayCount <= 0 || data.loyalPackLastTriggerCount.IsSameDate(now)) return;
    --data.loyalPackTriggerDayCount;
    data.loyalPackLastTriggerCount = now;
    SavePlayerData("loyalPackTriggerDayCount--: " + std::to_string(data.loyalPackTriggerDayCount));
}

void GameController::comeBackAfterFirstDailyChallenge() {
    ::PlayerData& data = PlayerData();
    if (data.comeBackAfterFirstDCLogged || data.firstDailyChallengeDay.IsInvalid()) return;
    const int32_t days = data.firstDailyChallengeDay.DayDifferencesToOtherDate(Now());
    // On the day of the first challenge itself nothing is logged and the flag stays unset, so a
    // later start can still report the return.
    if (days < 1) return;
    data.comeBackAfterFirstDCLogged = true;
    TrackingManager::LogEventComeBackAfterFirstDC(days);
    SavePlayerData("dc day pass");
}

// One step per feature, so that a failure in one does not keep the next from starting. A feature
// that is not in the scene is passed over.
void GameController::initLiveFeatures() {
    startUpStep("Starting the spending profile", [] {
        if (SpendingProfileBase* feature = SpendingProfileBase::Instance()) feature->Init();
    });
    startUpStep("Starting the weekly event", [] {
        if (BaseWeeklyEvent* feature = BaseWeeklyEvent::Instance()) feature->Init();
    });
    startUpStep("Starting the holiday offers", [] {
        if (BaseHolidayOffers* feature = BaseHolidayOffers::Instance()) feature->Init();
    });
    startUpStep("Starting the piggy bank", [] {
        if (BasePiggyBank* feature = BasePiggyBank::Instance()) feature->Init();
    });
}

// The order matters. The gate is closed first, so that saves asked for by the steps are queued;
// the record comes before whatever reads it, and the levels before the indices are checked against
// them. Each later step may count on a record being there, but not on an earlier step having
// succeeded.
void GameController::CreateAsyncDone() {
    TrackAndSaveManager* gate = TrackAndSaveManager::Exists() ? TrackAndSaveManager::Instance() : nullptr;
    if (gate)
        gate->DisableSavingAndTracking();
    else
        LogUtils::LogError(std::string(kTag) + "No save-and-track gate in the scene.");

    startUpStep("Loading the player record", [&] {
        _playerDataSavingManager =
            std::make_unique<LocalDataSavingManager<::PlayerData>>(kPlayerDataFile, true);
    });
    if (!_playerDataSavingManager) {
        // The saver could not even be made (no data folder): play on a fresh record that is not saved.
        _playerDataSavingManager =
            std::make_unique<LocalDataSavingManager<::PlayerData>>(kPlayerDataFile, false);
    }
    startUpStep("Starting the tutorial", [] {
        if (TLFTUEController* ftue = TLFTUEController::Instance()) ftue->Init();
    });
    startUpStep("Starting the word list", [] {
        if (WordsManager* words = WordsManager::Instance()) words->Init();
    });
    loadLevelData();
    holdLevelIndicesToTheContent();
    startUpStep("Tracking the session start", [] { TrackingManager::LogEventSessionStart(); });
    startUpStep("Setting the install day", [&] {
        // Set once for the life of a record; setting it again would restart the days counted by
        // NDaysSinceInstallApp.
        if (PlayerData().installDay.IsValid()) return;
        PlayerData().installDay = Now();
        SavePlayerData("init InstallDay");
    });
    startUpStep("Counting the loyal-pack days", [&] { loyalPackDayCountdown(); });
    startUpStep("Tracking the return after the first daily challenge",
                [&] { comeBackAfterFirstDailyChallenge(); });
    initLiveFeatures();
    startUpStep("Creating the sound player", [&] {
        SFXController* sfx = QuickObjectUtils::Instantiate<SFXController>(sceneObject(), "SFX");
        if (sfx) sfx->Init();
    });
    startUpStep("Starting the leaderboard", [&] {
        // A missing banned-word asset is logged and the leaderboard starts with an empty list
        // instead of not starting.
        std::string banned;
        if (const auto asset = engine::Resources::Load<engine::TextAsset>(_leaderboardBannedWordAsset))
            banned = asset->text();
        else
            LogUtils::LogError(std::string(kTag) + "The banned-word asset \"" + _leaderboardBannedWordAsset +
                               "\" does not exist.");
        QuickObjectUtils::Instantiate<TLLeaderboard>(sceneObject())->Init(banned);
    });
    startUpStep("Starting the daily quests",
                [&] { QuickObjectUtils::Instantiate<DailyQuest>(sceneObject())->Init(); });
    startUpStep("Starting the loading view's second phase", [&] {
        LoadingView* loading = LoadingView::Instance();
        if (!loading) throw GeneralException("the loading view was not built");
        // Loading finishes later, so the callback checks that this controller still exists before
        // going on to loadComplete.
        loading->StartLoadingOthers([self = engine::Ref<GameController>(this)] {
            if (self) self->loadComplete();
        });
    });
    startUpStep("Aligning the daily-quest buttons", [] {
        if (DailyQuest* quests = DailyQuest::Instance()) quests->CorrectDailyQuestButtonsOfViews();
    });
    // Opened last, once the start-up steps have made their changes to the record.
    if (gate) gate->EnableSavingAndTracking();
}

// The ops adapter is started before the purchase system it provides. Both are optional and
// guarded, so a failure in either, or no adapter at all, still leads to the home screen.
void GameController::loadComplete() {
    ZephraGameOpsWrapper* ops = ZephraGameOpsWrapper::Exists() ? ZephraGameOpsWrapper::Instance() : nullptr;
    startUpStep("Starting the ops adapter", [&] {
        if (ops) ops->Init();
    });
    startUpStep("Starting the purchase system", [&] {
        if (ops) ops->InitIAPSystem();
    });
    HomeController::Instance()->OnGameHome();
}

void GameController::Update() {
    BaseGameController::Update();
    // The base step above runs even before the record is loaded; everything below needs the
    // record.
    if (!_playerDataSavingManager) return;
    // The countdown runs only while a failure stands, because the left side is tested first. It
    // starts at 5 seconds and uses unscaled time, so tries go on while game time is slowed or
    // stopped. A failed try sets it back to 5 through saveFailed; a successful one clears
    // _saveFailure.
    if (_saveFailure && (_secondsToSaveRetry -= engine::Time::unscaledDeltaTime()) <= 0)
        DoSavePlayerData("Trying the failed save again");
    ::PlayerData& data = PlayerData();
    // Play time is kept in the record and adds up over sessions in scaled seconds. It is not saved
    // each frame, but goes out with whichever save comes next.
    data.elapsedTime += engine::Time::deltaTime();
    // 600 seconds are 10 minutes, and 720 below are 12. The flag is part of the record, so each
    // milestone is logged once per record and not once per session.
    if (!data.logged10Min && data.elapsedTime > 600) {
        data.logged10Min = true;
        TrackingManager::LogEventLevelMilestone10Minutes(CurrentMainLevelForTracking());
        SavePlayerData("logged10Min");
    }
    if (!data.logged12Min && data.elapsedTime > 720) {
        data.logged12Min = true;
        TrackingManager::LogEventLevelMilestone12Minutes(CurrentMainLevelForTracking());
        SavePlayerData("logged12Min");
    }
}

void GameController::OnApplicationQuit() {
    // Writes directly, because a request left queued in a closed gate could miss the end of the
    // game.
    if (_playerDataSavingManager) DoSavePlayerData("OnApplicationQuit");
}
