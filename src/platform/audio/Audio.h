#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace engine {

class AudioClip;

// The voices that sound now, on the frame clock. A voice plays one clip from a position, once or
// looping, on an effect channel or on the single music stream; its position moves with each frame's
// unscaled time (sound does not follow the time scale), starting on the frame after it was started,
// and a voice that is not looping ends when its position reaches the clip's length. The back end only
// makes the sound. AudioSource is the usual way in; this class is what it stands on. Main thread only.
class Audio {
public:
    // Identifies a voice; 0 is never handed out, and ids are not reused.
    using VoiceId = uint64_t;

    // A music voice that starts ends the music voice before it; volume is clamped to 0..1 and the
    // offset to [0, length].
    using PlayParams = AudioBackend::StartParams;

    // The back end in use. The first call without one set opens the SDL_mixer back end (falling back
    // to SDL's dummy driver, then to the null back end, with a warning line for each step down).
    static AudioBackend& backend();
    // Replaces the back end; every voice ends first. Null goes back to the default choice.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);

    // A new voice, or 0 for a null clip or one of no length.
    static VoiceId Play(std::shared_ptr<AudioClip> clip, const PlayParams& params);
    // Ends the voice; unknown and ended voices are ignored by this and the setters below.
    static void Stop(VoiceId voice);
    static void SetPaused(VoiceId voice, bool paused);
    static void SetVolume(VoiceId voice, float volume);
    // The device restarts the voice where it is, looping or not.
    static void SetLoop(VoiceId voice, bool loop);
    // Moves the voice to `seconds` (clamped to [0, length]); the device restarts it there.
    static void Seek(VoiceId voice, float seconds);

    // Started and not yet ended (paused voices included).
    static bool IsActive(VoiceId voice);
    static bool IsPaused(VoiceId voice);
    // Seconds into the clip; 0 for an unknown voice.
    static float Position(VoiceId voice);
    // Whether the back end still produces it (see AudioBackend::IsSounding).
    static bool IsSounding(VoiceId voice);
    static int activeVoiceCount();

    // Ends every voice.
    static void StopAll();
    // Called by ~AudioClip.
    static void ForgetClip(int32_t clipInstanceId);
};

}  // namespace engine
