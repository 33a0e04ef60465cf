/*
 * Checks how the sound player's music follows the player's music setting and how it copes with
 * having no clips. The first test runs a full start to home, then flips the flag in the player
 * data and calls CheckMusic to have it applied. The second builds a player from an inline
 * template, without starting the game.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameController.h"
#include "game/screens/SFXController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "support/GameSceneTest.h"

namespace {

class SoundPlayerTest : public GameSceneTest {
protected:
    static SFXController* sfx() { return SFXController::Instance(); }
    static engine::AudioSource* music() { return sfx()->Channels().musicPlayer.Get(); }
};

TEST_F(SoundPlayerTest, MusicSwitchedOnAfterAStartWithMusicOffPlaysTheCurrentTrack) {
    // Must precede StartGame, so that the start already finds music off and leaves the source
    // without a clip.
    WriteRecordFile(R"({"music":false})");
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    ASSERT_NE(music(), nullptr);
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_EQ(music()->clip(), nullptr) << "the start gave the source no track";

    game()->PlayerData().music = true;
    sfx()->CheckMusic();
    EXPECT_TRUE(music()->isPlaying());
    ASSERT_NE(music()->clip(), nullptr);
    EXPECT_EQ(music()->clip()->path(), "sounds/music/calm_garden");

    game()->PlayerData().music = false;
    sfx()->CheckMusic();
    EXPECT_FALSE(music()->isPlaying());
    sfx()->NextMusic();
    EXPECT_FALSE(music()->isPlaying()) << "a new track waits while music is off";
    game()->PlayerData().music = true;
    // Half a second passes between NextMusic and CheckMusic: had the new track been running
    // silently since the switch, its time would be near 0.5 and fail the 0.1 limit below.
    StepSeconds(0.5);
    sfx()->CheckMusic();
    EXPECT_EQ(music()->clip()->path(), "sounds/music/bright_morning");
    EXPECT_LT(music()->time(), 0.1f) << "from its start";
}

TEST_F(SoundPlayerTest, WithoutTracksOrLinkClipsTheirOperationsLogAndDoNothing) {
    // The track list is present but empty, while link clips are not set at all.
    engine::Json root = {{"name", "SFX"},
                         {"components", {{{"type", "SFXController"}, {"musics", engine::Json::array()}}}}};
    engine::SceneObject* object = engine::Scene::Instantiate(engine::Template("SFX", root), nullptr);
    ASSERT_NE(object, nullptr);
    SFXController* player = object->GetComponent<SFXController>();
    ASSERT_NE(player, nullptr);
    player->Init();
    player->NextMusic();
    player->PrevMusic();
    player->PlayLink(3);
    for (const char* operation : {"Init", "NextMusic", "PrevMusic"})
        EXPECT_EQ(CountLog(engine::LogLevel::Error, std::string("[SFX] ") + operation + ": no music tracks."),
                  1)
            << operation;
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[SFX] PlayLink: no link clips."), 1);
    EXPECT_FALSE(player->Channels().IsMusicPlaying());
    // The position counts from one and the total is the real track count, so an empty list reads
    // "1/0".
    EXPECT_EQ(player->GetMusicIndexString(), "1/0");
    player->CheckMusic();
    EXPECT_FALSE(player->Channels().IsMusicPlaying());
}

}  // namespace
