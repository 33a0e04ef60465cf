/*
 * Checks what loading sprites, textures and fonts does when the file is damaged, empty or absent:
 * the load yields nothing and the log names the path that was tried. The fixture points the
 * resource root at a folder in the test's data directory, and each test fills that folder before
 * it loads. The log is cleared before each group of loads, so the counted warnings belong to that
 * group alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/engine/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/EngineTest.h"

namespace {

class MediaFallbackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root_ = dataDir() / "resources";
        engine::Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot({});
        EngineTest::TearDown();
    }
    // Writes below the current root_, so a test that changes root_ also changes where later files
    // go. Missing parent folders are created first, because opening a stream does not create them.
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load follows.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::filesystem::path root_;
};

// A PNG cut short after its header.
std::string TruncatedPng() {
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0,   0,
                                   13,   'I', 'H', 'D', 'R',  0,    0,    0,    8,    0,   0,
                                   0,    8,   8,   6,   0,    0,    0,    0x6D, 0x06, 0x35};
    // The size is passed because the bytes contain zeros, at which a plain C string would end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// What cannot be used falls back (no picture, the text's own font) with one warning naming the file,
// however often it is asked for.
TEST_F(MediaFallbackTest, ASpriteOrFontThatCannotBeUsedIsOneWarningNamingTheFile) {
    Write("sprites/cut.png", TruncatedPng());
    Write("sprites/empty.png", "");
    Write("pictures/cut.png", TruncatedPng());
    // The manifests are valid but point to files that do not exist, so the warning must name the
    // file from the entry and not the manifest.
    Write("sprites/set/manifest.json", R"({"sprites":{"gone":{"file":"gone.png","width":10,"height":10}}})");
    Write("fonts/manifest.json", R"({"fonts":{"title":{"file":"/nonexistent/Title.ttf"}}})");
    const std::string root = root_.string();
    // Each case pairs a check that the load yields nothing with the path its warning must contain.
    const std::pair<std::function<bool()>, std::string> cases[] = {
        {[] { return !engine::Resources::Load<engine::Sprite>("sprites/cut"); }, root + "/sprites/cut.png"},
        {[] { return !engine::Resources::Load<engine::Sprite>("sprites/empty"); },
         root + "/sprites/empty.png"},
        {[] { return !engine::Resources::Load<engine::Texture>("pictures/cut"); },
         root + "/pictures/cut.png"},
        {[] { return !engine::Resources::Load<engine::Sprite>("sprites/set/gone"); },
         root + "/sprites/set/gone.png"},
        {[] { return !engine::Resources::Load<engine::Font>("fonts/title"); }, "/nonexistent/Title.ttf"},
        {[] { return !engine::Resources::Load<engine::Font>("fonts/absent"); }, root + "/fonts/absent.ttf"},
    };
    for (const auto& [fails, file] : cases) {
        ClearLog();
        EXPECT_TRUE(fails()) << file;
        // The second load must fail as well but add no warning, which is why exactly one is
        // expected below.
        EXPECT_TRUE(fails()) << file;
        const auto warnings = LogTexts(engine::LogLevel::Warning);
        EXPECT_TRUE(warnings.size() == 1 && warnings[0].find(file) != std::string::npos)
            << file << ": " << testing::PrintToString(warnings);
        EXPECT_TRUE(LogTexts(engine::LogLevel::Error).empty()) << file;
    }

    // Without a manifest, or with one that does not read, the manifest is named too.
    for (const std::string& manifest : {std::string(), std::string("{ not json")}) {
        // Each round uses a folder of its own, so the round without a manifest cannot see the
        // broken one.
        root_ = dataDir() / (manifest.empty() ? "without" : "broken");
        engine::Resources::SetRoot(root_.string());
        if (!manifest.empty()) Write("fonts/manifest.json", manifest);
        ClearLog();
        EXPECT_FALSE(engine::Resources::Load<engine::Font>("fonts/title"));
        EXPECT_FALSE(engine::Resources::Load<engine::Font>("fonts/title"));
        const auto warnings = LogTexts(engine::LogLevel::Warning);
        // Two loads give two warnings in all: the manifest first, then the file looked for under
        // the font's own name, fonts/title.ttf. The assertion ends the test before the indexing
        // below if there are fewer.
        ASSERT_EQ(warnings.size(), 2u) << testing::PrintToString(warnings);
        EXPECT_NE(warnings[0].find(root_.string() + "/fonts/manifest.json"), std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[1].find(root_.string() + "/fonts/title.ttf"), std::string::npos) << warnings[1];
    }
}

}  // namespace
