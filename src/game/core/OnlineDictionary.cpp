/*
 * Turns word lookups into database reads and brings the answers back to the main thread. Update
 * opens the database once the kit reports ready, then runs at most one queued action per frame.
 * The list form of LookUp starts one read per readable word; replies gather in a shared Lookup
 * record under its own mutex, and the last one queues a single action. The one-word form goes
 * through the list form. _init and _ready have no lock, so TryInit and LookUp belong on the main
 * thread.
 */
#include "game/core/OnlineDictionary.h"

#include <atomic>

#include "foundation/ColorUtils.h"
#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/sdk/SdkServices.h"
#include "services/ZephraApp.h"

ENGINE_REGISTER_COMPONENT(OnlineDictionary);

void BaseOnlineDictionary::log(const std::string& text) {
    LogUtils::Log("[Dictionary] " + text, ColorUtils::light_carrot());
}

// Works byte by byte on ASCII letters, so a digit, space, hyphen or accented letter rules out the
// whole word.
bool BaseOnlineDictionary::IsReadableWord(std::string_view word) {
    if (word.empty()) return false;
    for (const char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

void BaseOnlineDictionary::Update() {
    if (!_init) {
        const ZephraApp* kit = ZephraApp::Instance();
        if (kit && kit->IsFirebaseReady()) TryInit();
    }
    // The action is moved out under the lock but run after it is released. A callback may start
    // another LookUp, which can queue a result at once and would block on this non-recursive mutex
    // if it were still held.
    std::function<void()> action;
    {
        std::lock_guard lock(_callbacks->mutex);
        if (!_callbacks->actions.empty()) {
            action = std::move(_callbacks->actions.front());
            _callbacks->actions.pop_front();
        }
    }
    if (action) action();
}

size_t BaseOnlineDictionary::PendingCallbacks() const {
    std::lock_guard lock(_callbacks->mutex);
    return _callbacks->actions.size();
}

void BaseOnlineDictionary::TryInit() {
    if (_init) return;
    // Set before the open is attempted, so a failed open leaves _ready false and Update does not
    // try again on every frame.
    _init = true;
    log("Try Init");
    const std::shared_ptr<engine::sdk::IRealtimeDatabase> database =
        engine::sdk::SdkServices::OpenDatabase(databaseProdUrl());
    if (!database) {
        LogUtils::LogError("[Dictionary] The database could not be opened.");
        return;
    }
    _database = database->Root().Child(dict());
    _ready = true;
    log("Dictionary Ready");
    log("Try Look up some words");
    for (const char* word : {"twal", "TWAL", "tWal"}) {
        const std::string label = word;
        LookUp(label, [label](const Meanings& means) { ListUtils::PrintLine(means, label); });
    }
}

void BaseOnlineDictionary::post(std::function<void()> action) {
    std::lock_guard lock(_callbacks->mutex);
    _callbacks->actions.push_back(std::move(action));
}

bool BaseOnlineDictionary::LookUp(const std::string& word, std::function<void(const Meanings&)> action) {
    // The list form leaves words without meanings out of its map, so a missing key becomes an
    // empty list here.
    return LookUp(std::vector<std::string>{word},
                  [word, action = std::move(action)](const MeaningsByWord& found) {
                      const auto it = found.find(word);
                      if (action) action(it == found.end() ? Meanings{} : it->second);
                  });
}

bool BaseOnlineDictionary::LookUp(const std::vector<std::string>& words,
                                  std::function<void(const MeaningsByWord&)> callback) {
    if (!_ready || !_database) {
        log("Not Ready");
        return false;
    }
    // One lookup's state, shared by its replies on the worker threads.
    struct Lookup {
        std::mutex mutex;
        size_t replies = 0;
        size_t expected = 0;
        MeaningsByWord found;
        std::vector<std::string> failures;  // logged on the main thread
    };
    const auto lookup = std::make_shared<Lookup>();
    lookup->expected = words.size();
    // A weak handle lets a late reply outlive the component: once the queue is gone, deliver drops
    // the result instead of touching freed memory.
    const std::weak_ptr<Queue> queue = _callbacks;
    const auto deliver = [queue, callback = std::move(callback)](MeaningsByWord found,
                                                                 std::vector<std::string> failures) {
        const std::shared_ptr<Queue> q = queue.lock();
        if (!q) return;
        std::lock_guard lock(q->mutex);
        q->actions.push_back([callback, found = std::move(found), failures = std::move(failures)] {
            for (const std::string& failure : failures) LogUtils::LogError("[Dictionary] " + failure);
            if (callback) callback(found);
        });
    };
    // A reply (or a word never read) counts once; the reply that completes the count delivers.
    const auto reply = [lookup, deliver](const std::string& word, std::optional<Meanings> meanings,
                                         std::optional<std::string> failure) {
        MeaningsByWord done;
        std::vector<std::string> failures;
        {
            std::lock_guard lock(lookup->mutex);
            if (meanings && !meanings->empty()) lookup->found[word] = std::move(*meanings);
            if (failure) lookup->failures.push_back(std::move(*failure));
            // With three words the first two replies return here and the third delivers. Repeated
            // words count separately, since expected is the size of the list.
            if (++lookup->replies != lookup->expected) return;
            done = std::move(lookup->found);
            failures = std::move(lookup->failures);
        }
        deliver(std::move(done), std::move(failures));
    };
    // With no words no reply would ever come to complete the count, so the empty result is queued
    // directly.
    if (words.empty()) {
        deliver({}, {});
        return true;
    }
    for (const std::string& word : words) {
        if (!IsReadableWord(word)) {
            reply(word, std::nullopt, std::nullopt);
            continue;
        }
        // The node is looked up in lower case while the reply keeps the caller's spelling: "tWal"
        // reads the child "twal" and is stored under "tWal".
        _database->Child(StringUtils::ToLower(word))
            .Read([word, reply](const engine::sdk::DatabaseReadResult& result) {
                if (!result.ok()) {
                    reply(word, std::nullopt,
                          "Reading \"" + word + "\" failed: " +
                              (result.error ? result.error->message : std::string("no answer")));
                    return;
                }
                Meanings means;
                for (const engine::sdk::DatabaseSnapshot& child : result.snapshot->children())
                    means.push_back(child.text());
                reply(word, std::move(means), std::nullopt);
            });
    }
    return true;
}
