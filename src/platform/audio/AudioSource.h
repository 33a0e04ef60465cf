#pragma once

#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"

namespace engine {

class AudioClip;

// Plays sound from a scene object: its own clip (Play, Pause, Stop, a position), looping or not, on an
// effect channel or on the music stream, and any number of overlapping one-shots of other clips.
// Disabling or destroying the source stops everything it plays. Template settings (a bare clip name
// is looked for in "sounds/"):
//   { "type": "AudioSource", "clip": "sounds/button_click", "loop": false, "volume": 1, "mute": false,
//     "playOnAwake": false, "music": false }
class AudioSource final : public Component {
    ENGINE_TYPE_NAME(AudioSource)

public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops what the source's own clip plays and moves the position back to 0.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // 0..1 (clamped); applies to one-shots too.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // A muted source goes on playing, silently.
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Play when the component is enabled (with a clip set). False by default.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    // Whether Play goes to the music stream (streamed, one music voice at a time: starting music on one
    // source ends the music of any other). Read when Play starts.
    bool music() const { return music_; }
    void SetMusic(bool music) { music_ = music; }

    // Starts the clip: from the beginning when it already plays, else from time() (the paused position
    // or one set with SetTime while stopped; 0 otherwise). Nothing without a clip.
    void Play();
    // Plays `clip` once beside whatever the source plays, at volume() x volumeScale; Stop and Pause
    // reach it, SetClip and time() do not.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Ends the clip and every one-shot; the position goes back to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; Play or UnPause goes on from there.
    void Pause();
    void UnPause();

    // The clip or a one-shot is sounding (paused counts as not playing).
    bool isPlaying() const;
    // Seconds into the clip. A non-looping clip that reached its end is stopped, and reads 0.
    float time() const;
    // Moves the clip to `seconds` (clamped to [0, length]); while stopped, where the next Play starts.
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float outputVolume(float scale = 1) const { return mute_ ? 0.0f : volume_ * scale; }
    // The voice of the clip, or 0 once it ended.
    Audio::VoiceId liveVoice() const;
    void applyVolume();
    void forgetEndedOneShots();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool music_ = false;
    bool paused_ = false;
    float startTime_ = 0;  // seconds; where Play starts while no voice is live
    Audio::VoiceId voice_ = 0;
    struct OneShot {
        Audio::VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;

    ENGINE_COMPONENT_FIELDS(AudioSource, Component) {
        ENGINE_FIELD(clip_, "clip", field::Asset("sounds"), field::Through(&AudioSource::SetClip));
        ENGINE_FIELD(loop_, "loop");
        ENGINE_FIELD(volume_, "volume", field::Adjust(&Clamp01));
        ENGINE_FIELD(mute_, "mute");
        ENGINE_FIELD(playOnAwake_, "playOnAwake");
        ENGINE_FIELD(music_, "music");
    }
};

}  // namespace engine
