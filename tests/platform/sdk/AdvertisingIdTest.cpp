/*
 * Checks that LocalAdvertisingId makes a random id once and keeps it in a file under the
 * persistent data path, so that a new object reads the same one. Query answers at once, while
 * Request calls back on a later frame. A stored file that holds no valid id is moved aside and
 * replaced, which the last test tries with several kinds of damage.
 */
#include "platform/sdk/LocalAdvertisingId.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/engine/Files.h"

#include "platform/sdk/SdkTest.h"

using engine::sdk::AdvertisingIdInfo;
using engine::sdk::LocalAdvertisingId;

class AdvertisingIdTest : public SdkTest {};

TEST_F(AdvertisingIdTest, OneRandomIdPerInstallKeptAcrossRuns) {
    LocalAdvertisingId first;
    const AdvertisingIdInfo info = first.Query();
    // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(
        info.id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << info.id;
    EXPECT_FALSE(info.limitAdTracking);
    EXPECT_EQ(info.error, "");
    // A second object stands for the next run of the app.
    EXPECT_EQ(LocalAdvertisingId().Query().id, info.id);
}

TEST_F(AdvertisingIdTest, RequestsAnswerLaterAndFailuresCountAsLimited) {
    LocalAdvertisingId sdk;
    std::optional<AdvertisingIdInfo> answer;
    // The callback writes to answer by reference, so the check before the frame step shows that it
    // was not called at once.
    sdk.Request([&](const AdvertisingIdInfo& info) { answer = info; });
    EXPECT_FALSE(answer);
    StepFrames(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, sdk.Query().id);

    sdk.SetFailure("service missing");
    const AdvertisingIdInfo failed = sdk.Query();
    EXPECT_EQ(failed.id, "");
    // With no answer to go by, tracking counts as limited, though SetLimitAdTracking was not
    // called.
    EXPECT_TRUE(failed.limitAdTracking);
    EXPECT_EQ(failed.error, "service missing");
    sdk.SetFailure(std::nullopt);
    sdk.SetLimitAdTracking(true);
    EXPECT_TRUE(sdk.Query().limitAdTracking);
}

// The old id may be what an ad network knows the device by: a file that holds none is kept beside,
// never overwritten, and so is a folder in its place (which would keep every new id from being stored).
TEST_F(AdvertisingIdTest, ADamagedIdFileIsMovedAsideBeforeANewIdIsMade) {
    namespace fs = std::filesystem;
    // Read before check changes the path, so that the case folders lie side by side and not inside
    // one another.
    const std::string root = engine::Files::persistentDataPath();
    const std::string uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // text is a std::string because the binary case starts with a zero byte; its length of 4 is
    // given, or the literal would end there.
    const struct {
        const char* what;
        std::string text;
    } files[] = {
        {"empty", ""},
        {"cut short", uuid.substr(0, 20)},
        {"too long", uuid + "0"},
        {"not hexadecimal", "zf8fad5b-d9cb-469f-a165-70867728950e"},
        {"dashes misplaced", "0f8fad5bd-9cb-469f-a165-70867728950e"},
        {"upper case", "0F8FAD5B-D9CB-469F-A165-70867728950E"},
        {"binary", std::string("\0\x01\xff\n", 4) + uuid.substr(4)},
    };
    // Clearing the log first makes the count of 1 belong to this case alone.
    const auto check = [&](const std::string& folder, const char* what) {
        engine::Files::SetPersistentDataPath(folder);
        ClearLog();
        const std::string id = LocalAdvertisingId().Query().id;
        EXPECT_TRUE(std::regex_match(
            id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << what << ": " << id;
        EXPECT_EQ(engine::Files::ReadAllText(folder + "/advertising_id"), id) << what;
        EXPECT_EQ(CountLog(engine::LogLevel::Error, "[AdvertisingId] Making a new advertising id ("), 1)
            << what;
        EXPECT_EQ(LocalAdvertisingId().Query().id, id) << what << ": kept for the next run";
    };
    for (size_t i = 0; i < std::size(files); ++i) {
        // A folder for each case, since the moved files all get the same name. That name holds a
        // fixed time, so the test relies on the clock standing at it.
        const std::string folder = root + "/file" + std::to_string(i);
        engine::Files::WriteAllText(folder + "/advertising_id", files[i].text);
        check(folder, files[i].what);
        EXPECT_EQ(engine::Files::ReadAllText(folder + "/advertising_id.bad-20240315T100000Z"), files[i].text)
            << files[i].what;
    }
    const std::string folder = root + "/folder";
    // The folder is not empty, so the check on inside shows that it was moved with its contents.
    fs::create_directories(folder + "/advertising_id/inside");
    check(folder, "a folder");
    EXPECT_TRUE(fs::is_directory(folder + "/advertising_id.bad-20240315T100000Z/inside"));

    // Written by hand with a line break after it: still the id.
    const std::string edited = root + "/edited";
    engine::Files::WriteAllText(edited + "/advertising_id", uuid + "\n");
    engine::Files::SetPersistentDataPath(edited);
    EXPECT_EQ(LocalAdvertisingId().Query().id, uuid);
}
