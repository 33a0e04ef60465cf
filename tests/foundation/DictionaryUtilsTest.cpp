/*
 * Pins how DictionaryUtils writes, reads and walks std::map and std::unordered_map. Where logging
 * matters, a LogCapture is opened ahead of the calls and its lines are read back afterwards, so a
 * quiet result and a reported one can be told apart.
 */
#include "foundation/DictionaryUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_map>

#include "support/LogCapture.h"

TEST(DictionaryUtils, PutReplacesAndTryPutKeepsTheOldValue) {
    testing_support::LogCapture log;
    std::map<std::string, int> map;
    // Put hands the map back, so the nested call writes 1 and then 2 under the same key.
    DictionaryUtils::Put(DictionaryUtils::Put(map, "level", 1), "level", 2);
    EXPECT_EQ(map.at("level"), 2);
    EXPECT_TRUE(log.Lines().empty());

    // Comparing addresses proves that a refused insert still returns the caller's map and not a
    // copy.
    EXPECT_EQ(&DictionaryUtils::TryPut(map, "level", 3), &map);
    DictionaryUtils::TryPut(map, "coins", 4);
    EXPECT_EQ(map.at("level"), 2);
    EXPECT_EQ(map.at("coins"), 4);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "Dictionary key existed!, key: level");
}

TEST(DictionaryUtils, TryGetGivesTheDefaultForMissingKeysAndAbsentMaps) {
    testing_support::LogCapture log;
    const std::unordered_map<int, std::string> map{{1, "one"}};
    EXPECT_EQ(DictionaryUtils::TryGet(map, 1), "one");
    EXPECT_EQ(DictionaryUtils::TryGet(map, 2), "");
    EXPECT_EQ(DictionaryUtils::TryGet(map, 2, "none"), "none");
    EXPECT_TRUE(log.Lines().empty());

    const std::unordered_map<int, std::string>* absent = nullptr;
    // A null map gives the default just as a missing key does, but it also leaves an Info line.
    EXPECT_EQ(DictionaryUtils::TryGet(absent, 1, "none"), "none");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].text, "Calling dictionary.TryGet() but is null!");
}

TEST(DictionaryUtils, ForEachAndToCustomListFollowTheMapOrder) {
    std::map<std::string, int> map{{"b", 2}, {"a", 1}};
    std::string order;
    DictionaryUtils::ForEach(map, [&](auto& entry) {
        order += entry.first;
        // The entry is a reference into the map, so the tenfold values show up again in the
        // ToCustomList result.
        entry.second *= 10;
    });
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(map.at("b"), 20);
    EXPECT_EQ(DictionaryUtils::ToCustomList(
                  map, [](const auto& e) { return e.first + "=" + std::to_string(e.second); }),
              (std::vector<std::string>{"a=10", "b=20"}));
}
