#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/core/DictionaryController.h"
#include "game/core/OnlineDictionary.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/sdk/RealtimeDatabase.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Label.h"
#include "support/GameSceneTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

using engine::sdk::DatabaseReadResult;
using engine::sdk::DatabaseSnapshot;

// A database whose reads wait until the test answers them, in any order, each on a thread of its own.
class HeldDatabase : public engine::sdk::IRealtimeDatabase {
public:
    // Stores the callback and returns at once. Reads of the same path queue up behind each other,
    // so two lookups of one word need two answers.
    void Read(const std::string& path, ReadCallback done) override {
        std::lock_guard lock(mutex);
        paths.push_back(path);
        pending[path].push_back(std::move(done));
    }
    // Answers the oldest read of the path with these meanings, or with a failure.
    void Answer(const std::string& path, const std::vector<std::string>& means, bool fail = false) {
        ReadCallback done;
        {
            // The lock covers just the queue and is released before the callback runs. A callback
            // that started another read would otherwise block on this mutex, which one thread
            // cannot lock twice.
            std::lock_guard lock(mutex);
            auto& queue = pending[path];
            // Answering a path that nobody has read fails the test, so each Answer call also
            // checks that the read was made.
            ASSERT_FALSE(queue.empty()) << "no read of " << path;
            done = std::move(queue.front());
            queue.erase(queue.begin());
        }
        DatabaseReadResult result;
        if (fail) {
            result.error = engine::sdk::DatabaseError{engine::sdk::DatabaseError::Code::ReadFailed, "broken"};
        } else {
            auto json = std::make_shared<DatabaseSnapshot::Json>(DatabaseSnapshot::Json::array());
            for (const std::string& mean : means) json->push_back(mean);
            result.snapshot = DatabaseSnapshot(path, json, json.get());
        }
        // Runs the callback on a thread of its own, as a real reply would, and joins it. When
        // Answer returns, the reply has been handed over, though the game may not have seen it
        // yet.
        std::thread([done = std::move(done), result] { done(result); }).join();
    }
    std::vector<std::string> Paths() {
        // Returns a copy made under the lock, so the caller can walk it while further reads come
        // in.
        std::lock_guard lock(mutex);
        return paths;
    }

    std::mutex mutex;
    std::vector<std::string> paths;
    std::map<std::string, std::vector<ReadCallback>> pending;
};

TEST(MeanDisplayTest, NumberingIsCutAndThePartOfSpeechLeads) {
    // In the first case "3. " is cut, and the part after the bar is capitalised and moved to the
    // front. Only digits count as numbering, so "Dr. " stays. Two bars, or nothing after the bar,
    // leave the bars in the text.
    const std::pair<std::string, std::string> cases[] = {
        {"3. to run fast|verb", "(Verb). to run fast"},
        {"1. a small domesticated feline|noun", "(Noun). a small domesticated feline"},
        {"12. the tenth part", "the tenth part"},
        // A first sentence is no numbering: it stays.
        {"The U.S. is large. It has states|noun", "(Noun). The U.S. is large. It has states"},
        {"Dr. Who travels|noun", "(Noun). Dr. Who travels"},
        {"no prefix at all", "no prefix at all"},
        {"2. two|parts|here", "two|parts|here"},
        {"4. empty part of speech|", "empty part of speech|"},
    };
    for (const auto& [stored, shown] : cases) EXPECT_EQ(MeanController::Display(stored), shown) << stored;
}

TEST(MeanDisplayTest, OnlyLettersAToZAreRead) {
    for (const char* word : {"cat", "CAT", "tWal"})
        EXPECT_TRUE(BaseOnlineDictionary::IsReadableWord(word)) << word;
    // Covers the empty word, path characters, a letter outside ASCII written as two UTF-8 bytes,
    // and a trailing line break, which a loose pattern match could let through.
    for (const char* word : {"", "../dict", "a/b", "caf\xc3\xa9", "two words", "x.y", "cat\n"})
        EXPECT_FALSE(BaseOnlineDictionary::IsReadableWord(word)) << word;
}

// The game scene with the held database in place of the embedded one, opened.
class DictionaryTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        database_ = std::make_shared<HeldDatabase>();
        // The lambda shares ownership of the same database the test holds, whatever name it is
        // asked for. It must be installed before StartGame, or the game would open its usual one.
        const std::shared_ptr<HeldDatabase> held = database_;
        engine::sdk::SdkServices::InstallDatabase([held](std::string_view) { return held; });
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        dictionary()->TryInit();
        ASSERT_TRUE(dictionary()->DictionaryReady());
        // The opening's three trial lookups.
        for (int i = 0; i < 3; ++i) database_->Answer("dict2/twal", {});
        // Replies are delivered one per frame, so four frames clear the three trial replies before
        // a test begins.
        StepFrames(4);
    }
    static BaseOnlineDictionary* dictionary() { return BaseOnlineDictionary::Instance(); }
    // A tap on a control through the real pointer routing.
    void TapOn(const engine::Component* control) {
        const engine::Vector3 screen =
            engine::Camera::main()->WorldToScreenPoint(control->transform()->position());
        // Press and release fall in different frames, so the input code sees both steps.
        engine::InputFeed::PointerDown(0, {screen.x, screen.y});
        StepFrames(1);
        engine::InputFeed::PointerUp(0, {screen.x, screen.y});
        StepFrames(2);
    }
    std::shared_ptr<HeldDatabase> database_;
};

TEST_F(DictionaryTest, ALookupDeliversWhenItsLastReplyIsInWhicheverFailed) {
    std::vector<BaseOnlineDictionary::MeaningsByWord> delivered;
    ASSERT_TRUE(
        dictionary()->LookUp(std::vector<std::string>{"CAT", "DOG", "EMU"},
                             [&](const BaseOnlineDictionary::MeaningsByWord& m) { delivered.push_back(m); }));
    // EMU is answered before CAT although it was asked for last, because the order of replies must
    // not matter.
    database_->Answer("dict2/emu", {"1. a bird|noun"});
    database_->Answer("dict2/cat", {"1. a cat|noun"});
    StepFrames(3);
    EXPECT_TRUE(delivered.empty()) << "two of three replies";
    // The failed read comes last; it counts as a word without meanings.
    database_->Answer("dict2/dog", {}, true);
    StepFrames(2);
    ASSERT_EQ(delivered.size(), 1u);
    // Three words were asked for but the map holds two: DOG is absent, not present with an empty
    // list.
    EXPECT_EQ(delivered[0].size(), 2u);
    EXPECT_EQ(delivered[0].at("CAT"), std::vector<std::string>{"1. a cat|noun"});
    EXPECT_EQ(delivered[0].count("DOG"), 0u);
    EXPECT_TRUE(HasLog("[Dictionary] Reading \"DOG\" failed"));
}

TEST_F(DictionaryTest, WordsOtherThanLettersAreNeverReadAndCountAsNoMeaning) {
    int calls = 0;
    BaseOnlineDictionary::MeaningsByWord got;
    ASSERT_TRUE(dictionary()->LookUp(std::vector<std::string>{"../secret", "OWL"},
                                     [&](const BaseOnlineDictionary::MeaningsByWord& m) {
                                         ++calls;
                                         got = m;
                                     }));
    for (const std::string& path : database_->Paths()) EXPECT_EQ(path.find(".."), std::string::npos) << path;
    // The unreadable word needs no answer here; it already counts as done, so OWL's reply
    // completes the lookup.
    database_->Answer("dict2/owl", {"1. a bird of prey|noun"});
    StepFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(DictionaryTest, RepliesReachTheGameOnePerFrame) {
    int a = 0, b = 0;
    dictionary()->LookUp("CAT", [&](const std::vector<std::string>&) { ++a; });
    dictionary()->LookUp("DOG", [&](const std::vector<std::string>&) { ++b; });
    database_->Answer("dict2/cat", {"x"});
    database_->Answer("dict2/dog", {"y"});
    EXPECT_EQ(dictionary()->PendingCallbacks(), 2u);
    StepFrames(1);
    // Checks the sum, so the test does not depend on which of the two replies comes first.
    EXPECT_EQ(a + b, 1);
    StepFrames(1);
    EXPECT_EQ(a + b, 2);
}

TEST_F(DictionaryTest, TheGameControllersLookupReadsOnceAndThenAnswersFromItsCache) {
    using Means = std::vector<std::string>;
    std::vector<Means> got;
    const auto collect = [&got](const Means& means) { got.push_back(means); };
    // Counts over the whole history of reads, so a count that stays at 1 proves that no second
    // read was made.
    auto readsOf = [this](const std::string& path) {
        const std::vector<std::string> paths = database_->Paths();
        return std::count(paths.begin(), paths.end(), path);
    };

    game()->LookUp("CAT", collect);
    EXPECT_EQ(readsOf("dict2/cat"), 1);
    EXPECT_TRUE(got.empty()) << "a miss answers when the reply is in";
    database_->Answer("dict2/cat", {"1. a small feline|noun", "2. a jazz fan|noun"});
    StepFrames(2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Means{"1. a small feline|noun", "2. a jazz fan|noun"}));

    // A hit answers within the call, with no read.
    game()->LookUp("CAT", collect);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], got[0]);
    EXPECT_EQ(readsOf("dict2/cat"), 1);

    // A failed read is passed on as no meaning and read again the next time.
    game()->LookUp("DOG", collect);
    database_->Answer("dict2/dog", {}, true);
    StepFrames(2);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[2].empty());
    game()->LookUp("DOG", collect);
    EXPECT_EQ(readsOf("dict2/dog"), 2);
    // The second DOG read is still unanswered, so nothing more has been delivered.
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(DictionaryTest, ThePopUpShowsLoadingThenMeaningsAndALateReplyNeverLandsOnARecycledEntry) {
    DictionaryController::Instance()->OnGameDictionary("CAT", {"CAT", "EMU"}, true);
    StepSeconds(0.5);
    DictionaryView* view = DictionaryView::Instance();
    ASSERT_EQ(BaseUIManager::Base()->TopView(), view);
    ASSERT_EQ(view->WordControllers().size(), 2u);
    for (const auto& entry : view->WordControllers())
        EXPECT_EQ(entry->MeanTexts(), std::vector<std::string>{WordController::kLoading});

    database_->Answer("dict2/emu", {});
    StepFrames(2);
    EXPECT_EQ(view->WordControllers()[1]->MeanTexts(), std::vector<std::string>{WordController::kNoMeaning})
        << "a word the database does not hold";

    // The entries are refilled with other words before CAT's replies come: they must not show CAT.
    view->Init("DOG", {"DOG"}, false);
    // CAT was read twice, as it appears both as the selected word and in the list. Both late
    // replies are sent, so neither place may take them.
    database_->Answer("dict2/cat", {"1. <b>feline</b>|noun"});
    database_->Answer("dict2/cat", {"1. <b>feline</b>|noun"});
    // Enough frames for both replies to be delivered; with fewer, the check could pass simply
    // because one was still queued.
    StepFrames(4);
    EXPECT_EQ(view->SelectedWord()->WordText(), "DOG");
    EXPECT_EQ(view->SelectedWord()->MeanTexts(), std::vector<std::string>{WordController::kLoading});
    for (const auto& entry : view->WordControllers()) {
        EXPECT_EQ(entry->WordText(), "DOG");
        EXPECT_EQ(entry->MeanTexts(), std::vector<std::string>{WordController::kLoading});
    }

    // Meanings are plain text: the markup reaches the label as characters.
    database_->Answer("dict2/dog", {"1. <color=red>a dog</color>|noun"});
    database_->Answer("dict2/dog", {"1. <color=red>a dog</color>|noun"});
    StepFrames(4);
    // The numbering is cut and the noun leads as usual, while the colour tags stay in the text.
    EXPECT_EQ(view->SelectedWord()->MeanTexts(),
              std::vector<std::string>{"(Noun). <color=red>a dog</color>"});
    EXPECT_FALSE(view->SelectedWord()->MeanTexts().empty());

    TapOn(view->CloseButton());
    StepSeconds(0.5);
    EXPECT_NE(BaseUIManager::Base()->TopView(), view);
}

// A fixture of its own, because the set-up of DictionaryTest installs a working database and
// requires it to be ready.
class DictionaryNotOpenTest : public GameSceneTest {};

TEST_F(DictionaryNotOpenTest, NothingOpensBeforeTheDatabaseIsOpen) {
    // A database that cannot be opened: the dictionary never gets ready.
    engine::sdk::SdkServices::InstallDatabase([](std::string_view) { return nullptr; });
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    StepSeconds(1);
    BaseOnlineDictionary* fresh = BaseOnlineDictionary::Instance();
    ASSERT_FALSE(fresh->DictionaryReady());
    // A refused lookup reports false to its caller, where an accepted one reports true.
    EXPECT_FALSE(fresh->LookUp("CAT", [](const std::vector<std::string>&) {}));
    EXPECT_TRUE(HasLog("[Dictionary] Not Ready"));
    DictionaryController::Instance()->OnGameDictionary("CAT", {"CAT"}, true);
    StepSeconds(0.5);
    EXPECT_NE(BaseUIManager::Base()->TopView(), DictionaryView::Instance());
}

}  // namespace
