/*
 * Recognises an encoded file by its first bytes and reads rate, channels and sample count from its
 * headers, without decoding any sound. A loader registered at program start finds the file and
 * constructs the clip; the constructor picks readOgg or readWav and derives the length. The
 * parsers throw on bad input, which loadClip turns into a log line and null.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <stdexcept>

#include "platform/audio/Audio.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace engine {
namespace {

// The lowest byte comes first: 44 AC 00 00 gives 0xAC44, or 44100. Reading past the end throws,
// which gives the parsers their bounds check.
uint64_t littleEndian(std::span<const uint8_t> bytes, size_t at, size_t size) {
    if (at + size > bytes.size()) throw std::runtime_error("truncated header");
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint64_t(bytes[at + i]) << (8 * i);
    return value;
}

bool startsWith(std::span<const uint8_t> bytes, size_t at, const char* text) {
    const size_t n = std::strlen(text);
    return at + n <= bytes.size() && std::memcmp(bytes.data() + at, text, n) == 0;
}

struct Header {
    AudioClip::Format format;
    int frequency;
    int channels;
    int64_t samples;
};

// Ogg Vorbis: the rate and channels come from the identification header; the sample count is the
// granule position of the last page, which for Vorbis counts samples per channel.
Header readOgg(std::span<const uint8_t> bytes) {
    size_t id = 0;
    while (id + 7 <= bytes.size() && !startsWith(bytes, id, "\x01vorbis")) ++id;
    if (id + 7 > bytes.size()) throw std::runtime_error("no Vorbis identification header");
    // Offsets count from the start of the packet: 1 byte of type, 6 of "vorbis" and 4 of version
    // come before the channel count at 11, and the rate follows at 12.
    const int channels = static_cast<int>(littleEndian(bytes, id + 11, 1));
    const int frequency = static_cast<int>(littleEndian(bytes, id + 12, 4));
    int64_t samples = -1;
    // Searches backwards from the last place where a 27-byte page header fits, so the first match
    // is the last page. A page on which no packet ends has the position -1 and is passed over. The
    // break at 0 comes before --at, which would wrap the unsigned index.
    for (size_t at = bytes.size() >= 27 ? bytes.size() - 27 : 0;; --at) {
        if (at + 27 <= bytes.size() && startsWith(bytes, at, "OggS") && bytes[at + 4] == 0) {
            samples = static_cast<int64_t>(littleEndian(bytes, at + 6, 8));
            if (samples >= 0) break;
        }
        if (at == 0) break;
    }
    if (channels <= 0 || frequency <= 0) throw std::runtime_error("bad Vorbis identification header");
    if (samples < 0) throw std::runtime_error("no Ogg page with a sample position");
    return {AudioClip::Format::Ogg, frequency, channels, samples};
}

// RIFF WAVE: the format chunk gives rate, channels and the bytes of one sample frame; the data
// chunk's size gives the frames.
Header readWav(std::span<const uint8_t> bytes) {
    int frequency = 0, channels = 0;
    uint64_t blockAlign = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint64_t size = littleEndian(bytes, at + 4, 4);
        if (startsWith(bytes, at, "fmt ")) {
            channels = static_cast<int>(littleEndian(bytes, at + 10, 2));
            frequency = static_cast<int>(littleEndian(bytes, at + 12, 4));
            blockAlign = littleEndian(bytes, at + 20, 2);
        } else if (startsWith(bytes, at, "data")) {
            if (channels <= 0 || frequency <= 0 || blockAlign == 0)
                throw std::runtime_error("data chunk before a valid format chunk");
            // A declared size beyond the end of the file is cut to the bytes present. At 4 bytes a
            // frame, 176400 bytes give 44100 frames.
            const uint64_t available = std::min<uint64_t>(size, bytes.size() - (at + 8));
            return {AudioClip::Format::Wav, frequency, channels,
                    static_cast<int64_t>(available / blockAlign)};
        }
        // Chunks are padded to an even size: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error("no data chunk");
}

std::shared_ptr<Asset> loadClip(const std::string& path) {
    for (const char* extension : {".ogg", ".wav"}) {
        const std::string file = path + extension;
        const std::string full = Resources::FullPath(file);
        if (!Files::Exists(full)) continue;
        try {
            return std::make_shared<AudioClip>(path, Files::ReadAllBytes(full));
        } catch (const std::exception& e) {
            Log::Error("[Audio] " + file + ": " + e.what());
            // A broken .ogg ends the search; the .wav is tried only when there is no .ogg.
            return nullptr;
        }
    }
    return nullptr;
}

[[maybe_unused]] const bool loaderInstalled = [] {
    Resources::RegisterLoader(AudioClip::kTypeName, loadClip);
    return true;
}();

}  // namespace

AudioClip::AudioClip(std::string path, std::vector<uint8_t> data)
    : Asset(std::move(path)), data_(std::move(data)) {
    Header header;
    if (startsWith(data_, 0, "OggS")) {
        header = readOgg(data_);
    } else if (startsWith(data_, 0, "RIFF") && startsWith(data_, 8, "WAVE")) {
        header = readWav(data_);
    } else {
        throw std::runtime_error("neither Ogg Vorbis nor RIFF WAVE");
    }
    format_ = header.format;
    frequency_ = header.frequency;
    channels_ = header.channels;
    samples_ = header.samples;
    // 66150 samples at 44100 per second give 1.5 s, whatever the channel count.
    length_ = static_cast<float>(static_cast<double>(samples_) / frequency_);
}

AudioClip::~AudioClip() {
    Audio::ForgetClip(instanceId());
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    return Resources::Load<AudioClip>(path);
}

}  // namespace engine
