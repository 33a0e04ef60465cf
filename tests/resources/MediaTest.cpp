/*
 * Checks the committed sprites, fonts and sounds against the manifests that describe them. Sprites
 * are tested first as SVG text and then as pixels: Rasterise loads one at its manifest size with
 * SDL_image and returns RGBA rows, which the blank and slicing tests examine. Sounds are not
 * decoded; their length comes from fields in the raw Ogg bytes. A failed helper returns an empty
 * Raster or -1 seconds, and the tests catch that with a size or lower-bound check.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include <SDL2/SDL_image.h>

using namespace resources_test;

namespace {

// Joins size bytes, lowest first: 44 AC 00 00 gives 0xAC44, which is 44100. The caller must make
// sure the range lies within the string, and size must not exceed 8.
uint64_t LittleEndian(const std::string& bytes, size_t at, size_t size) {
    uint64_t value = 0;
    // The cast through uint8_t keeps a byte of 0x80 or more from being sign-extended over the
    // higher bits.
    for (size_t i = 0; i < size; ++i) value |= uint64_t(uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

// Seconds of an Ogg Vorbis file: the last page's granule position over the stream's sample rate.
double OggSeconds(const std::string& bytes) {
    size_t header = bytes.find("\x01vorbis");
    size_t last = bytes.rfind("OggS");
    // The granule position fills bytes 6 to 13 of a page, so the last page needs 14 bytes. The
    // sample rate read below starts 12 bytes into the identification header: 7 for the marker, 4
    // for the version and 1 for the channel count.
    if (header == std::string::npos || last == std::string::npos || last + 14 > bytes.size()) return -1;
    uint64_t rate = LittleEndian(bytes, header + 12, 4);
    // 88200 samples at 44100 per second give 2 seconds; a zero rate gives -1 instead of a division
    // by zero.
    return rate ? double(LittleEndian(bytes, last + 6, 8)) / double(rate) : -1;
}

// A sprite drawn at its manifest size by the rasteriser the game uses, as RGBA rows.
struct Raster {
    // Stays 0 by 0 with no pixels when loading or conversion fails. Rows are packed without
    // padding, so width alone gives the row length.
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // In a raster 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The position
    // is not checked.
    const uint8_t* Pixel(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

Raster Rasterise(const nlohmann::json& entry) {
    Raster raster;
    SDL_RWops* file =
        SDL_RWFromFile(ResourcePath("sprites/" + entry["file"].get<std::string>()).c_str(), "rb");
    if (!file) {
        ADD_FAILURE() << SDL_GetError();
        return raster;
    }
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(file, entry["width"], entry["height"]);
    // IMG_LoadSizedSVG_RW does not close the stream, so it is closed here before the result is
    // checked, on success and failure alike.
    SDL_RWclose(file);
    if (!raw) {
        ADD_FAILURE() << IMG_GetError();
        return raster;
    }
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, which puts alpha at offset 3.
    // The conversion makes a new surface, so the first one is freed whatever the outcome.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        ADD_FAILURE() << SDL_GetError();
        return raster;
    }
    raster.width = rgba->w;
    raster.height = rgba->h;
    // Rows are copied one by one because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        raster.rgba.insert(raster.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return raster;
}

// Largest difference of one channel between two pixels.
int Difference(const uint8_t* a, const uint8_t* b) {
    int most = 0;
    for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(int(a[c]) - int(b[c])));
    return most;
}

}  // namespace

TEST(Sprites, EveryManifestEntryIsAnSvgOfItsSizeWithBordersInside) {
    nlohmann::json manifest = ReadJson(ResourcePath("sprites/manifest.json"));
    // operator[] on a non-const document adds a null for a missing key, so this catches absence as
    // well as a wrong type.
    ASSERT_TRUE(manifest["sprites"].is_object());
    ASSERT_TRUE(manifest["palette"].is_object());
    EXPECT_LE(manifest["palette"].size(), 8u) << "one small palette";
    for (const auto& [name, colour] : manifest["palette"].items())
        EXPECT_TRUE(std::regex_match(colour.get<std::string>(), std::regex("#[0-9A-F]{6}"))) << name;

    for (const auto& [name, entry] : manifest["sprites"].items()) {
        SCOPED_TRACE(name);
        std::string file = entry.value("file", "");
        int width = entry.value("width", 0), height = entry.value("height", 0);
        ASSERT_TRUE(entry["border"].is_array() && entry["border"].size() == 4);
        // Borders are stored as left, bottom, right, top; the slicing test reads them in the same
        // order.
        int left = entry["border"][0], bottom = entry["border"][1], right = entry["border"][2],
            top = entry["border"][3];
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        EXPECT_GE(std::min({left, bottom, right, top}), 0);
        // At least one pixel must remain: borders of 32 and 32 in a width of 64 fail, 32 and 31
        // pass.
        EXPECT_LT(left + right, width) << "no stretchable middle left";
        EXPECT_LT(bottom + top, height) << "no stretchable middle left";
        std::string svg = ReadText(ResourcePath("sprites/" + file));
        EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
        // The attributes must appear exactly so, width first and one space between, because this
        // is a plain text search.
        EXPECT_NE(
            svg.find("width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\""),
            std::string::npos)
            << "size differs from the manifest";
    }
}

// The rasteriser the game draws sprites with must see something in every file: features it does not
// support (some gradient forms, filters) would leave a sprite blank on screen.
TEST(Sprites, EverySpriteRasterisesToVisiblePixels) {
    nlohmann::json sprites = ReadJson(ResourcePath("sprites/manifest.json"))["sprites"];
    for (const auto& [name, entry] : sprites.items()) {
        SCOPED_TRACE(name);
        Raster raster = Rasterise(entry);
        ASSERT_GT(raster.width * raster.height, 0);
        int visible = 0;
        // Starts at the first alpha byte and steps from pixel to pixel; a pixel counts as visible
        // above 16 of 255.
        for (size_t i = 3; i < raster.rgba.size(); i += 4) visible += raster.rgba[i] > 16;
        // A 64 by 64 sprite has 4096 pixels, so at least 41 must be visible.
        EXPECT_GT(visible, raster.width * raster.height / 100) << "sprite is (nearly) blank when rasterised";
    }
}

// A sliced sprite is stretched between its borders: every row of the band between the top and bottom
// borders must look the same, and every column between the left and right ones, or a stretched
// sprite shows bent corners and slivers of its edges. A direction without borders scales whole.
TEST(Sprites, SlicedSpritesAreUniformBetweenTheirBorders) {
    nlohmann::json sprites = ReadJson(ResourcePath("sprites/manifest.json"))["sprites"];
    constexpr int kTolerance = 8;  // of 255, for the rasteriser's rounding
    for (const auto& [name, entry] : sprites.items()) {
        const auto& border = entry["border"];
        const int left = border[0], bottom = border[1], right = border[2], top = border[3];
        // Borders are not negative, as the first sprite test requires, so a zero sum means none is
        // set and nothing is sliced.
        if (left + bottom + right + top == 0) continue;
        SCOPED_TRACE(name);
        Raster raster = Rasterise(entry);
        ASSERT_GT(raster.width * raster.height, 0);
        // The first row of the band is the reference. With height 64 and borders of 20, row 20 is
        // compared with rows 21 to 43 across the full width, and the worst one is kept for a
        // single message.
        if (top + bottom > 0) {
            int worst = 0, worstRow = top;
            for (int y = top + 1; y < raster.height - bottom; ++y)
                for (int x = 0; x < raster.width; ++x) {
                    int d = Difference(raster.Pixel(x, y), raster.Pixel(x, top));
                    if (d > worst) worst = d, worstRow = y;
                }
            EXPECT_LE(worst, kTolerance) << "row " << worstRow << " differs from row " << top;
        }
        if (left + right > 0) {
            int worst = 0, worstColumn = left;
            for (int x = left + 1; x < raster.width - right; ++x)
                for (int y = 0; y < raster.height; ++y) {
                    int d = Difference(raster.Pixel(x, y), raster.Pixel(left, y));
                    if (d > worst) worst = d, worstColumn = x;
                }
            EXPECT_LE(worst, kTolerance) << "column " << worstColumn << " differs from column " << left;
        }
    }
}

TEST(Sprites, TheBaseSetIsComplete) {
    nlohmann::json sprites = ReadJson(ResourcePath("sprites/manifest.json"))["sprites"];
    for (const char* name : {"panel",           "button_primary",    "button_secondary",
                             "circle",          "letter_block",      "letter_block_selected",
                             "board_tile",      "board_tile_filled", "swipe_line",
                             "white_square",    "soft_glow",         "icon_coin",
                             "icon_hint",       "icon_pick",         "icon_mega_hint",
                             "icon_shuffle",    "icon_settings",     "icon_star",
                             "icon_chest",      "icon_calendar",     "icon_trophy",
                             "icon_piggy_bank", "icon_shop",         "icon_close",
                             "icon_back",       "icon_lock"})
        EXPECT_TRUE(sprites.contains(name)) << name;
    // Every SVG in the folder is listed, so nothing ships unused by mistake.
    for (const auto& file : std::filesystem::directory_iterator(ResourcePath("sprites"))) {
        if (file.path().extension() != ".svg") continue;
        // Compares the file name without its extension to the sprite's key, not to the entry's
        // "file" value, so the key has to match the file name.
        EXPECT_TRUE(sprites.contains(file.path().stem().string())) << file.path();
    }
}

TEST(Fonts, ManifestNamesInstalledDejaVuFiles) {
    nlohmann::json manifest = ReadJson(ResourcePath("fonts/manifest.json"));
    ASSERT_TRUE(manifest["fonts"].is_object());
    ASSERT_TRUE(manifest["fonts"].contains(manifest.value("default", "")));
    EXPECT_EQ(manifest["fonts"][manifest["default"].get<std::string>()]["file"], TILUNA_FONT_FILE);
    for (const auto& [name, font] : manifest["fonts"].items()) {
        EXPECT_EQ(font["family"], "DejaVu Sans") << name;
        // A font's path is used as it stands, without ResourcePath, unlike those of sprites and
        // sounds.
        EXPECT_TRUE(std::filesystem::exists(font["file"].get<std::string>())) << font["file"];
    }
}

TEST(Sounds, EveryClipTheSoundPlayerNamesIsAShortOggFile) {
    nlohmann::json manifest = ReadJson(ResourcePath("sounds/manifest.json"));
    ASSERT_TRUE(manifest["clips"].is_object());
    const std::vector<std::string> fields = {"_sfxButtonClick",
                                             "_sfxLevelComplete",
                                             "_sfxSlotReward",
                                             "_sfxCoinAddUp",
                                             "_sfxGiftBoxOpen",
                                             "_sfxCoinBurst",
                                             "_sfx_twinkle_glass_bell_2",
                                             "_sfxHint",
                                             "_sfxMegaHint",
                                             "_sfxSlotButton",
                                             "_sfxSlotSpin",
                                             "_sfxSlotStop",
                                             "_sfxWrongWord",
                                             "_sfx_slide_button_6",
                                             "_sfxValidNormal",
                                             "_sfxValidAmazing",
                                             "_sfxShuffle",
                                             "_sfx_points_ticker_bonus_score_reward_single_03",
                                             "_sfx_sleigh_bells_hit_single"};
    std::vector<std::string> files;
    for (const std::string& field : fields) {
        // Stopping on a missing clip also keeps the null that operator[] adds for it from
        // upsetting the count of clips below.
        ASSERT_TRUE(manifest["clips"][field].is_string()) << field;
        files.push_back(manifest["clips"][field].get<std::string>());
    }
    // One link note per letter of a seven-letter swipe at least, rising.
    const auto& links = manifest["clips"]["_sfxLinks"];
    ASSERT_TRUE(links.is_array());
    EXPECT_GE(links.size(), 7u);
    for (const auto& link : links) files.push_back(link.get<std::string>());
    // The extra one is _sfxLinks: 19 single clips and the list make 20 keys.
    EXPECT_EQ(manifest["clips"].size(), fields.size() + 1) << "a clip without a player field";

    for (const std::string& file : files) {
        std::string bytes = ReadText(ResourcePath("sounds/" + file));
        ASSERT_EQ(bytes.rfind("OggS", 0), 0u) << file;
        double seconds = OggSeconds(bytes);
        EXPECT_GT(seconds, 0.01) << file;
        EXPECT_LT(seconds, 3.0) << file;
    }
}

TEST(Sounds, TwoMusicLoopsUnderAMinuteAndASmallFolder) {
    nlohmann::json manifest = ReadJson(ResourcePath("sounds/manifest.json"));
    ASSERT_TRUE(manifest["musics"].is_array());
    EXPECT_EQ(manifest["musics"].size(), 2u);
    for (const auto& music : manifest["musics"]) {
        std::string bytes = ReadText(ResourcePath("sounds/" + music.get<std::string>()));
        double seconds = OggSeconds(bytes);
        EXPECT_GT(seconds, 20.0) << music;
        EXPECT_LT(seconds, 60.0) << music;
    }
    // Adds up whatever lies in the folder or below it, the manifest included, against a limit of
    // 3145728 bytes.
    uintmax_t total = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(ResourcePath("sounds")))
        if (file.is_regular_file()) total += file.file_size();
    EXPECT_LT(total, 3u * 1024 * 1024);
}
