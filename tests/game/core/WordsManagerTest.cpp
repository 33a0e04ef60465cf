/*
 * Tests the word list from its JSON text to its answers: the parse, its publication in the
 * background, and the searches run on the published list. A manager starts without a list; Init
 * starts the parse and WaitForWords blocks until the result is published or the time-out passes,
 * while ForceInit has it ready on return. Before publication a letter search gives no answer at
 * all, which differs from an empty one. A list that is missing is still published, but empty, so
 * "not ready" and "no words" stay distinct.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/core/WordFinder.h"
#include "game/core/WordsManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/json/Json.h"
#include "support/EngineTest.h"

namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

class WordsManagerTest : public EngineTest {
protected:
    WordsManager* Make(const std::string& asset = "levels/words") {
        auto* manager = engine::Scene::CreateObject("Words")->AddComponent<WordsManager>();
        manager->SetWordsAsset(asset);
        return manager;
    }
};

TEST(WordFinderTest, SpellableWordsInListOrderWithinTheBounds) {
    const Strings list = {"eat", "seat", "tea", "tee", "at", "teas", "sate", "easts"};
    struct Case {
        const char* letters;
        int min, max;
        Strings found;
    };
    // Input case does not matter, and results are upper case in list order, not sorted. For TEAS
    // with bounds 3 to 4, AT is too short and EASTS too long, leaving five words.
    const Case cases[] = {
        {"TEAS", 3, 4, {"EAT", "SEAT", "TEA", "TEAS", "SATE"}},  // one E: not TEE
        {"teas", 2, 3, {"EAT", "TEA", "AT"}},
        {"TEASE", 3, 3, {"EAT", "TEA", "TEE"}},
        {"TEAS", 5, 9, {}},  // EASTS needs two S
        {"", 0, 9, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordFinder::word_finder(c.letters, list, c.min, c.max), c.found) << c.letters;
    EXPECT_EQ(WordFinder::count_letter("TEASE"),
              (std::map<char, int32_t>{{'A', 1}, {'E', 2}, {'S', 1}, {'T', 1}}));
}

TEST_F(WordsManagerTest, TheBackgroundParsePublishesTheShippedList) {
    WordsManager* manager = Make();
    EXPECT_EQ(manager->GetWords(), nullptr);
    manager->Init();
    const auto words = manager->WaitForWords(10s);
    ASSERT_NE(words, nullptr);
    EXPECT_GT(words->words.size(), 50000u);
    struct Case {
        std::string typed;
        bool in;
    };
    const Case cases[] = {{"CAT", true},
                          {"cat", true},
                          {"CaT", true},
                          {"CATX", false},
                          {"", false},
                          {"running", true},
                          {std::string(100, 'A'), false}};
    for (const Case& c : cases) EXPECT_EQ(manager->ContainsInWordsList(c.typed), c.in) << c.typed;
    const auto found = manager->FindWordsFromLetters("TEAS", 3, 4);
    ASSERT_TRUE(found);
    for (const char* w : {"EAT", "SEAT", "TEA", "EATS"})
        EXPECT_NE(std::find(found->begin(), found->end(), w), found->end()) << w;
    manager->Init();  // a second start is ignored
    // The same pointer as before shows that the second start did not swap the published list.
    EXPECT_EQ(manager->GetWords(), words);
}

TEST_F(WordsManagerTest, UntilPublishedTheListIsNoneAndWaitersWait) {
    WordsManager* manager = Make();
    EXPECT_FALSE(manager->ContainsInWordsList("cat")) << "not in the list while there is none";
    EXPECT_FALSE(manager->FindWordsFromLetters("TEAS", 3, 4)) << "no answers without the list";
    EXPECT_EQ(manager->WaitForWords(1ms), nullptr) << "a time-out gives none";

    // A background task that needs the list waits for it and never runs on a missing one.
    std::atomic<bool> ranWithoutList = false;
    // Stays 0 if the wait times out, so the last check also catches a task that never got its
    // list.
    std::atomic<size_t> answers = 0;
    std::thread task([&] {
        if (manager->WaitForWords(10s) == nullptr) return;
        auto found = manager->FindWordsFromLetters("TEAS", 3, 4);
        if (!found)
            ranWithoutList = true;
        else
            answers = found->size();
    });
    // Gives the task time to be blocked in its wait before the parse starts; the checks hold in
    // either order.
    std::this_thread::sleep_for(20ms);
    manager->Init();
    // The task writes to locals captured by reference, so it must end before they are read or go
    // out of scope.
    task.join();
    EXPECT_FALSE(ranWithoutList);
    EXPECT_GT(answers.load(), 3u);
}

TEST_F(WordsManagerTest, EveryShapeOfTheListReadsAsTheJsonReaderReadsIt) {
    const char* texts[] = {
        R"({"words":["cat","dog"]})",
        " {\n \"words\" : [ \"cat\" ,\n\t\"dog\" ] } \n",
        R"({"words":[]})",
        R"({"words":["c\u0061t","d\"og"]})",
        R"({"words":["cat",7,null,"dog"],"other":{"words":1}})",
        R"({"other":1,"words":["caf\u00e9"]})",
        R"({"words":["cat"]} )",
    };
    for (const char* text : texts) {
        const Words parsed = WordsManager::ParseWords(text);
        // The general JSON reader is the reference: escapes, odd spacing, non-string entries and
        // extra keys must come out alike in both.
        EXPECT_EQ(parsed.words, engine::json::FromText<Words>(text).words) << text;
        for (const std::string& w : parsed.words) EXPECT_TRUE(parsed.Contains(w)) << w;
    }
    const std::string shippedText = engine::Resources::Load<engine::TextAsset>("levels/words")->text();
    EXPECT_EQ(WordsManager::ParseWords(shippedText).words, engine::json::FromText<Words>(shippedText).words);
}

TEST_F(WordsManagerTest, BadOrMissingListsGiveAnEmptyPublishedList) {
    const Words parsed = WordsManager::ParseWords(R"({"words":["cat",7,"dog"],"other":{}})");
    // The 7 becomes an empty string instead of being dropped, so dog keeps index 2.
    EXPECT_EQ(parsed.words, (Strings{"cat", "", "dog"}));
    EXPECT_TRUE(parsed.Contains("dog"));
    // One text ends too early, one has a brace too many and one leaves a string open; no word
    // standing before the error is kept.
    for (const char* broken : {R"({"words":["cat")", R"({"words":["cat"]}})", R"({"words":["ca)"})
        EXPECT_TRUE(WordsManager::ParseWords(broken).words.empty()) << broken;
    EXPECT_TRUE(WordsManager::ParseWords("not json").words.empty());
    EXPECT_TRUE(HasLog("[WordsManager] The word list does not parse"));

    WordsManager* missing = Make("levels/no_such_list");
    missing->ForceInit();
    ASSERT_NE(missing->GetWords(), nullptr);
    EXPECT_FALSE(missing->ContainsInWordsList("cat"));
    EXPECT_TRUE(HasLog("[WordsManager] The word list \"levels/no_such_list\" does not exist."));
}

}  // namespace
