/*
 * Exercises AudioSource against each back end in turn, so the silent one and SDL_mixer have to
 * agree on timing and state. The fixture installs a fresh back end, then makes a speaker object
 * and loads a music clip and an effect. Tests start playback, step frames and read the source's
 * time and playing state. When SDL_mixer is active they also ask the mixer directly whether
 * channels or music are sounding.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct BackendCase {
    const char* name;
    // A factory rather than an instance: the back end opens only when its test runs, and each test
    // gets its own.
    std::function<std::unique_ptr<AudioBackend>()> make;
};
// GoogleTest finds this by overload and prints the name in failure messages instead of raw bytes.
void PrintTo(const BackendCase& c, std::ostream* out) {
    *out << c.name;
}

// Every behaviour of a source runs on both back ends: the silent one and SDL_mixer on the dummy driver.
class AudioSourceTest : public EngineTest, public ::testing::WithParamInterface<BackendCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto backend = GetParam().make();
        // A fatal failure in SetUp skips the test body, so the tests never run with a back end
        // that failed to open.
        ASSERT_TRUE(backend) << "the back end did not open";
        Audio::SetBackend(std::move(backend));
        object = Scene::CreateObject("Speaker");
        source = object->AddComponent<AudioSource>();
        music = AudioClip::Load("sounds/music/calm_garden");
        effect = AudioClip::Load("sounds/level_complete");
        ASSERT_TRUE(music && effect);
    }
    void TearDown() override {
        // The engine is torn down while the tested back end is still installed. Only then does the
        // silent one replace it, so later tests start without SDL.
        EngineTest::TearDown();
        Audio::SetBackend(std::make_unique<NullAudioBackend>());
    }

    bool sdl() const { return Audio::backend().name() == "SDL_mixer"; }

    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> music, effect;
};

TEST_P(AudioSourceTest, PlayingMovesTheTimeWithTheFramesUntilTheClipEnds) {
    source->SetClip(effect);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    StepFrames(30);
    EXPECT_NEAR(source->time(), 30 * kFrame, 1e-4);
    if (sdl()) {
        // Mix_Playing with -1 counts the channels in use, over all of them.
        EXPECT_EQ(Mix_Playing(-1), 1) << "one mixer channel sounds";
    }

    // Half a second has already been played, so another full length is certain to pass the end.
    StepSeconds(effect->length());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(Audio::activeVoiceCount(), 0);
}

TEST_P(AudioSourceTest, ALoopingClipWrapsAround) {
    source->SetClip(effect);
    source->SetLoop(true);
    source->Play();
    StepSeconds(effect->length() + 0.25);
    EXPECT_TRUE(source->isPlaying());
    // The clip need not be a whole number of frames long, hence a tolerance of two frames.
    EXPECT_NEAR(source->time(), 0.25, 2 * kFrame);
    if (sdl()) {
        EXPECT_EQ(Mix_Playing(-1), 1);
    }

    // Turned off in the middle of a round: the clip plays on to its end and only then stops.
    source->SetLoop(false);
    StepSeconds(effect->length());
    EXPECT_FALSE(source->isPlaying()) << "no longer looping, it ends at the clip's end";
}

TEST_P(AudioSourceTest, StopEndsTheClipAndItsOneShotsAndRewinds) {
    source->SetClip(effect);
    source->Play();
    source->PlayOneShot(effect);
    source->PlayOneShot(AudioClip::Load("sounds/hint"), 0.5f);
    // The clip and its two one-shots each take a voice, even where they share one AudioClip.
    EXPECT_EQ(Audio::activeVoiceCount(), 3);
    if (sdl()) {
        EXPECT_EQ(Mix_Playing(-1), 3) << "one-shots overlap on channels of their own";
    }
    StepFrames(10);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(Audio::activeVoiceCount(), 0);
    if (sdl()) {
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

TEST_P(AudioSourceTest, PauseHoldsThePositionAndPlayGoesOnFromIt) {
    source->SetClip(effect);
    source->Play();
    StepFrames(12);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    StepFrames(30);
    // The 30 paused frames add nothing, so the time is still that of the 12 frames played.
    EXPECT_NEAR(source->time(), 12 * kFrame, 1e-4);

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    StepFrames(6);
    EXPECT_NEAR(source->time(), 18 * kFrame, 1e-4);

    source->Play();  // while playing: from the start
    EXPECT_EQ(source->time(), 0);
}

TEST_P(AudioSourceTest, SetTimeSeeksWhilePlayingAndChoosesTheStartWhileStopped) {
    source->SetClip(music);
    // Music goes through the mixer's single music stream instead of a channel, so it is checked
    // with Mix_PlayingMusic.
    source->SetMusic(true);
    source->SetTime(2.5f);
    EXPECT_EQ(source->time(), 2.5f);
    source->Play();
    StepFrames(6);
    // Playback began at the chosen time: 2.5 + 6/60 = 2.6.
    EXPECT_NEAR(source->time(), 2.6f, 1e-4);
    if (sdl()) {
        EXPECT_TRUE(Mix_PlayingMusic());
    }

    source->SetTime(10);
    EXPECT_EQ(source->time(), 10);
    StepFrames(3);
    EXPECT_NEAR(source->time(), 10.05f, 1e-4);
    source->SetTime(music->length() + 5);
    EXPECT_EQ(source->time(), music->length()) << "clamped to the clip";
}

TEST_P(AudioSourceTest, MusicOnOneSourceEndsTheMusicOfAnother) {
    AudioSource* other = Scene::CreateObject("Other")->AddComponent<AudioSource>();
    for (AudioSource* s : {source, other}) {
        s->SetClip(music);
        s->SetMusic(true);
        s->SetLoop(true);
    }
    source->Play();
    // Started before the other source takes over the music, so it shows that only the music voice
    // is cut off.
    source->PlayOneShot(effect);
    other->Play();
    EXPECT_TRUE(other->isPlaying());
    EXPECT_TRUE(source->isPlaying()) << "its effect one-shot is untouched";
    // Just past the end of the one-shot. With its music already taken, the first source now has
    // nothing left to play.
    StepSeconds(effect->length() + 0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    if (sdl()) {
        EXPECT_TRUE(Mix_PlayingMusic());
    }
}

TEST_P(AudioSourceTest, AMutedSourceGoesOnPlaying) {
    source->SetClip(effect);
    source->SetVolume(0.8f);
    source->SetMute(true);
    source->Play();
    StepFrames(6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
    EXPECT_EQ(source->volume(), 0.8f);
    if (sdl()) {
        // A volume of -1 only queries the channel. Channel 0 is the one in use because this test
        // plays a single sound.
        EXPECT_EQ(Mix_Volume(0, -1), 0) << "the channel is silent";
    }
    source->SetMute(false);
    if (sdl()) {
        // The mixer's scale ends at 128, so 0.8 * 128 = 102.4 becomes 102. Unmuting restores the
        // volume of a sound that is already playing.
        EXPECT_EQ(Mix_Volume(0, -1), 102);
    }
}

TEST_P(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
    source->SetClip(effect);
    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    source->SetEnabled(true);
    source->Play();
    Scene::Destroy(object);
    // Destruction takes effect with the frame, so the voice is only checked after one step.
    StepFrames(1);
    EXPECT_EQ(Audio::activeVoiceCount(), 0);
}

TEST_P(AudioSourceTest, ATemplateSourcePlaysOnAwake) {
    Template templ("Test/Speaker", Json::parse(R"({
        "name": "Jingle",
        "components": [{"type": "AudioSource", "clip": "hint", "volume": 0.5, "loop": true,
                        "playOnAwake": true},
                       {"type": "AudioSource", "clip": "sounds/no_such_clip"}]
    })"));
    SceneObject* built = Scene::Instantiate(templ, nullptr);
    ASSERT_TRUE(built);
    auto sources = built->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // Nothing called Play; playOnAwake started it during Instantiate.
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[0]->loop());
    EXPECT_EQ(sources[0]->volume(), 0.5f);
    // The template gave just "hint", which is looked up in the sounds folder. The second source
    // shows that a full path works too.
    EXPECT_EQ(sources[0]->clip()->path(), "sounds/hint");
    EXPECT_FALSE(sources[1]->clip());
    // AudioClip::Load stays silent about a missing file, but a template that names one is
    // reported. The component is still made, without a clip.
    EXPECT_EQ(CountLog(LogLevel::Error, "no AudioClip at \"sounds/no_such_clip\""), 1);
}

TEST_P(AudioSourceTest, ACopyTakesTheSettingsButNotThePlayback) {
    source->SetClip(effect);
    source->SetLoop(true);
    source->SetVolume(0.3f);
    source->SetMusic(true);
    source->Play();
    // Copied while the original is playing, so a playback state carried over by mistake would show
    // up below.
    auto* copy = Scene::Instantiate(*object, nullptr)->GetComponent<AudioSource>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->clip(), effect);
    EXPECT_TRUE(copy->loop());
    EXPECT_TRUE(copy->music());
    EXPECT_EQ(copy->volume(), 0.3f);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_TRUE(source->isPlaying());
}

// Each test above runs once for each back end. The name function turns the entry's name into the
// end of the test name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Backends, AudioSourceTest,
    ::testing::Values(BackendCase{"Null", [] { return std::make_unique<NullAudioBackend>(); }},
                      BackendCase{"SdlDummy",
                                  []() -> std::unique_ptr<AudioBackend> { return SdlAudioBackend::Open(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
