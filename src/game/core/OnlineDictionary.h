#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SingletonMono.h"
#include "platform/engine/ComponentFields.h"
#include "platform/sdk/RealtimeDatabase.h"

// The word meanings of the realtime database: under the node dict() one child per word (lower case),
// whose children are the word's meanings. The database opens once, as soon as the game-operations kit
// reports its SDK ready; reads answer on the database's worker threads and their results reach the
// game through a guarded queue that the frame update drains one action per frame, so every callback
// runs on the main thread.
//
// A lookup of n words delivers once all n replies are in, whichever comes last; a failed read (logged)
// and a word that is not made of the letters a to z alone (never read) count as words without
// meanings. Log lines start with "[Dictionary] ".
class BaseOnlineDictionary : public SingletonMonoBase<BaseOnlineDictionary> {
    ENGINE_TYPE_NAME(BaseOnlineDictionary)

public:
    using Meanings = std::vector<std::string>;
    using MeaningsByWord = std::map<std::string, Meanings>;

    // Looks one word up; `action` gets its meanings (empty when none). False, with "Not Ready", before
    // the database is open; the action is then never called.
    bool LookUp(const std::string& word, std::function<void(const Meanings&)> action);
    // Looks the words up at once; `callback` gets every word (in the caller's case) that has meanings.
    bool LookUp(const std::vector<std::string>& words, std::function<void(const MeaningsByWord&)> callback);
    bool DictionaryReady() const { return _ready; }

    // Whether the word may be read: made of the letters a to z (either case) only, not empty.
    static bool IsReadableWord(std::string_view word);
    // Opens the database now (the per-frame step does it once the kit is ready).
    void TryInit();
    // Result actions waiting for the main thread.
    size_t PendingCallbacks() const;

protected:
    void Update() override;

    virtual std::string dict() const = 0;
    virtual std::string databaseDevUrl() const = 0;
    virtual std::string databaseProdUrl() const = 0;

private:
    void post(std::function<void()> action);
    static void log(const std::string& text);

    std::optional<engine::sdk::DatabaseRef> _database;
    bool _ready = false;
    bool _init = false;

    // Shared with the database's worker threads, which append; the main thread takes.
    struct Queue {
        std::mutex mutex;
        std::deque<std::function<void()>> actions;
    };
    std::shared_ptr<Queue> _callbacks = std::make_shared<Queue>();
};

// The game's dictionary: the node "dict2"; the two database locations are deployment settings.
//
// Template settings: "databaseDevUrl", "databaseProdUrl".
class OnlineDictionary : public BaseOnlineDictionary {
    ENGINE_TYPE_NAME(OnlineDictionary)

protected:
    std::string dict() const override { return "dict2"; }
    std::string databaseDevUrl() const override { return _databaseDevUrl; }
    std::string databaseProdUrl() const override { return _databaseProdUrl; }

private:
    std::string _databaseDevUrl = "https://tiluna-dictionary-dev.example.invalid";
    std::string _databaseProdUrl = "https://tiluna-dictionary.example.invalid";

    ENGINE_COMPONENT_FIELDS(OnlineDictionary, BaseOnlineDictionary) {
        ENGINE_FIELD(_databaseDevUrl, "databaseDevUrl");
        ENGINE_FIELD(_databaseProdUrl, "databaseProdUrl");
    }
};
