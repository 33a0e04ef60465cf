#include "platform/sdk/LocalAdvertisingId.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/sdk/SdkTest.h"

using engine::sdk::AdvertisingIdInfo;
using engine::sdk::LocalAdvertisingId;

class AdvertisingIdTest : public SdkTest {};

TEST_F(AdvertisingIdTest, OneRandomIdPerInstallKeptAcrossRuns) {
    LocalAdvertisingId first;
    const AdvertisingIdInfo info = first.Query();
    EXPECT_TRUE(std::regex_match(
        info.id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << info.id;
    EXPECT_FALSE(info.limitAdTracking);
    EXPECT_EQ(info.error, "");
    EXPECT_EQ(LocalAdvertisingId().Query().id, info.id);
}

TEST_F(AdvertisingIdTest, RequestsAnswerLaterAndFailuresCountAsLimited) {
    LocalAdvertisingId sdk;
    std::optional<AdvertisingIdInfo> answer;
    sdk.Request([&](const AdvertisingIdInfo& info) { answer = info; });
    EXPECT_FALSE(answer);
    StepFrames(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, sdk.Query().id);

    sdk.SetFailure("service missing");
    const AdvertisingIdInfo failed = sdk.Query();
    EXPECT_EQ(failed.id, "");
    EXPECT_TRUE(failed.limitAdTracking);
    EXPECT_EQ(failed.error, "service missing");
    sdk.SetFailure(std::nullopt);
    sdk.SetLimitAdTracking(true);
    EXPECT_TRUE(sdk.Query().limitAdTracking);
}
