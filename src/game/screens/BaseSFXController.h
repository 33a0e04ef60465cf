#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/LogUtils.h"
#include "foundation/SingletonMono.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
class TemplateProps;
}  // namespace engine

// The sound player's channels: one looping music source and three effect sources used in turn, so up
// to three effects overlap. Shared by every BaseSFXController.
class SFXChannels {
public:
    // Adds the sources to the object.
    void Create(engine::SceneObject* owner);
    // The next effect channel plays the clip (0, 1, 2, 0, ...).
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    // The music source plays the clip from its start.
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
    // Saves the music position, stops the music and every effect.
    void StopSoundMusic();
    // Plays the music on from the saved position unless it plays.
    void ContinueMusic();
    // Starts or stops the music by the music setting (started: `currentTrack` from its start; nothing
    // without one); stops every effect when sound is off.
    void CheckMusic(bool musicAvailable, bool soundAvailable,
                    const std::shared_ptr<engine::AudioClip>& currentTrack);
    bool IsMusicPlaying() const;

    engine::Ref<engine::AudioSource> musicPlayer;
    std::vector<engine::Ref<engine::AudioSource>> soundPlayers;
    int32_t iSound = -1;          // the effect channel used last
    float lastMusicPosition = 0;  // seconds, saved by StopSoundMusic

private:
    void stopEffects();
};

// The reusable sound player: TSFX is the concrete class. Music and effects follow their two settings
// (isMusicAvailable, isSoundAvailable). Template settings: "musics" (music clip paths, in order).
// The operations that need a music track log the error "[SFX] <operation>: no music tracks." and do
// nothing when the template gave none.
template <class TSFX>
class BaseSFXController : public SingletonMono<TSFX> {
public:
    // Plays the current music track.
    void Init() {
        if (hasMusic("Init")) playMusic(currentMusic());
    }
    void StopSoundMusic() { _channels.StopSoundMusic(); }
    void ContinueMusic() {
        if (isMusicAvailable()) _channels.ContinueMusic();
    }
    // Music switched on while it is silent plays the current track from its start (also when the game
    // started with music off and no track was ever given to the music source); switched off, it stops.
    void CheckMusic() { _channels.CheckMusic(isMusicAvailable(), isSoundAvailable(), currentMusic()); }
    void TurnOffSoundAndMusic() { StopSoundMusic(); }
    void TurnOnSoundAndMusic() { ContinueMusic(); }
    void NextMusic() {
        if (hasMusic("NextMusic")) stepMusic(1);
    }
    void PrevMusic() {
        if (hasMusic("PrevMusic")) stepMusic(-1);
    }
    // "2/5": the track number and the number of tracks.
    std::string GetMusicIndexString() const {
        return std::to_string(_musicIndex + 1) + "/" + std::to_string(_musics.size());
    }
    const SFXChannels& Channels() const { return _channels; }

protected:
    virtual bool isSoundAvailable() const = 0;
    virtual bool isMusicAvailable() const = 0;

    void Awake() override {
        SingletonMono<TSFX>::Awake();
        _channels.Create(this->sceneObject());
    }
    void playSound(const std::shared_ptr<engine::AudioClip>& clip) {
        if (isSoundAvailable()) _channels.PlaySound(clip);
    }
    void playMusic(const std::shared_ptr<engine::AudioClip>& clip) {
        if (isMusicAvailable()) _channels.PlayMusic(clip);
    }

    std::vector<std::shared_ptr<engine::AudioClip>> _musics;
    int32_t _musicIndex = 0;

private:
    std::shared_ptr<engine::AudioClip> currentMusic() const {
        return _musicIndex >= 0 && _musicIndex < static_cast<int32_t>(_musics.size())
                   ? _musics[static_cast<size_t>(_musicIndex)]
                   : nullptr;
    }
    bool hasMusic(const char* operation) const {
        if (!_musics.empty()) return true;
        LogUtils::LogError(std::string("[SFX] ") + operation + ": no music tracks.");
        return false;
    }
    void stepMusic(int32_t delta) {
        const int32_t n = static_cast<int32_t>(_musics.size());
        _musicIndex = ((_musicIndex + delta) % n + n) % n;
        playMusic(currentMusic());
    }

    SFXChannels _channels;
};
