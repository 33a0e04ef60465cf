/*
 * Loads the valid-word list and answers lookups against it from memory. Init reads the asset on
 * the calling thread and parses it on a worker, while ForceInit does both before returning. Either
 * way the finished, indexed list is published as an immutable shared pointer, and readers take
 * their own reference to it. Until that happens lookups report that nothing is loaded, and
 * WaitForWords can block for it.
 */
#include "game/core/WordsManager.h"

#include <condition_variable>
#include <exception>
#include <mutex>

#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"
#include "game/core/WordFinder.h"
#include "platform/engine/Asset.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/json/Json.h"

ENGINE_REGISTER_COMPONENT(WordsManager);

// What the worker and the readers share; it outlives the component while a worker runs.
struct WordsManager::Shared {
    std::atomic<std::shared_ptr<const Words>> words;
    std::atomic<bool> started{false};
    mutable std::mutex mutex;  // only for the waiters' condition
    mutable std::condition_variable published;

    void Publish(Words&& parsed) {
        // The store comes before the lock: a waiter holds the mutex from its check until it
        // sleeps, so it either sees the new list or is already asleep when the notification comes.
        words.store(std::make_shared<const Words>(std::move(parsed)), std::memory_order_release);
        std::lock_guard lock(mutex);
        published.notify_all();
    }
};

WordsManager::WordsManager() : _shared(std::make_shared<Shared>()) {}

WordsManager::~WordsManager() {
    joinWorker();
}

void WordsManager::OnDestroy() {
    joinWorker();
}

// A std::thread destroyed while joinable ends the program, so both teardown paths come through
// here. After a join the thread is no longer joinable, which makes a second call do nothing.
void WordsManager::joinWorker() {
    if (_worker.joinable()) _worker.join();
}

std::string WordsManager::readAssetText() const {
    const auto asset = engine::Resources::Load<engine::TextAsset>(_wordsAsset);
    if (!asset) {
        LogUtils::LogError("[WordsManager] The word list \"" + _wordsAsset + "\" does not exist.");
        return {};
    }
    return asset->text();
}

void WordsManager::Init() {
    // The exchange lets only the first call start a worker; assigning over a running thread would
    // end the program.
    if (_shared->started.exchange(true)) return;
    // The capture reads the asset before the thread starts, and the worker holds its own reference
    // to the shared state instead of using the component.
    _worker = std::thread([shared = _shared, text = readAssetText()] { shared->Publish(ParseWords(text)); });
}

void WordsManager::ForceInit() {
    // Joining first keeps an earlier worker from publishing its list over this one later. Setting
    // started then turns later Init calls into no-ops.
    joinWorker();
    _shared->started = true;
    _shared->Publish(ParseWords(readAssetText()));
}

namespace {

// The shipped list's own shape, {"words":["a","b",...]} with plain lower-case ASCII words, read without
// building a JSON tree; false, with `out` unspecified, for any text outside that shape, which then goes
// through the JSON reader (same result, more time).
bool readPlainWordList(std::string_view text, std::vector<std::string>& out) {
    size_t i = 0;
    const auto skip = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t'))
            ++i;
    };
    const auto expect = [&](std::string_view token) {
        skip();
        // At the end of the text substr gives an empty view, so a missing token fails the
        // comparison without reading past the end.
        if (text.substr(i, token.size()) != token) return false;
        i += token.size();
        return true;
    };
    if (!expect("{") || !expect("\"words\"") || !expect(":") || !expect("[")) return false;
    out.clear();
    out.reserve(text.size() / 11);
    skip();
    // The empty list is handled apart because the loop below requires a word on each turn; that
    // also rejects a trailing comma, as in ["a",].
    if (i < text.size() && text[i] == ']') {
        ++i;
    } else {
        for (;;) {
            if (!expect("\"")) return false;
            const size_t start = i;
            while (i < text.size() && text[i] != '"') {
                const auto c = static_cast<unsigned char>(text[i]);
                // A backslash starts an escape that would need decoding, so such text is left to
                // the JSON reader, as are control and non-ASCII bytes.
                if (c < 0x20 || c >= 0x80 || c == '\\') return false;
                ++i;
            }
            if (i == text.size()) return false;
            out.emplace_back(text.substr(start, i - start));
            ++i;
            skip();
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            if (i < text.size() && text[i] == ']') {
                ++i;
                break;
            }
            return false;
        }
    }
    // Another key after the array fails here, and text after the closing brace fails the final
    // check.
    if (!expect("}")) return false;
    skip();
    return i == text.size();
}

}  // namespace

Words WordsManager::ParseWords(std::string_view text) {
    Words parsed;
    try {
        if (!readPlainWordList(text, parsed.words)) parsed = engine::json::FromText<Words>(text);
    } catch (const std::exception& error) {
        // Logging is thread-safe; the empty list makes every word "not in the list".
        LogUtils::LogError(std::string("[WordsManager] The word list does not parse: ") + error.what());
        // Replacing the whole object also discards words the quick reader had collected before it
        // gave up.
        parsed = Words();
    }
    // Indexing waits until the list is final, since the index views its strings. Moving the result
    // afterwards keeps those views valid, because a moved vector hands over its elements in place.
    parsed.BuildIndex();
    return parsed;
}

std::shared_ptr<const Words> WordsManager::GetWords() const {
    // The acquire pairs with the release in Publish, so a reader that gets the pointer also sees
    // the complete index.
    return _shared->words.load(std::memory_order_acquire);
}

std::shared_ptr<const Words> WordsManager::WaitForWords(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_shared->mutex);
    // The condition is tested before sleeping, so a list already published returns at once. After
    // a timeout the result is null if there is still no list.
    _shared->published.wait_for(lock, timeout,
                                [&] { return _shared->words.load(std::memory_order_acquire) != nullptr; });
    return _shared->words.load(std::memory_order_acquire);
}

bool WordsManager::ContainsInWordsList(std::string_view word) const {
    const auto words = GetWords();
    // False therefore means either an unknown word or a list not yet loaded.
    if (!words) return false;
    char buffer[64];
    // The index matches exact case, so the word is lowered first; up to 64 bytes this is done on
    // the stack, without building a string.
    if (word.size() > sizeof buffer) return words->Contains(StringUtils::ToLower(word));
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        buffer[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return words->Contains(std::string_view(buffer, word.size()));
}

std::optional<std::vector<std::string>> WordsManager::FindWordsFromLetters(std::string_view letters,
                                                                           int32_t minLength,
                                                                           int32_t maxLength) const {
    const auto words = GetWords();
    // No value means the list is not loaded, whereas an empty vector means the letters spell
    // nothing in it. The local reference keeps the list alive during the search even if ForceInit
    // publishes another.
    if (!words) return std::nullopt;
    return WordFinder::word_finder(letters, words->words, minLength, maxLength);
}
