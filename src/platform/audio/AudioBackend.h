#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

// Where sound goes: the device side of Audio. Audio keeps the clock of every voice (positions, ends,
// loops) on the frame clock and tells the back end only to start, stop, pause and change the volume of
// what the device plays, so that every back end, the silent one included, behaves the same to the
// game. Main thread only.
class AudioBackend {
public:
    // Identifies one sounding voice of the back end; 0 is never handed out.
    using Handle = uint64_t;

    struct StartParams {
        bool loop = false;
        // The music stream (streamed, one at a time) rather than an effect channel.
        bool music = false;
        // 0..1.
        float volume = 1;
        // Seconds into the clip, in [0, clip length).
        float offset = 0;
    };

    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Starts the clip; 0 when the device could not (no free channel, a clip it cannot decode), which
    // Audio treats as a voice that plays silently.
    virtual Handle Start(const AudioClip& clip, const StartParams& params) = 0;
    // Unknown and finished handles are ignored by the four calls below.
    virtual void Stop(Handle handle) = 0;
    virtual void SetPaused(Handle handle, bool paused) = 0;
    virtual void SetVolume(Handle handle, float volume) = 0;
    // Whether the device is still producing the voice (false for the silent back end).
    virtual bool IsSounding(Handle handle) const = 0;
    // Once per frame, before the components' Update.
    virtual void Update() {}
    // The clip is being freed: drop whatever was decoded from it.
    virtual void ForgetClip(int32_t clipInstanceId) { (void)clipInstanceId; }
};

}  // namespace engine
