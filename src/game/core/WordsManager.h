#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/SingletonMono.h"
#include "game/core/Words.h"
#include "platform/engine/ComponentFields.h"

// The valid-word list, parsed off the main thread. Init reads the asset's text on the calling thread and
// parses it on a thread of its own, which publishes the result once (an atomic release store); every
// reader takes it with an acquire load, from any thread. Until it is there the list is none: the
// bonus-word check answers "not in the list" and the word search gives none, and a background task
// that needs the list waits for it (WaitForWords). A text that does not parse publishes an empty list
// and logs the error, so waiters are never left hanging.
//
// Template settings: "wordsAsset" (resource path of the word-list text asset).
class WordsManager : public SingletonMono<WordsManager> {
    ENGINE_TYPE_NAME(WordsManager)

public:
    WordsManager();
    ~WordsManager() override;

    // Starts the background parse (once; later calls do nothing while a list is there or coming).
    void Init();
    // Parses on the calling thread and publishes at once.
    void ForceInit();

    // The published list; null until the parse has ended. Thread-safe.
    std::shared_ptr<const Words> GetWords() const;
    // Blocks the calling thread (never the main thread's frame) until the list is published or the
    // time has passed; null on time-out. Thread-safe.
    std::shared_ptr<const Words> WaitForWords(std::chrono::milliseconds timeout) const;

    // Whether the lower-case form of the word is in the list; false while the list is not there.
    bool ContainsInWordsList(std::string_view word) const;
    // WordFinder::word_finder over the list; none while the list is not there.
    std::optional<std::vector<std::string>> FindWordsFromLetters(std::string_view letters, int32_t minLength,
                                                                 int32_t maxLength) const;

    // The parse itself: the record with its index; an unparsable text gives an empty list (logged).
    static Words ParseWords(std::string_view text);

    // The resource path of the word-list asset.
    void SetWordsAsset(std::string path) { _wordsAsset = std::move(path); }

protected:
    void OnDestroy() override;

private:
    struct Shared;
    std::string readAssetText() const;
    void joinWorker();

    std::string _wordsAsset = "levels/words";
    const std::shared_ptr<Shared> _shared;  // made with the component, never replaced
    std::thread _worker;

    ENGINE_COMPONENT_FIELDS(WordsManager, engine::Component) { ENGINE_FIELD(_wordsAsset, "wordsAsset"); }
};
