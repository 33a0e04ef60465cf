#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "foundation/LogRedaction.h"
#include "platform/sdk/Redact.h"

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
                            "android_app_token", "deviceId", "android_id", "password", "sessionTicket",
                            // plurals, compounds and the common names of secrets
                            "receipts", "tokens", "purchaseTokens", "receiptData", "EntityToken", "CustomId",
                            "playFabPlayerId", "deviceUniqueIdentifier", "orderId", "Authorization", "apiKey",
                            "secretKey", "idfa", "gaid", "adid", "MAX_SDK_key", "client_secret", "Cookie"}) {
        EXPECT_TRUE(LogRedaction::IsSecretKey(key)) << key;
    }
    for (const char* key : {"receipt_json", "receiptJson", "receipt_payload", "ReceiptString"})
        EXPECT_TRUE(LogRedaction::IsSecretKey(key)) << key;
    for (const char* key :
         {"coin", "currentToken", "nWatchedToken", "nWatchToken", "receiptCount", "product_id", "level_id",
          "playingEventKey", "id", "rewardedAdId", "BannerAdId", "remove_ads_key", "ids", "s", ""}) {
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
        Case{"PlainTextStays", "Saving json<PlayerData> (ApplyWord: CAT) (at ): 2934 bytes #1f0c33a8",
             "Saving json<PlayerData> (ApplyWord: CAT) (at ): 2934 bytes #1f0c33a8"},
        Case{"JsonString", R"({"coin":5,"playfabId":"ABC","name":"x"})",
             R"({"coin":5,"playfabId":")" + H("ABC") + R"(","name":"x"})"},
        Case{"JsonNumberAndSpaces", R"({ "transactionId" : 12345 , "a": 1})",
             R"({ "transactionId" : )" + H("12345") + R"( , "a": 1})"},
        Case{"JsonObjectValue", R"({"receipt":{"Store":"G","Payload":"{\"x\":1}"},"coin":1})",
             R"({"receipt":")" + H(R"({"Store":"G","Payload":"{\"x\":1}"})") + R"(","coin":1})"},
        Case{"EmptyAndNullStay", R"({"playfabId":"","token":null,"receipts":[],"tokens":{}})",
             R"({"playfabId":"","token":null,"receipts":[],"tokens":{}})"},
        Case{"EscapedQuoteInValue", R"({"token":"a\"b","n":2})",
             R"({"token":")" + H(R"(a\"b)") + R"(","n":2})"},
        Case{"FreeTextPairs", "OnPurchase receipt: GPA.1-2 token=xyz, done",
             "OnPurchase receipt: " + H("GPA.1-2") + " token=" + H("xyz") + ", done"},
        Case{"OneLineParameters", "Adding Tracking: bi_business_event, (currency:USD), (transaction_id:T-9)",
             "Adding Tracking: bi_business_event, (currency:USD), (transaction_id:" + H("T-9") + ")"},
        Case{"PairInsideAStringValue", R"({"note":"token=abc"})", R"({"note":"token=)" + H("abc") + R"("})"},
        Case{"KeyWithoutSeparatorStays", "the receipt was sent", "the receipt was sent"},
        Case{"SecretWordAsValueStays", R"({"kind":"token","n":1})", R"({"kind":"token","n":1})"},
        Case{"CutShortText", R"({"receipt":"abc)", R"({"receipt":")" + H("abc") + R"(")"},
        Case{"AValueWithBlanksIsHiddenWhole", "Authorization: Bearer 3f9a c1d2\nnext line",
             "Authorization: " + H("Bearer 3f9a c1d2") + "\nnext line"},
        Case{"SingleQuotedValuesAndKeys", "token='abc def' and {'orderId': 'GPA.7'}",
             "token='" + H("abc def") + "' and {'orderId': '" + H("GPA.7") + "'}"},
        Case{"ListsUnderAPluralKey", R"({"receipts":["r1","r2"],"coin":3})",
             R"({"receipts":")" + H(R"(["r1","r2"])") + R"(","coin":3})"},
        Case{"EscapedJsonStandingBare", R"(Item receipt {\"orderId\":\"GPA.8\",\"n\":1})",
             R"(Item receipt {\"orderId\":\")" + H("GPA.8") + R"(\",\"n\":1})"},
        Case{"EscapedBackslashBeforeAClosingQuote", R"({"note":"a\\","token":"x"})",
             R"({"note":"a\\","token":")" + H("x") + R"("})"},
        Case{"AReceiptKeptAsJsonText", R"({"receipt_json":"{\"Store\":\"G\"}","receiptJson":"r2"})",
             R"({"receipt_json":")" + H(R"({\"Store\":\"G\"})") + R"(","receiptJson":")" + H("r2") + R"("})"},
        // A key spelled with JSON escapes names what a JSON reader reads.
        Case{"KeySpelledWithEscapes", R"({"\u0074oken":"t1","rec\u0065ipt":"r1","\u0063oin":3})",
             R"({"\u0074oken":")" + H("t1") + R"(","rec\u0065ipt":")" + H("r1") + R"(","\u0063oin":3})"},
        Case{"EscapedKeyInsideEscapedJson", R"({"note":"{\"\\u0074oken\":\"t2\"}"})",
             R"({"note":"{\"\\u0074oken\":\")" + H("t2") + R"(\"}"})"},
        Case{"EscapesThatSpellNoSecretStay", R"({"\u0074\u006fkenCount":4,"\u00e9token":"x"})",
             R"({"\u0074\u006fkenCount":4,"\u00e9token":"x"})"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A receipt kept as text in a plain field holds JSON in JSON in JSON: every secret member at every
// depth is hidden, and every level still reads as JSON.
TEST(LogRedaction, SecretsInsideJsonEscapedIntoStringsAreHidden) {
    const std::string order =
        nlohmann::json{{"orderId", "GPA.1234"}, {"purchaseToken", "tok-5678"}, {"productId", "coins"}}.dump();
    const std::string payload = nlohmann::json{{"json", order}, {"signature", "sig-90"}}.dump();
    const std::string receipt =
        nlohmann::json{{"Store", "GooglePlay"}, {"TransactionID", "GPA.1234"}, {"Payload", payload}}.dump();
    const std::string record = nlohmann::json{{"coin", 5}, {"lastPurchase", receipt}}.dump();

    const std::string redacted = LogRedaction::Redact(record);
    for (const char* secret : {"GPA.1234", "tok-5678", "sig-90"})
        EXPECT_EQ(redacted.find(secret), std::string::npos) << redacted;
    const auto outer = nlohmann::json::parse(redacted);
    const auto shownReceipt = nlohmann::json::parse(outer.at("lastPurchase").get<std::string>());
    EXPECT_EQ(shownReceipt.at("TransactionID"), H("GPA.1234"));
    EXPECT_EQ(shownReceipt.at("Store"), "GooglePlay");
    const auto shownPayload = nlohmann::json::parse(shownReceipt.at("Payload").get<std::string>());
    EXPECT_EQ(shownPayload.at("signature"), H("sig-90"));
    const auto shownOrder = nlohmann::json::parse(shownPayload.at("json").get<std::string>());
    EXPECT_EQ(shownOrder.at("orderId"), H("GPA.1234"));
    EXPECT_EQ(shownOrder.at("purchaseToken"), H("tok-5678"));
    EXPECT_EQ(shownOrder.at("productId"), "coins");
}

// A link in a log line keeps where it points and loses what it carries.
TEST(LogRedaction, LinksLoseTheirQueryFragmentAndCredentials) {
    const struct {
        const char* link;
        std::string shown;
    } cases[] = {
        {"https://cdn.example.com/events/week_12/?token=abc123&sig=9",
         "https://cdn.example.com/events/week_12/"},
        {"https://cdn.example.com/a/b.png#access_token=xyz", "https://cdn.example.com/a/b.png"},
        {"https://user:pa55@cdn.example.com/art/", "https://cdn.example.com/art/"},
        {"https://cdn.example.com/art?x=1@evil", "https://cdn.example.com/art"},
        {"file:///srv/art/week_3/", "file:///srv/art/week_3/"},
        {"https://cdn.example.com/art;token=T-1/week_3/",
         "https://cdn.example.com/art;token=" + H("T-1/week_3/")},
        {"week_3", "week_3"},
        {"https://cdn.example.com/\n[Forged] line\x01", "https://cdn.example.com/?[Forged] line?"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LogRedaction::Link(c.link), c.shown) << c.link;
    const std::string longLink = "https://cdn.example.com/" + std::string(300, 'a');
    const std::string shown = LogRedaction::Link(longLink);
    EXPECT_EQ(shown, longLink.substr(0, engine::sdk::Redact::kMaxLinkLength) + "...");
}

// A record handed over as JSON: secret members hidden by name at any depth, a named value by its
// name, texts read for what they hold; the rest, and empty values, untouched.
TEST(LogRedaction, JsonValuesHideSecretMembersAtAnyDepth) {
    using Json = nlohmann::ordered_json;
    const Json record = {{"type", "event"},
                         {"params",
                          {{"transaction_id", "TX-1"},
                           {"amount", 1.99},
                           {"receipts", Json::array({"R-1", "R-2"})},
                           {"orderId", 12345},
                           {"token", ""},
                           {"note", "retry token=T-4"},
                           {"items", Json::array({{{"purchaseToken", "PT-5"}, {"n", 2}}})}}},
                         {"property", {{"name", "idfa"}, {"value", "ID-6"}}},
                         {"other", {{"name", "Device"}, {"value", "Phone"}}}};
    const Json shown = engine::sdk::Redact::Json(record);
    const Json expected = {{"type", "event"},
                           {"params",
                            {{"transaction_id", H("TX-1")},
                             {"amount", 1.99},
                             {"receipts", H(R"(["R-1","R-2"])")},
                             {"orderId", H("12345")},
                             {"token", ""},
                             {"note", "retry token=" + H("T-4")},
                             {"items", Json::array({{{"purchaseToken", H("PT-5")}, {"n", 2}}})}}},
                           {"property", {{"name", "idfa"}, {"value", H("ID-6")}}},
                           {"other", {{"name", "Device"}, {"value", "Phone"}}}};
    EXPECT_EQ(shown, expected) << shown.dump();
}

}  // namespace
