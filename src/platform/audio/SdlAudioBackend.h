#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL_mixer: effects on 32 mixer channels, each decoded whole once per clip; music on
// the mixer's one music stream, decoded as it plays. Where the system has no usable audio device SDL's
// dummy driver takes its place (the mixer runs and consumes sound without output), which is what
// tests get with SDL_AUDIODRIVER=dummy.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the mixer on the default driver, else on the dummy driver; null (with a warning line) when
    // neither opens.
    static std::unique_ptr<SdlAudioBackend> Open();
    // Halts everything, frees what was decoded and closes the mixer.
    ~SdlAudioBackend() override;

    std::string_view name() const override { return "SDL_mixer"; }
    // The SDL audio driver in use ("pulseaudio", "dummy", ...).
    const std::string& driver() const { return driver_; }

    Handle Start(const AudioClip& clip, const StartParams& params) override;
    void Stop(Handle handle) override;
    void SetPaused(Handle handle, bool paused) override;
    void SetVolume(Handle handle, float volume) override;
    bool IsSounding(Handle handle) const override;
    // Frees the channel views of effects that finished, and takes a looping effect that was started
    // part-way over to the whole clip once its first pass ends.
    void Update() override;
    void ForgetClip(int32_t clipInstanceId) override;

private:
    // One effect voice: `view` is a chunk of its own over the decoded samples (from the start position
    // on), so that a channel can be told apart from a later voice that reuses it.
    struct Effect {
        int channel = -1;
        Mix_Chunk* view = nullptr;   // owned
        Mix_Chunk* whole = nullptr;  // the clip's decoded chunk, owned by chunks_
        int32_t clipId = 0;
        int volume = 128;            // mixer volume, 0..128
        bool loopAfterTail = false;  // looping, started part-way: the whole clip loops after this pass
    };

    explicit SdlAudioBackend(std::string driver);
    // Plays the effect's clip from `byteOffset` on a free channel; false when none is free.
    bool playView(Effect& effect, int64_t byteOffset, int loops);
    bool owns(const Effect& effect) const;
    void release(Effect& effect);

    std::string driver_;
    int frameBytes_ = 4;  // bytes of one sample on every channel of the device format
    int frequency_ = 44100;
    std::map<int32_t, Mix_Chunk*> chunks_;  // by clip instance id
    std::map<int32_t, Mix_Music*> musics_;
    std::map<Handle, Effect> effects_;
    Handle music_ = 0;  // the handle the music stream plays, 0 for none
    int32_t musicClip_ = 0;
    Handle lastHandle_ = 0;
};

}  // namespace engine
