#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

// A sound loaded by resource path ("sounds/button_click" reads resources/sounds/button_click.ogg, or
// .wav when there is no .ogg). It keeps the encoded file in memory, which the audio back ends decode as
// they need (whole for effects, streamed for music), and what its header says about the sound. Its
// resource loader is installed at program start by AudioClip.cpp. Files that cannot be read are logged
// ("[Audio] <file>: ...") and load as null.
class AudioClip final : public Asset {
    ENGINE_TYPE_NAME(AudioClip)

public:
    enum class Format { Ogg, Wav };

    // Reads the header of an encoded Ogg Vorbis or RIFF WAVE file. Throws std::runtime_error saying what
    // is wrong with it.
    AudioClip(std::string path, std::vector<uint8_t> data);
    ~AudioClip() override;

    // Resources::Load<AudioClip>(path).
    static std::shared_ptr<AudioClip> Load(std::string_view path);

    Format format() const { return format_; }
    // Seconds.
    float length() const { return length_; }
    // Samples per channel per second.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Samples per channel in the whole sound.
    int64_t samples() const { return samples_; }
    // The encoded file.
    std::span<const uint8_t> data() const { return data_; }

private:
    std::vector<uint8_t> data_;
    Format format_ = Format::Ogg;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    int64_t samples_ = 0;
};

}  // namespace engine
