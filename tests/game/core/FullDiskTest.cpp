#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "game/core/GameController.h"
#include "platform/engine/Application.h"
#include "platform/json/Json.h"
#include "support/GameSceneTest.h"
#include "ui/widgets/NoticeBanner.h"

namespace {

// Saves that fail as they do on a full disk: no file may grow past a few hundred bytes (RLIMIT_FSIZE;
// with SIGXFSZ ignored, a write beyond it fails with EFBIG instead of ending the process), which the
// player record passes and the smaller files of the data folder do not.
class FullDiskTest : public GameSceneTest {
protected:
    void TearDown() override {
        LiftTheLimit();
        GameSceneTest::TearDown();
    }
    void LimitFiles(rlim_t bytes) {
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before_), 0);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        limited_ = true;
    }
    void LiftTheLimit() {
        if (!limited_) return;
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
        limited_ = false;
    }

private:
    rlimit before_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool limited_ = false;
};

TEST_F(FullDiskTest, ThePlayerIsToldOnceAndTheSaveIsTriedAgainUntilItWorks) {
    LimitFiles(512);
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    ASSERT_TRUE(game()->SaveFailure().has_value()) << "the start saves the install day";
    EXPECT_EQ(engine::Application::lastSaveFailure(), game()->SaveFailure());
    EXPECT_EQ(
        CountLog(engine::LogLevel::Error, "[GameController] Your progress cannot be saved (File too large)"),
        1);
    NoticeBanner* banner = game()->SaveFailureNotice();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsShown());
    EXPECT_EQ(banner->Text(), "Your progress cannot be saved: File too large.\nThe game keeps trying.");
    EXPECT_TRUE(RecordFileText().empty());

    // Tried again every few seconds, told no more.
    const auto failedTries = [this] {
        return CountLog(engine::LogLevel::Error,
                        "Saving the player record failed (Trying the failed save again)");
    };
    const int tries = failedTries();
    StepSeconds(GameController::kSaveRetrySeconds + 0.5);
    EXPECT_EQ(failedTries(), tries + 1);
    EXPECT_EQ(CountLog("Your progress cannot be saved"), 1);
    EXPECT_TRUE(banner->IsShown());

    // Room again: the next try writes the record, and the banner goes before its time.
    LiftTheLimit();
    StepSeconds(GameController::kSaveRetrySeconds);
    ASSERT_LT(2 * GameController::kSaveRetrySeconds + 0.5, GameController::kSaveNoticeSeconds);
    EXPECT_FALSE(game()->SaveFailure().has_value());
    EXPECT_FALSE(engine::Application::lastSaveFailure().has_value());
    EXPECT_FALSE(banner->IsShown());
    EXPECT_TRUE(HasLog("[GameController] The player record is saved again."));
    EXPECT_EQ(engine::json::FromText<PlayerData>(RecordFileText()).installDay.Time(),
              static_cast<int32_t>(kStartUnixSeconds));
}

TEST_F(FullDiskTest, TheBannerGoesWhenTappedOrWhenItsTimeHasRun) {
    LimitFiles(512);
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    NoticeBanner* banner = game()->SaveFailureNotice();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->IsShown());
    Tap({540, 1920 - 40 - 150});
    EXPECT_FALSE(banner->IsShown());
    EXPECT_TRUE(game()->SaveFailure().has_value()) << "the save is still tried";

    banner->Show("Again", 2);
    StepSeconds(1.5);
    EXPECT_TRUE(banner->IsShown());
    StepSeconds(1);
    EXPECT_FALSE(banner->IsShown());
}

}  // namespace
