/*
 * Drives planted secrets through saving, loading, printing, analytics, dictionary parsing and
 * preferences loading, then searches every captured log line for each of them. The values are
 * unique strings, so a hit names the route that leaked through the table's second column. All
 * routes run inside one test, because the search at the end covers the log gathered from the
 * start. The data itself must stay intact, which the reloaded vault confirms.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/Dictionary2.h"
#include "foundation/LocalDataSavingManager.h"
#include "foundation/LogUtils.h"
#include "platform/engine/Files.h"
#include "platform/engine/Prefs.h"
#include "platform/json/Json.h"
#include "support/EngineTest.h"

namespace {

// A planted secret value and where it was put.
struct Planted {
    // The exact text searched for in each log line.
    const char* value;
    const char* where;
};

// Every value below is a secret a reviewer would not want in a log. Each goes through a real logging
// path; then the whole log is searched for each of them.
const Planted kPlanted[] = {
    {"R-receipt-1", "receipts"},
    {"T-token-2", "tokens"},
    {"PT-purchase-3", "purchaseTokens"},
    {"RD-data-4", "receiptData"},
    {"ET-entity-5", "EntityToken"},
    {"CI-custom-6", "CustomId"},
    {"PF-player-7", "playFabPlayerId"},
    {"DU-device-8", "deviceUniqueIdentifier"},
    {"GPA.order-9", "orderId"},
    {"Bearer AU-auth-10", "Authorization (a value with a blank)"},
    {"AK-api-11", "apiKey"},
    {"SK-secret-12", "secretKey"},
    {"ID-idfa-13", "idfa"},
    {"GA-gaid-14", "gaid"},
    {"AD-adid-15", "adid"},
    {"TX-transaction-16", "TransactionID of a receipt kept as escaped JSON"},
    {"PT-nested-17", "purchaseToken of that receipt's payload"},
    {"GPA.nested-18", "orderId of that receipt's payload"},
    {"SG-signature-19", "signature of that receipt's payload"},
    {"SQ-quoted-20", "a single-quoted token in a save purpose"},
    {"TR-tracked-21", "an analytics transaction id"},
    {"DR-dictionary-22", "an unreadable dictionary entry"},
    {"PR-prefs-23", "a receipt in a preferences file that does not read"},
};

// A saved record whose member names double as the JSON keys, so renaming a member changes what the
// log code sees. It mixes lists with plain strings because both shapes have to be covered.
struct Vault {
    int32_t coin = 0;
    std::vector<std::string> receipts;
    std::vector<std::string> tokens;
    std::vector<std::string> purchaseTokens;
    std::string receiptData, EntityToken, CustomId, playFabPlayerId, deviceUniqueIdentifier, orderId,
        Authorization, apiKey, secretKey, idfa, gaid, adid;
    std::string lastPurchase;  // a plain field holding a receipt's JSON text
    TILUNA_JSON_RECORD(Vault, coin, receipts, tokens, purchaseTokens, receiptData, EntityToken, CustomId,
                       playFabPlayerId, deviceUniqueIdentifier, orderId, Authorization, apiKey, secretKey,
                       idfa, gaid, adid, lastPurchase)
};

using SecretsInLogsTest = EngineTest;

TEST_F(SecretsInLogsTest, NoPlantedSecretReachesTheLog) {
    // Three layers of JSON, each stored as a string in the next. Every layer escapes the quotes
    // again: orderId is surrounded by plain quotes here, by \" inside the payload and by \\\"
    // inside the receipt. Masking that looks for plain quotes alone would miss the inner values.
    const std::string order = nlohmann::json{
        {"orderId", "GPA.nested-18"},
        {"purchaseToken", "PT-nested-17"},
        {"productId", "coins"}}.dump();
    const std::string payload = nlohmann::json{{"json", order}, {"signature", "SG-signature-19"}}.dump();
    const std::string receipt = nlohmann::json{
        {"Store", "LocalStore"},
        {"TransactionID", "TX-transaction-16"},
        {"Payload", payload}}.dump();

    // A record's save, load and print lines, with a save purpose that quotes a receipt.
    {
        // The inner block ends this manager's life before a second one opens the same file, so the
        // later check reads what was saved and not this object's memory.
        LocalDataSavingManager<Vault> manager("vault.json");
        Vault& v = manager.Data;
        v.receipts = {"R-receipt-1"};
        v.tokens = {"T-token-2"};
        v.purchaseTokens = {"PT-purchase-3"};
        v.receiptData = "RD-data-4";
        v.EntityToken = "ET-entity-5";
        v.CustomId = "CI-custom-6";
        v.playFabPlayerId = "PF-player-7";
        v.deviceUniqueIdentifier = "DU-device-8";
        v.orderId = "GPA.order-9";
        v.Authorization = "Bearer AU-auth-10";
        v.apiKey = "AK-api-11";
        v.secretKey = "SK-secret-12";
        v.idfa = "ID-idfa-13";
        v.gaid = "GA-gaid-14";
        v.adid = "AD-adid-15";
        v.lastPurchase = receipt;
        // The purpose is free text rather than a record, so the receipt and the token arrive in
        // the log call with no field around them. The quoted token also contains a blank, which a
        // match ending at white space would cut short.
        manager.Save("Save local receipts: " + receipt + " token='SQ-quoted-20 x'");
        manager.Print();
    }
    // The constructor alone loads the file, as Data is read straight afterwards. Hiding values
    // applies to log text; the stored receipt must come back character for character.
    LocalDataSavingManager<Vault> reloaded("vault.json");
    EXPECT_EQ(reloaded.Data.lastPurchase, receipt);  // the file keeps everything

    // An analytics event's line.
    const std::map<std::string, std::string> purchase{
        {"currency", "USD"}, {"transaction_id", "TR-tracked-21"}, {"receipt", receipt}};
    // The key here is transaction_id, spelled differently from the TransactionID within the
    // receipt, and the receipt travels as one map value.
    LogUtils::LogTracking("bi_business_event", &purchase);

    // A dictionary entry that does not read.
    auto dictionary = engine::json::FromText<Dictionary2<std::string, int32_t>>(
        R"({"data":["DR-dictionary-22|not a number"]})");
    EXPECT_FALSE(dictionary.ContainsKey("DR-dictionary-22"));

    // Preferences that do not read.
    engine::Files::WriteAllText(engine::Files::Combine(dataDir().string() + "/other", "prefs.json"),
                                R"({"string":{"NonConsumable_Receipt__x":"PR-prefs-23"},"int":{"n":"x"}})");
    engine::Files::SetPersistentDataPath(dataDir().string() + "/other");
    // The receipt is not handed back although its own section could be parsed.
    EXPECT_EQ(engine::Prefs::GetString("NonConsumable_Receipt__x"), "");

    const auto lines = LogLines();
    // Guards the search below: with an empty or nearly empty log, every absence check would pass
    // without proving anything.
    ASSERT_GE(lines.size(), 6u);
    for (const Planted& planted : kPlanted) {
        for (const auto& line : lines) {
            EXPECT_EQ(line.text.find(planted.value), std::string::npos) << planted.where << ": " << line.text;
        }
    }
}

}  // namespace
