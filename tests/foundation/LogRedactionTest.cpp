#include <gtest/gtest.h>

#include <string>

#include "foundation/LogRedaction.h"

namespace {

std::string H(std::string_view value) {
    return LogRedaction::ShortHash(value);
}

TEST(LogRedaction, ShortHashIsStableAndShort) {
    EXPECT_EQ(H(""), "#811c9dc5");  // the FNV-1a offset basis
    EXPECT_EQ(H("a"), "#e40c292c");
    EXPECT_NE(H("receipt-1"), H("receipt-2"));
}

TEST(LogRedaction, SecretKeysAreRecognisedByName) {
    for (const char* key : {"receipt", "Receipt", "iapReceipt", "playfabId", "playfab_id", "PlayFabId",
                            "transaction_id", "transactionId", "storeTransactionId", "token", "purchaseToken",
                            "android_app_token", "deviceId", "android_id", "password", "sessionTicket"}) {
        EXPECT_TRUE(LogRedaction::IsSecretKey(key)) << key;
    }
    for (const char* key : {"coin", "currentToken", "nWatchedToken", "tokens", "receiptCount", "product_id",
                            "level_id", "playingEventKey", "id"}) {
        EXPECT_FALSE(LogRedaction::IsSecretKey(key)) << key;
    }
}

struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

class RedactCase : public ::testing::TestWithParam<Case> {};

TEST_P(RedactCase, HidesOnlyTheSecretValues) {
    EXPECT_EQ(LogRedaction::Redact(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RedactCase,
    ::testing::Values(
        Case{"PlainTextStays", "Saving json<PlayerData> (ApplyWord: CAT) (at )",
             "Saving json<PlayerData> (ApplyWord: CAT) (at )"},
        Case{"JsonString", R"({"coin":5,"playfabId":"ABC","name":"x"})",
             R"({"coin":5,"playfabId":")" + H("ABC") + R"(","name":"x"})"},
        Case{"JsonNumberAndSpaces", R"({ "transactionId" : 12345 , "a": 1})",
             R"({ "transactionId" : )" + H("12345") + R"( , "a": 1})"},
        Case{"JsonObjectValue", R"({"receipt":{"Store":"G","Payload":"{\"x\":1}"},"coin":1})",
             R"({"receipt":")" + H(R"({"Store":"G","Payload":"{\"x\":1}"})") + R"(","coin":1})"},
        Case{"EmptyAndNullStay", R"({"playfabId":"","token":null})", R"({"playfabId":"","token":null})"},
        Case{"EscapedQuoteInValue", R"({"token":"a\"b","n":2})",
             R"({"token":")" + H(R"(a\"b)") + R"(","n":2})"},
        Case{"FreeTextPairs", "OnPurchase receipt: GPA.1-2 token=xyz, done",
             "OnPurchase receipt: " + H("GPA.1-2") + " token=" + H("xyz") + ", done"},
        Case{"OneLineParameters", "Adding Tracking: bi_business_event, (currency:USD), (transaction_id:T-9)",
             "Adding Tracking: bi_business_event, (currency:USD), (transaction_id:" + H("T-9") + ")"},
        Case{"PairInsideAStringValue", R"({"note":"token=abc"})", R"({"note":"token=)" + H("abc") + R"("})"},
        Case{"KeyWithoutSeparatorStays", "the receipt was sent", "the receipt was sent"},
        Case{"SecretWordAsValueStays", R"({"kind":"token","n":1})", R"({"kind":"token","n":1})"},
        Case{"CutShortText", R"({"receipt":"abc)", R"({"receipt":")" + H("abc") + R"(")"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
