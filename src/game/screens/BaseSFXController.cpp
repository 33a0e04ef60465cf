/*
 * Plays music on one audio source and spreads effects over several others, all added to the owner
 * by Create. Until Create has run there is no source, and the calls do nothing. StopSoundMusic and
 * ContinueMusic work as a pair through lastMusicPosition, while PlayMusic starts from zero.
 */
#include "game/screens/BaseSFXController.h"

#include "foundation/SFXUtils.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"

void SFXChannels::Create(engine::SceneObject* owner) {
    auto* music = owner->AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    music->SetMusic(true);
    musicPlayer = music;
    soundPlayers.clear();
    for (int i = 0; i < 3; ++i) soundPlayers.emplace_back(owner->AddComponent<engine::AudioSource>());
}

void SFXChannels::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    // The empty test also keeps the modulo below from dividing by zero, and a null clip uses up no
    // channel.
    if (soundPlayers.empty() || !clip) return;
    iSound = (iSound + 1) % static_cast<int32_t>(soundPlayers.size());
    SFXUtils::Play(soundPlayers[static_cast<size_t>(iSound)].Get(), clip);
}

void SFXChannels::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* music = musicPlayer.Get();
    if (!music) return;
    music->SetClip(clip);
    music->SetTime(0);
    music->Play();
}

void SFXChannels::StopSoundMusic() {
    if (engine::AudioSource* music = musicPlayer.Get()) {
        lastMusicPosition = music->time();
        music->Stop();
    }
    stopEffects();
}

void SFXChannels::ContinueMusic() {
    engine::AudioSource* music = musicPlayer.Get();
    // Without the isPlaying test, music that is already running would jump back to the saved
    // position.
    if (!music || music->isPlaying()) return;
    music->Play();
    music->SetTime(lastMusicPosition);
}

void SFXChannels::CheckMusic(bool musicAvailable, bool soundAvailable,
                             const std::shared_ptr<engine::AudioClip>& currentTrack) {
    if (engine::AudioSource* music = musicPlayer.Get()) {
        if (musicAvailable && !music->isPlaying() && currentTrack) PlayMusic(currentTrack);
        // The position is not saved here: switching music on again goes through PlayMusic, from
        // the start.
        if (!musicAvailable && music->isPlaying()) music->Stop();
    }
    if (!soundAvailable) stopEffects();
}

bool SFXChannels::IsMusicPlaying() const {
    const engine::AudioSource* music = musicPlayer.Get();
    return music && music->isPlaying();
}

void SFXChannels::stopEffects() {
    for (const auto& player : soundPlayers)
        if (engine::AudioSource* source = player.Get()) source->Stop();
}
