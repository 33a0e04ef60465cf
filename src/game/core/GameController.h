#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/LocalDataSavingManager.h"
#include "foundation/MathUtils.h"
#include "foundation/PairList.h"
#include "game/core/BaseGameController.h"
#include "game/core/DailyChallengeConfig.h"
#include "game/core/DailyChallengeLevelsData.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/LevelsData.h"
#include "game/core/PlayerData.h"
#include "platform/engine/Math.h"

#include "game/screens/HandController.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "ui/widgets/GapHoleController.h"
#include "ui/widgets/NoticeBanner.h"

// The one game-wide controller: it starts the game, owns the player record and the parsed level data,
// keeps the game clock and the one-second tick, saves through the save-and-track gate, answers the
// level, chapter and daily questions and holds the running level. Reached as GameController::Instance().
//
// Before CreateAsyncDone there is no record and no level data: the per-frame step only ticks, and the
// level, chapter, daily and record queries must not be used.
//
// Template settings: "particleCanvas", "globalGapHole", "globalHand", "coinParent", "coinFX" (references);
// "levelsAsset", "dailyLevels2Asset", "dailyConfigAsset", "leaderboardBannedWordAsset" (resource paths of
// text assets; the shipped ones by default); "blocksDistanceFromCenter" (float);
// "passiveAnchoredPositions" ({"A": [x, y], ...}) and "letterBlockPositions" ({"A": [x, y, z], ...}).
class GameController : public BaseGameControllerOf<GameController> {
    ENGINE_TYPE_NAME(GameController)

public:
    static constexpr const char* kPlayerDataFile = "playerData.json";

    // ---- Scene references and shared layout values ----
    engine::Ref<engine::Canvas> ParticleCanvas;
    engine::Ref<GapHoleController> GlobalGapHole;
    engine::Ref<HandController> GlobalHand;
    engine::Ref<engine::RectTransform> CoinParent;
    engine::Ref<engine::SceneObject> CoinFX;
    float BlocksDistanceFromCenter = 0;  // the letter wheel's ring radius (world units)
    PairList<std::string, engine::Vector2> PassiveAnchoredPositionsDict;
    PairList<std::string, engine::Vector3> LetterBlockPositionsDict;

    // ---- Record ----
    // The loaded record (the saving manager's, never copied); throws GeneralException before
    // CreateAsyncDone.
    ::PlayerData& PlayerData() const;
    bool HasPlayerData() const { return static_cast<bool>(_playerDataSavingManager); }
    ::DailyChallengeData& GetDailyChallengeData() const { return PlayerData().dailyChallenge; }
    // The player's newest level as a 1-based number for analytics.
    int32_t CurrentMainLevelForTracking() const { return MathUtils::SaturatingAdd(PlayerData().iLevel, 1); }

    MyDate Now() const override;
    int32_t SpendingProfileDays() const override;

    // Hands a save with that purpose to the save-and-track gate (queued while it is closed); without a
    // gate the record is written at once.
    void SavePlayerData(const std::string& savingPurpose, int32_t deep = 0);
    // Writes the record now (skipped when its text is unchanged). A write that fails is logged and
    // tried again by the next save, and every kSaveRetrySeconds until one works; it never throws to the
    // caller. The first failure of a run tells the player, on the screen (NoticeBanner) and in the log,
    // that progress cannot be saved; while the last save has failed, Application::lastSaveFailure()
    // says why (the runner ends with an exit status that says so).
    void DoSavePlayerData(const std::string& savingPurpose, int32_t deep = 0);
    static constexpr float kSaveRetrySeconds = 5;    // unscaled
    static constexpr float kSaveNoticeSeconds = 12;  // how long the banner stays unless tapped
    // Why the last save of the record failed; none when it worked (or none was made).
    const std::optional<std::string>& SaveFailure() const { return _saveFailure; }
    // The banner that told the player; none before the first failure of the run.
    NoticeBanner* SaveFailureNotice() const { return _saveFailureNotice.Get(); }
    void PrintPlayerData() const;
    // Replaces the record with a fresh default one and writes it.
    void ClearPlayerData();
    // Once per local calendar date: records the date, counts an opened day and resets the day's
    // finished games, then saves. Run it before counting a finished game (CountGameFinished does) and
    // whenever a level is started, so that a day never counts against the one before.
    void CheckOpenGameTracking();
    // CheckOpenGameTracking, then one more game finished today (PlayerData.nDayGamesFinish).
    void CountGameFinished();
    // Whole days between the local midnights of installDay and Now.
    int32_t NDaysSinceInstallApp() const;

    // ---- Levels and chapters (0-based level indices over all chapters) ----
    // A bad index throws the list utilities' "invalid Get".
    const LevelData& GetLevel(int32_t iLevel) const;
    bool IsLevelValid(int32_t iLevel) const;
    int32_t GetNLevel() const;
    // The levels asset could not be read or holds no level (logged at the start): nothing can be played.
    bool IsContentDamaged() const { return _levelsDamaged; }
    int32_t GetNChapter() const;
    const ChapterData& GetChapter(int32_t iChapter) const;
    const ChapterData& GetChapterFromLevel(int32_t iLevel) const;
    int32_t GetIChapterFromLevel(int32_t iLevel) const;
    int32_t GetILevelInChapter(int32_t iLevel) const;
    int32_t GetNLevelsInChapter(int32_t iLevel) const;
    bool IsLastLevel(int32_t iLevel) const;
    // False once every level is won; otherwise whether the level lies in the newest level's chapter.
    bool HaveChapterRewardInChapter(int32_t iLevel) const;
    bool CanReceiveChapterReward(int32_t iLevel) const;
    bool IsChapterCleared(int32_t iChapter) const;
    bool IsChapterLocked(int32_t iChapter) const;
    const ::LevelsData& GetLevelsData() const { return _levelsData; }

    // ---- Daily challenge ----
    const DailyLevel2& GetDailyLevel(int32_t iLevel, const MyDate& date) const;
    int32_t MinWordLength(int32_t iLevel) const;
    int32_t MaxWordLength(int32_t iLevel) const;
    // 0 for a length the configuration gives no score.
    int32_t GetScoreOfWord(int32_t wordLength) const;
    int32_t GetTargetScore(int32_t iLevel) const;
    int32_t GetBonusCoin(int32_t iLevel) const;
    const ::DailyChallengeConfig& GetDailyChallengeConfig() const { return _dailyChallengeConfig; }

    // ---- Offers ----
    // The product ids of the shop's starter-pack and loyal-pack rows; "" while the shop view is not built.
    std::string StarterPackId() const;
    std::string LoyalPackId() const;
    // The starter or loyal pack's end (its start plus its hours); none for any other package.
    std::optional<MyDate> GetOfferEndTime(const std::string& packageId) const;

    // ---- The running level ----
    // None between levels.
    ICoreGameplay* CoreGameplay() const { return _coreGameplayObject ? _coreGameplay : nullptr; }
    // Set by the level when it starts; the level must be a component.
    void SetCoreGameplay(ICoreGameplay* coreGameplay);
    // Destroys the running level's object, if any, and clears CoreGameplay.
    void TryDestroyCoreGameplay();
    // The world height of the letter wheel: the smaller of -2 and the play view's centre between its
    // hint and pick buttons (-2 until a play screen tells it, through SetPlayViewCenterOfBlocks).
    float CenterOfBlocks() const;
    void SetPlayViewCenterOfBlocks(std::function<float()> center) {
        _playViewCenterOfBlocks = std::move(center);
    }

    // ---- Tutorial pointer ----
    void AnimateHandClick(engine::Vector3 worldPosition, bool mirror);
    void ClearHand(bool fadeOut);
    // The game-wide tutorial spotlight is up (its object active).
    bool IsSpotlightShown() const;
    // Back to the home screen after the weekly event's forced tutorial closed.
    void OnTutorialCloseAfterForcePopUp();

    // Meanings looked up by the dictionary, by word.
    std::map<std::string, std::vector<std::string>>& DictionaryCaches() { return _dictionaryCaches; }
    // The word's meanings: from the cache at once when it holds the word, otherwise read by the online
    // dictionary and cached when they arrive (on a later frame; never while the dictionary is not open).
    // An empty answer (a word without meanings, or a failed read) is passed on but not cached, so that
    // the word is read again next time.
    void LookUp(const std::string& word, std::function<void(const std::vector<std::string>&)> callback);

    // ---- Start-up ----
    // The start-up proper, once the UI manager has built every view.
    void CreateAsyncDone();
    // Run by the loading view when loading is complete: the ops adapter, the purchase system, home.
    void loadComplete();

protected:
    void Start() override;
    void Update() override;
    // The record is written as the game closes (play time runs on between saves).
    void OnApplicationQuit() override;

private:
    std::string assetText(const std::string& path, const char* what) const;
    void loadLevelData();
    // The record's level indices held to the levels read (a hand-edited file may hold any number):
    // the player's and the leaderboard's level to 0 to GetNLevel(), today's daily level to 0 to 5.
    // Nothing is changed while no level could be read, so that damaged content loses no progress.
    void holdLevelIndicesToTheContent();
    void loyalPackDayCountdown();
    void comeBackAfterFirstDailyChallenge();
    void initLiveFeatures();
    void saveFailed(const std::string& reason);
    void saveWorked();

    // Level text assets and the banned-word asset (resource paths).
    std::string _levelsAsset = "levels/levels";
    std::string _dailyLevels2Asset = "levels/daily_levels";
    std::string _dailyConfigAsset = "levels/daily_config";
    std::string _leaderboardBannedWordAsset = "banned_words";

    ::LevelsData _levelsData;
    ::DailyChallengeConfig _dailyChallengeConfig;
    DailyChallengeLevelsData2 _dcLevelsData;
    std::unique_ptr<LocalDataSavingManager<::PlayerData>> _playerDataSavingManager;
    engine::Ref<engine::Component> _coreGameplayObject;  // the running level's component
    ICoreGameplay* _coreGameplay = nullptr;              // the same, as the level
    std::map<std::string, std::vector<std::string>> _dictionaryCaches;
    std::function<float()> _playViewCenterOfBlocks;
    bool _levelsDamaged = false;
    std::optional<std::string> _saveFailure;  // why the last save failed
    bool _saveFailureTold = false;            // the player was told this run
    engine::Ref<NoticeBanner> _saveFailureNotice;
    float _secondsToSaveRetry = 0;  // unscaled, while _saveFailure holds

    // {"A": [x, y], ...} into the dictionaries of letter positions.
    bool readPassivePositions(const engine::TemplateProps& props, std::string_view key,
                              PairList<std::string, engine::Vector2>& out);
    bool readLetterPositions(const engine::TemplateProps& props, std::string_view key,
                             PairList<std::string, engine::Vector3>& out);

    ENGINE_COMPONENT_FIELDS(GameController, engine::Component) {
        ENGINE_FIELD(ParticleCanvas, "particleCanvas");
        ENGINE_FIELD(GlobalGapHole, "globalGapHole");
        ENGINE_FIELD(GlobalHand, "globalHand");
        ENGINE_FIELD(CoinParent, "coinParent");
        ENGINE_FIELD(CoinFX, "coinFX");
        ENGINE_FIELD(_levelsAsset, "levelsAsset");
        ENGINE_FIELD(_dailyLevels2Asset, "dailyLevels2Asset");
        ENGINE_FIELD(_dailyConfigAsset, "dailyConfigAsset");
        ENGINE_FIELD(_leaderboardBannedWordAsset, "leaderboardBannedWordAsset");
        ENGINE_FIELD(BlocksDistanceFromCenter, "blocksDistanceFromCenter");
        ENGINE_FIELD(PassiveAnchoredPositionsDict, "passiveAnchoredPositions",
                     engine::field::ReadWith(&GameController::readPassivePositions));
        ENGINE_FIELD(LetterBlockPositionsDict, "letterBlockPositions",
                     engine::field::ReadWith(&GameController::readLetterPositions));
    }
};
