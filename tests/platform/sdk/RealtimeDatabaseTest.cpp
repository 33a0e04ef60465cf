/*
 * Checks the local realtime database, which serves a folder of JSON files as one tree of nodes. A
 * path leads through folders, into a file and on into its JSON, and the caller does not name the
 * file. Reads answer on a worker thread, so results are handed to the test under a lock or through
 * atomics while it waits. The tests keep three outcomes apart: a node with data, a node without
 * data, which is still a good answer, and an error for a bad path or an unreadable file.
 */
#include "platform/sdk/LocalRealtimeDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/engine/MainThread.h"
#include "platform/sdk/BackgroundWorkers.h"
#include "platform/sdk/SdkTest.h"

using engine::sdk::DatabaseError;
using engine::sdk::DatabaseReadResult;
using engine::sdk::DatabaseRef;
using engine::sdk::LocalRealtimeDatabase;

namespace {

const std::string kFixture = std::string(TILUNA_SOURCE_DIR) + "/tests/platform/fixtures/database";

// Keeps the snapshot's order, so comparing the list also checks the order of the children.
std::vector<std::string> texts(const engine::sdk::DatabaseSnapshot& snapshot) {
    std::vector<std::string> list;
    for (const auto& child : snapshot.children()) list.push_back(child.text());
    return list;
}

}  // namespace

class RealtimeDatabaseTest : public SdkTest {
protected:
    // Reads and waits; the answer is copied out of the worker thread under a lock.
    DatabaseReadResult read(const DatabaseRef& ref) {
        std::mutex mutex;
        std::optional<DatabaseReadResult> answer;
        ref.Read([&](const DatabaseReadResult& result) {
            std::lock_guard lock(mutex);
            answer = result;
        });
        // EXPECT is used because the function returns a value. If no answer comes, the test goes
        // on with a default result.
        EXPECT_TRUE(WaitUntil([&] {
            std::lock_guard lock(mutex);
            return answer.has_value();
        }));
        std::lock_guard lock(mutex);
        return answer.value_or(DatabaseReadResult{});
    }

    // A file location is used as the folder to read from. Every test opens the database anew.
    std::shared_ptr<LocalRealtimeDatabase> database_ = LocalRealtimeDatabase::Open("file://" + kFixture);
};

TEST_F(RealtimeDatabaseTest, ReadsAnswerOnAWorkerThreadNeverInsideTheCall) {
    std::atomic<bool> answered{false};
    // The three flags start with the value that would fail, so a callback that did not set them
    // cannot pass the checks.
    std::atomic<bool> insideCall{true};
    std::atomic<bool> onMain{true};
    std::atomic<bool> onWorker{false};
    database_->Root().Child("dict2").Child("apple").Read([&](const DatabaseReadResult&) {
        onMain = engine::MainThread::IsMainThread();
        onWorker = engine::sdk::BackgroundWorkers::IsWorkerThread();
        // Set last: once the test sees it, the two thread flags before it are written as well.
        answered = true;
    });
    insideCall = answered.load();
    ASSERT_TRUE(WaitUntil([&] { return answered.load(); }));
    EXPECT_FALSE(insideCall);
    EXPECT_FALSE(onMain);
    EXPECT_TRUE(onWorker);
}

TEST_F(RealtimeDatabaseTest, AWordsChildrenAreItsMeaningsInStoredOrder) {
    // A path with a slash reaches the same kind of node as two Child calls, which the second read
    // below uses.
    const auto result = read(database_->Root().Child("dict2/apple"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.snapshot->key(), "apple");
    EXPECT_TRUE(result.snapshot->exists());
    EXPECT_EQ(texts(*result.snapshot),
              (std::vector<std::string>{"1. fruit with red or yellow or green skin|noun",
                                        "2. native Eurasian tree|noun"}));
    // Object members keep the file's order, whatever their names.
    const auto tote = read(database_->Root().Child("dict2").Child("tote"));
    EXPECT_EQ(texts(*tote.snapshot),
              (std::vector<std::string>{"1. carry with difficulty|verb", "2. a capacious bag|noun"}));
}

TEST_F(RealtimeDatabaseTest, TheLongestMatchingPrefixFileHoldsTheChild) {
    const auto abbey = read(database_->Root().Child("dict2/abbey"));
    EXPECT_EQ(texts(*abbey.snapshot), std::vector<std::string>{"1. a monastery ruled by an abbot|noun"});
    EXPECT_EQ(read(database_->Root().Child("dict2/able")).snapshot->childrenCount(), 2u);
    EXPECT_EQ(read(database_->Root().Child("dict2/ant")).snapshot->childrenCount(), 1u);
}

TEST_F(RealtimeDatabaseTest, PathsGoOnInsideTheJsonAndThroughFolders) {
    // Array elements are children named by their index from 0, so 1 is the second meaning of the
    // word.
    EXPECT_EQ(read(database_->Root().Child("dict2/apple/1")).snapshot->text(),
              "2. native Eurasian tree|noun");
    EXPECT_EQ(read(database_->Root().Child("settings/ads/size")).snapshot->text(), "50");
    // value() keeps the JSON type, here a boolean, whereas text() above gives a string.
    EXPECT_EQ(read(database_->Root().Child("settings/ads/sticky")).snapshot->value(), true);
    // A folder reads as the union of its files' members and its subfolders.
    const auto dict = read(database_->Root().Child("dict2"));
    // The children are the six words of the fixture, abbey, able, ant, apple, tote and twal, and
    // not the files that hold them.
    EXPECT_EQ(dict.snapshot->childrenCount(), 6u);
    EXPECT_TRUE(dict.snapshot->child("twal").exists());
}

TEST_F(RealtimeDatabaseTest, AnUnknownWordIsANodeWithoutData) {
    // An unknown word, a longer word that starts with a known one, an index past the two meanings
    // of apple, and a folder that does not exist.
    for (const char* path : {"dict2/zebra", "dict2/apples", "dict2/apple/7", "nothing/here"}) {
        const auto result = read(database_->Root().Child(path));
        // Missing data is not an error, so callers must ask exists() to tell it from a stored
        // node.
        ASSERT_TRUE(result.ok()) << path;
        EXPECT_FALSE(result.snapshot->exists()) << path;
        EXPECT_EQ(result.snapshot->childrenCount(), 0u);
        EXPECT_EQ(result.snapshot->text(), "");
    }
}

TEST_F(RealtimeDatabaseTest, PathsThatWouldLeaveTheTreeAreErrors) {
    // Parent steps at the end and at the start, a "." step, a backslash and an empty step between
    // two slashes. Each is refused as a whole, not tidied into a usable path.
    for (const char* path :
         {"dict2/..", "../database/dict2", "dict2/./apple", "dict2/a\\b", "dict2//apple"}) {
        // The error arrives through the callback like any other answer; nothing is thrown at the
        // caller.
        const auto result = read(DatabaseRef(database_, path));
        ASSERT_FALSE(result.ok()) << path;
        EXPECT_EQ(result.error->code, DatabaseError::Code::InvalidPath) << path;
    }
}

TEST_F(RealtimeDatabaseTest, DataThatDoesNotParseIsAReadError) {
    auto broken = LocalRealtimeDatabase::Open("file://" + std::string(TILUNA_SOURCE_DIR) +
                                              "/tests/platform/fixtures/broken_database");
    const auto result = read(broken->Root().Child("dict2/bad"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->code, DatabaseError::Code::ReadFailed);
    // The message names the file, so that the one at fault among several can be found.
    EXPECT_NE(result.error->message.find("b.json"), std::string::npos);
}

TEST_F(RealtimeDatabaseTest, ManyReadsStartedTogetherAllAnswerOnce) {
    // The last word is not in the fixture: reads without data must answer too.
    const std::vector<std::string> words = {"apple", "ant", "abbey", "able", "twal", "tote", "zebra"};
    std::mutex mutex;
    std::map<std::string, int> answers;
    std::map<std::string, size_t> meanings;
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& word : words) {
            // Each callback has its own copy of the word, while the maps and their mutex are
            // shared by all of them.
            database_->Root().Child("dict2").Child(word).Read([&, word](const DatabaseReadResult& result) {
                std::lock_guard lock(mutex);
                ++answers[word];
                meanings[word] = result.snapshot->childrenCount();
            });
        }
    }
    // Waits for 20 rounds of 7 words, 140 answers in total. A sum alone could hide one answer too
    // many and one too few, so the counts for each word are compared afterwards.
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(mutex);
        int total = 0;
        for (const auto& [word, n] : answers) total += n;
        return total == kRounds * int(words.size());
    }));
    // Taken again for the final look at the maps, which worker threads have written.
    std::lock_guard lock(mutex);
    for (const auto& word : words) EXPECT_EQ(answers[word], kRounds) << word;
    EXPECT_EQ(meanings["able"], 2u);
    EXPECT_EQ(meanings["zebra"], 0u);
}

TEST_F(RealtimeDatabaseTest, AnyRemoteLocationServesTheShippedDictionary) {
    auto shipped = LocalRealtimeDatabase::Open("https://tiluna-words.example/");
    // A remote location is not used as a folder: the database falls back to the dictionary that
    // comes with the program.
    EXPECT_EQ(shipped->folder(), LocalRealtimeDatabase::EmbeddedFolder());
    const auto table = read(shipped->Root().Child("dict2").Child("table"));
    ASSERT_TRUE(table.ok());
    ASSERT_TRUE(table.snapshot->hasChildren());
    // rfind with position 0 looks only at the start of the text, so a result of 0 means that the
    // first meaning begins with "1. ".
    EXPECT_EQ(table.snapshot->children().front().text().rfind("1. ", 0), 0u);
}
