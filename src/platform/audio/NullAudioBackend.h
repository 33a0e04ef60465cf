#pragma once

#include "platform/audio/AudioBackend.h"

namespace engine {

// A back end without a device: voices exist only on Audio's clock. Used by logic tests and wherever no
// audio device can be opened.
class NullAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    Handle Start(const AudioClip&, const StartParams&) override { return ++last_; }
    void Stop(Handle) override {}
    void SetPaused(Handle, bool) override {}
    void SetVolume(Handle, float) override {}
    bool IsSounding(Handle) const override { return false; }

private:
    Handle last_ = 0;
};

}  // namespace engine
