/*
 * Checks that AudioClip finds, identifies and measures sound files. One test loads what the game's
 * sound manifest names, so a missing or overlong asset fails here. The other points the resource
 * root at a test directory and writes small files there, one valid WAVE built byte by byte and two
 * broken ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A 16-bit PCM WAVE file of `frames` silent frames, with a "LIST" chunk before the data as many tools
// write one.
std::vector<uint8_t> Wav(int frequency, int channels, int frames) {
    std::vector<uint8_t> out;
    // Copies exactly four bytes, so each tag must have four characters; "fmt " needs its trailing
    // space.
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // RIFF numbers are little-endian, so the lowest byte goes first whatever the machine's own
    // order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    const uint32_t dataBytes = uint32_t(frames * channels * 2);
    text("RIFF");
    // The RIFF size leaves out its own 8-byte header. It adds the "WAVE" tag, the fmt chunk (8 +
    // 16), the LIST chunk (8 + 3 + 1 pad byte) and the data header.
    u32(4 + 24 + 12 + 8 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(frequency));
    u32(uint32_t(frequency * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    text("LIST");
    // The size says 3 although 4 bytes follow, because padding is not counted. A reader that skips
    // only 3 would miss the data chunk.
    u32(3);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
    text("data");
    u32(dataBytes);
    out.resize(out.size() + dataBytes);
    return out;
}

class AudioClipTest : public EngineTest {
protected:
    void TearDown() override {
        // The root is global, so it is put back for tests that load the real assets.
        Resources::SetRoot({});
        EngineTest::TearDown();
    }
};

TEST_F(AudioClipTest, EveryClipOfTheSoundManifestLoadsWithItsLength) {
    const auto manifest =
        nlohmann::json::parse(Files::ReadAllText(Resources::FullPath("sounds/manifest.json")));
    std::vector<std::string> files;
    for (const auto& [name, entry] : manifest["clips"].items()) {
        // An entry is either one file name or a list of variants.
        if (entry.is_array()) {
            for (const auto& file : entry) files.push_back(file);
        } else {
            files.push_back(entry);
        }
    }
    for (const auto& file : manifest["musics"]) files.push_back(file);
    // Without this, an empty or changed manifest would let the loop below pass without testing
    // anything.
    ASSERT_GT(files.size(), 20u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Load takes the path without its extension and finds the file type itself.
        const std::string path = "sounds/" + file.substr(0, file.rfind('.'));
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->format(), AudioClip::Format::Ogg);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), path.find("music/") != std::string::npos ? 120.0f : 4.0f);
        EXPECT_EQ(clip.get(), AudioClip::Load(path).get()) << "cached";
    }
}

TEST_F(AudioClipTest, WaveFilesGiveTheirLengthAndBrokenFilesAreReported) {
    Resources::SetRoot(dataDir().string());
    Files::WriteAllBytes(Resources::FullPath("sounds/beep.wav"), Wav(22050, 2, 11025));
    Files::WriteAllText(Resources::FullPath("sounds/broken.ogg"), "OggS but nothing more");
    Files::WriteAllText(Resources::FullPath("sounds/text.wav"), "not a sound");

    auto beep = AudioClip::Load("sounds/beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->format(), AudioClip::Format::Wav);
    EXPECT_EQ(beep->channels(), 2);
    // Samples are counted per channel, so stereo does not double them: 11025 / 22050 = 0.5 s.
    EXPECT_EQ(beep->samples(), 11025);
    EXPECT_FLOAT_EQ(beep->length(), 0.5f);

    EXPECT_FALSE(AudioClip::Load("sounds/broken"));
    EXPECT_FALSE(AudioClip::Load("sounds/text"));
    EXPECT_FALSE(AudioClip::Load("sounds/missing"));
    EXPECT_EQ(CountLog(LogLevel::Error, "[Audio] sounds/broken.ogg: "), 1);
    EXPECT_EQ(CountLog(LogLevel::Error, "[Audio] sounds/text.wav: neither Ogg Vorbis nor RIFF WAVE"), 1);
    EXPECT_EQ(LogTexts(LogLevel::Error).size(), 2u) << "a missing clip is not an error";
}

}  // namespace
