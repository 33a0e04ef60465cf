/*
 * Checks device facts read through NativeHelper, and the banner height and transaction id that
 * ZephraGameOpsUtils works out. The fixture installs a scripted advertising-id client in
 * SdkServices, which is shared by the whole process, so it is reset before and after a test. The
 * inputs are process-wide too: screen size and dpi, the locale variables and the log. The tests
 * are tables of cases, and a loop sets the inputs, makes the call and compares the answer. The
 * receipt test needs no engine and runs without the fixture.
 */
#include "services/NativeHelper.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Screen.h"
#include "platform/sdk/AdvertisingId.h"
#include "platform/sdk/SdkServices.h"
#include "services/RegionNames.h"
#include "services/ZephraGameOpsUtils.h"
#include "support/EngineTest.h"

namespace {

// An advertising-id client that answers what the test sets.
class ScriptedAdvertisingId : public engine::sdk::IAdvertisingId {
public:
    engine::sdk::AdvertisingIdInfo Query() override { return info; }
    // Answers before returning, so a test can check the outcome straight after its call without
    // stepping frames.
    void Request(std::function<void(const engine::sdk::AdvertisingIdInfo&)> answer) override { answer(info); }
    engine::sdk::AdvertisingIdInfo info;
};

// Sets the locale variables for the life of the scope.
class LocaleScope {
public:
    // LC_ALL has to go because it takes precedence over LANG; left set, it would hide the locale
    // under test. Both old values are copied into strings first, since setenv and unsetenv may
    // invalidate the pointer getenv returned.
    explicit LocaleScope(const char* lang) {
        for (const char* name : {"LC_ALL", "LANG"}) {
            const char* value = std::getenv(name);
            // nullopt records a variable that was not set, which differs from one set to empty:
            // the destructor removes the first and writes back the second.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        unsetenv("LC_ALL");
        setenv("LANG", lang, 1);
    }
    ~LocaleScope() {
        // Must keep the order of the constructor's list, because saved_ is matched to the names by
        // index.
        const char* names[] = {"LC_ALL", "LANG"};
        for (size_t i = 0; i < 2; ++i) {
            if (saved_[i]) {
                setenv(names[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(names[i]);
            }
        }
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

class NativeHelperTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::sdk::SdkServices::Reset();
        // The test keeps its own pointer to the installed client, so changing advertisingId->info
        // later changes what the next query answers.
        engine::sdk::SdkServices::Install(advertisingId);
    }
    void TearDown() override {
        engine::sdk::SdkServices::Reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<ScriptedAdvertisingId> advertisingId = std::make_shared<ScriptedAdvertisingId>();
};

// Height in dp is pixels * 160 / dpi, and the diagonal in inches is the pixel diagonal / dpi.
// 1080x2340 at 420 dpi is above 720 dp but just 6.1 inches, so it gets 50; at 300 dpi the same
// pixels make 8.6 inches and get 90. 1000x719 is the reverse: 7.7 inches, but one dp short of 720,
// so 50. The pair 399 and 400 pins the step from 32 to 50.
TEST_F(NativeHelperTest, TheBannerHeightFollowsTheScreensHeightAndDiagonal) {
    const struct {
        int width, height;
        float dpi;
        int32_t banner;
    } cases[] = {
        {1080, 2340, 420, 50},  // 892 dp high, 6.1 inches
        {1080, 2340, 300, 90},  // 1248 dp high, 8.6 inches
        {600, 620, 160, 50},    // 620 dp: below 720, from 400
        {600, 399, 160, 32},     {600, 400, 160, 50},
        {1000, 719, 160, 50},    {800, 1280, 0, 90},  // 0 dpi reads as 160: 1280 dp, 9.4 inches
        {800, 1280, -3, 90},                          // so does a negative one
        {800, 1280, 1e-30f, 90},                      // a height in dp beyond an int is clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.dpi));
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(ZephraGameOpsUtils::DefaultBannerHeight(false), c.banner);
    }
    // A dpi of 0 falls back to 160, which is scale 1; 480 / 160 then gives 3.
    engine::Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(NativeHelper::GetDeviceNativeScale(), 1.0f);
    EXPECT_FLOAT_EQ(NativeHelper::GetDeviceDpi(), 160.0f);
    engine::Screen::SetDpi(480);
    EXPECT_FLOAT_EQ(NativeHelper::GetDeviceNativeScale(), 3.0f);
}

// The code is what follows the underscore, cut before the codeset and the modifier:
// "de_AT.UTF-8@euro" gives "AT". Without an underscore both answers are empty. A code missing from
// the name table, such as "ZZ" or the three-letter "USA", is still returned as the code, with an
// empty name.
TEST_F(NativeHelperTest, TheCountryComesFromTheLocaleAndAnUnknownOneHasNoName) {
    const struct {
        const char* lang;
        const char* code;
        const char* name;
    } cases[] = {
        {"en_US.UTF-8", "US", "United States"},
        {"de_AT.UTF-8@euro", "AT", "Austria"},
        {"fr_CI", "CI", "C\xC3\xB4te d'Ivoire"},
        {"de", "", ""},
        {"C", "", ""},
        {"xx_ZZ", "ZZ", ""},
        {"en_USA", "USA", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // Built anew in the loop body, so the old locale is back before the next case starts.
        LocaleScope locale(c.lang);
        EXPECT_EQ(NativeHelper::GetCountryCode(), c.code);
        EXPECT_EQ(NativeHelper::GetCountry(), c.name);
    }
    // The name lookup also accepts a lower-case code.
    EXPECT_EQ(RegionNames::EnglishName("gb"), "United Kingdom");
}

// Tracking counts as unlimited when three things hold: an id came back, its limit flag is off and
// the error is empty. The cases after the first break one of them at a time. The logged
// trackingEnabled is merely the inverted flag, so it can say True while the answer is limited.
TEST_F(NativeHelperTest, AdTrackingCountsAsLimitedUnlessTheQueryGaveAnIdWithTrackingOn) {
    const struct {
        engine::sdk::AdvertisingIdInfo info;
        bool limited;
        const char* line;
    } cases[] = {
        {{"3f1c-id", false, ""}, false, "[NativeHelper] - trackingEnabled: True - error: "},
        {{"3f1c-id", true, ""}, true, "[NativeHelper] - trackingEnabled: False - error: "},
        {{"", false, ""}, true, "[NativeHelper] - trackingEnabled: True - error: "},
        {{"3f1c-id", false, "service missing"},
         true,
         "[NativeHelper] - trackingEnabled: True - error: service missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ClearLog();
        advertisingId->info = c.info;
        // Starts empty so that a callback that never ran differs from one that answered false.
        std::optional<bool> answer;
        NativeHelper::RequestIsLimitedAdTracking([&](bool limited) { answer = limited; });
        EXPECT_EQ(answer, c.limited);
        EXPECT_EQ(LogTexts(engine::LogLevel::Info), std::vector<std::string>{c.line});
        EXPECT_FALSE(HasLog("3f1c-id")) << "the advertising id never reaches the log";
    }
}

// The order id lies three JSON texts deep in a receipt; a layer that is no JSON, also one whose text
// goes on after a NUL byte, gives the store's transaction id instead.
TEST(ZephraGameOpsUtilsTest, TheOrderIdIsReadFromTheReceiptsInnermostJson) {
    using Json = nlohmann::json;
    // Nests text, not objects: the order is a string inside the payload, and the dumped payload is
    // a string inside the receipt, so a reader has to parse three times. What is passed as after
    // lands outside the outermost JSON.
    const auto receipt = [](const std::string& order, const std::string& after = {}) {
        const std::string payload = Json{{"json", order}, {"signature", "s"}}.dump();
        return Json{{"Store", "GooglePlay"}, {"Payload", payload}}.dump() + after;
    };
    const std::string order = Json{{"orderId", "GPA.1"}}.dump();
    // Built by count, because a string made from the literal "\0" would end at the NUL and be
    // empty.
    const std::string nul(1, '\0');
    const struct {
        const char* what;
        std::string receipt;
        std::string id;
    } cases[] = {
        {"three layers", receipt(order), "GPA.1"},
        {"no order id", receipt(Json{{"x", 1}}.dump()), ""},
        {"no payload", Json{{"Store", "GooglePlay"}}.dump(), "store-tx"},
        {"not JSON", "receipt", "store-tx"},
        {"a NUL after the receipt", receipt(order, nul + "junk"), "store-tx"},
        {"a NUL after the order", receipt(order + nul + "junk"), "store-tx"},
    };
    // A missing orderId in readable JSON gives an empty id, while an unreadable or missing layer
    // gives "store-tx". With the NUL after the order, dump() escapes it, so the two outer layers
    // still parse and just the innermost fails.
    for (const auto& c : cases)
        EXPECT_EQ(ZephraGameOpsUtils::GetIAPProductTransactionId(c.receipt, "store-tx"), c.id) << c.what;
}

}  // namespace
