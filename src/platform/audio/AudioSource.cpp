/*
 * Drives one clip voice and a list of one-shot voices through Audio, keeping only their ids. A
 * voice may end without the source being told, so liveVoice asks Audio whether the id still
 * counts. While the clip has a live voice its position is read from Audio; otherwise startTime_
 * holds where the next Play begins.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Audio::Stop(voice_);
    voice_ = 0;
    startTime_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    Audio::SetLoop(liveVoice(), loop);
}

void AudioSource::SetVolume(float volume) {
    volume = Clamp01(volume);
    if (volume == volume_) return;
    volume_ = volume;
    applyVolume();
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    applyVolume();
}

void AudioSource::applyVolume() {
    Audio::SetVolume(voice_, outputVolume());
    // Each one-shot keeps its own scale, so its volume can be worked out anew: volume 0.5 and
    // scale 0.8 give 0.4, and muting gives 0.
    for (const OneShot& shot : oneShots_) Audio::SetVolume(shot.voice, outputVolume(shot.scale));
}

Audio::VoiceId AudioSource::liveVoice() const {
    return Audio::IsActive(voice_) ? voice_ : 0;
}

void AudioSource::forgetEndedOneShots() {
    std::erase_if(oneShots_, [](const OneShot& shot) { return !Audio::IsActive(shot.voice); });
}

void AudioSource::Play() {
    if (!clip_) return;
    // A paused voice is still live, so it resumes rather than restarts, and UnPause resumes the
    // paused one-shots with it.
    if (const Audio::VoiceId live = liveVoice(); live && Audio::IsPaused(live)) {
        UnPause();
        return;
    }
    // Must be read before Stop ends the voice and startTime_ is cleared. A start time is used
    // once: after SetTime(2) on a stopped source, Play starts at 2 s, and a second Play at 0.
    const float from = liveVoice() ? 0.0f : startTime_;
    Audio::Stop(voice_);
    paused_ = false;
    startTime_ = 0;
    Audio::PlayParams params;
    params.loop = loop_;
    params.music = music_;
    params.volume = outputVolume();
    params.offset = from;
    voice_ = Audio::Play(clip_, params);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    // Drops the ended ones first, so that the list does not grow with each sound played.
    forgetEndedOneShots();
    Audio::PlayParams params;
    params.volume = outputVolume(volumeScale);
    if (const Audio::VoiceId voice = Audio::Play(std::move(clip), params)) {
        oneShots_.push_back({voice, volumeScale});
    }
}

void AudioSource::Stop() {
    Audio::Stop(voice_);
    voice_ = 0;
    startTime_ = 0;
    paused_ = false;
    for (const OneShot& shot : oneShots_) Audio::Stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    paused_ = true;
    Audio::SetPaused(voice_, true);
    for (const OneShot& shot : oneShots_) Audio::SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    Audio::SetPaused(voice_, false);
    for (const OneShot& shot : oneShots_) Audio::SetPaused(shot.voice, false);
}

bool AudioSource::isPlaying() const {
    const auto sounding = [](Audio::VoiceId voice) {
        return Audio::IsActive(voice) && !Audio::IsPaused(voice);
    };
    return sounding(voice_) || std::any_of(oneShots_.begin(), oneShots_.end(),
                                           [&](const OneShot& shot) { return sounding(shot.voice); });
}

float AudioSource::time() const {
    const Audio::VoiceId live = liveVoice();
    return live ? Audio::Position(live) : startTime_;
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(seconds, 0.0f);
    if (clip_) seconds = std::min(seconds, clip_->length());
    if (const Audio::VoiceId live = liveVoice()) {
        // A paused voice stays paused and goes on from the new position later.
        Audio::Seek(live, seconds);
    } else {
        startTime_ = seconds;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // A Stop that follows an earlier one finds no voices and changes nothing.
    Stop();
}

}  // namespace engine
