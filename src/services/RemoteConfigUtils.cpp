/*
 * Looks up title data through one private path: the four public forms only wrap their callbacks
 * into a common outcome and call lookup. That function tries the cache file first, then hands over
 * to askBackend, whose answers may come after the call has returned. Values pass through accepted
 * before they count as a success, and the caller's code runs inside deliver, which turns an
 * exception into a false result. The cache file is the only state kept between lookups.
 */
#include "services/RemoteConfigUtils.h"

#include <exception>
#include <utility>

#include "foundation/CustomUtilsMain.h"
#include "foundation/FileUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/SaveLoadUtils.h"
#include "platform/engine/Files.h"
#include "services/CacheFileName.h"
#include "services/GuardedCall.h"
#include "services/MyPlayFab.h"

namespace {

// CachePath and ClearRemoteDatas both build on this folder; if they used different ones, clearing
// would miss the cached files.
constexpr const char* kCacheFolder = "CustomUtils/RemoteConfigs";

// The utility library's "clear data" clears the title-data cache.
[[maybe_unused]] const bool kClearedWithTheData =
    (CustomUtilsMain::AddDataClearer(&RemoteConfigUtils::ClearRemoteDatas), true);

std::string shown(std::string_view key) {
    return CacheFileName::Printable(key);
}

void logError(const std::string& text) {
    LogUtils::LogError("[RemoteConfigUtils] " + text);
}

// Whether the value may be used; a check that throws rejects it.
bool accepted(const RemoteConfigUtils::Verify& verifyValue, const std::string& value,
              const std::string& key) {
    if (!verifyValue) return true;
    // Set only when verifyValue returns, so a check that throws leaves it false and the value is
    // rejected.
    bool ok = false;
    GuardedCall::Run("[RemoteConfigUtils] verifyValue of \"" + shown(key) + "\"",
                     [&] { ok = verifyValue(value); });
    return ok;
}

// Hands one answer to the caller; false when the caller threw.
bool deliver(const RemoteConfigUtils::ResultWithCache& outcome, const std::string& key,
             const std::optional<std::string>& value, PlayFabConfigResult result, bool isCache) {
    // Only the cached path in lookup acts on this result; askBackend ignores it, having nothing
    // further to fall back on.
    return GuardedCall::Run("[RemoteConfigUtils] applying \"" + shown(key) + "\"",
                            [&] { outcome(value, result, isCache); });
}

std::optional<std::string> readCache(const std::string& path, const std::string& key) {
    try {
        return FileUtils::Read(path);
    } catch (const std::exception& error) {
        logError("can't read the cache of \"" + shown(key) + "\": " + error.what());
        // None makes lookup go on to the backend, just as if there were no file.
        return std::nullopt;
    }
}

void writeCache(const std::string& path, const std::string& value, const std::string& key) {
    try {
        FileUtils::Write(path, value);
    } catch (const std::exception& error) {
        logError("can't write the cache of \"" + shown(key) + "\": " + error.what());
    }
}

// A failed deletion is only logged. The file then stays and may be offered again by a later
// lookup, unless an accepted backend value replaces it first.
void deleteCache(const std::string& path, const std::string& key) {
    try {
        FileUtils::Delete(path);
    } catch (const std::exception& error) {
        logError("can't delete the cache of \"" + shown(key) + "\": " + error.what());
    }
}

void askBackend(const std::string& key, const std::optional<std::string>& cachePath,
                const RemoteConfigUtils::Verify& verifyValue,
                const RemoteConfigUtils::ResultWithCache& outcome) {
    // The lambdas hold copies of the key, path and callbacks, because the parameters are
    // references that may be gone when the client answers later. One of the four callbacks stands
    // for each way the request can end: a value, a missing key, a failed request or a failed
    // login.
    MyPlayFab::Instance().GetTitleData(
        key,
        [key, cachePath, verifyValue, outcome](const std::string& value) {
            if (!accepted(verifyValue, value, key)) {
                deliver(outcome, key, value, PlayFabConfigResult::VERIFY_VALUE_FAILED, false);
                // Returning before the write keeps the last accepted value in the cache file when
                // the backend sends a rejected one.
                return;
            }
            // Written before delivery, so a callback that throws on the backend copy does not undo
            // it. The next lookup that reads the cache offers the value again, and a second throw
            // deletes the file there.
            if (cachePath) writeCache(*cachePath, value, key);
            deliver(outcome, key, value, PlayFabConfigResult::SUCCESS, false);
        },
        [key, outcome] {
            logError("playFabKeyNotFound: " + shown(key));
            deliver(outcome, key, std::nullopt, PlayFabConfigResult::KEY_NOT_FOUND, false);
        },
        [key, outcome] {
            logError("playFabGetDataFail");
            deliver(outcome, key, std::nullopt, PlayFabConfigResult::GET_DATA_FAILED, false);
        },
        [key, outcome] {
            logError("playFabLoginFail");
            deliver(outcome, key, std::nullopt, PlayFabConfigResult::LOGIN_FAILED, false);
        });
}

void lookup(const std::string& key, bool useCache, bool useCacheOnly,
            const RemoteConfigUtils::Verify& verifyValue, const RemoteConfigUtils::ResultWithCache& outcome) {
    // None switches off each cache step below and, passed on to askBackend, the write as well.
    const std::optional<std::string> cachePath = RemoteConfigUtils::CachePath(key);
    // What a writer killed before its rename left beside the file.
    if (cachePath) engine::Files::RemoveStaleTemporaries(*cachePath);
    // Becomes true only when a cached value was both accepted and applied without an exception; an
    // absent, unreadable, rejected or failing copy leaves it false.
    bool cacheUsed = false;
    if (useCache && cachePath && FileUtils::Exists(*cachePath)) {
        if (const std::optional<std::string> cached = readCache(*cachePath, key)) {
            if (!accepted(verifyValue, *cached, key)) {
                // The rejected copy is reported but its file is kept; the backend is still asked,
                // and its next accepted value overwrites the file.
                deliver(outcome, key, cached, PlayFabConfigResult::VERIFY_VALUE_FAILED, true);
            } else {
                RemoteConfigUtils::log("Invoking cached data with key \"" + shown(key) + "\"...");
                cacheUsed = deliver(outcome, key, cached, PlayFabConfigResult::SUCCESS, true);
                if (!cacheUsed) {
                    logError("the cached value of \"" + shown(key) +
                             "\" could not be applied; it is deleted");
                    deleteCache(*cachePath, key);
                }
            }
        }
    }
    // Both flags are needed to stop here. With useCacheOnly true but useCache false the cache was
    // never tried, so cacheUsed is false and the backend is asked.
    if (cacheUsed && useCacheOnly) return;
    askBackend(key, cachePath, verifyValue, outcome);
}

// The first form's outcome: accepted values and rejected ones to their callbacks, the rest dropped.
RemoteConfigUtils::ResultWithCache valuesOnly(RemoteConfigUtils::SuccessWithCache success,
                                              RemoteConfigUtils::VerifyFailed verifyFailed) {
    return [success = std::move(success), verifyFailed = std::move(verifyFailed)](
               const std::optional<std::string>& value, PlayFabConfigResult result, bool isCache) {
        if (result == PlayFabConfigResult::SUCCESS) {
            // Reading the optional without a test relies on lookup and askBackend passing a value
            // with SUCCESS and VERIFY_VALUE_FAILED. A new result code that comes without a value
            // must stay out of these two branches.
            if (success) success(*value, isCache);
        } else if (result == PlayFabConfigResult::VERIFY_VALUE_FAILED) {
            if (verifyFailed) verifyFailed(*value);
        }
    };
}

}  // namespace

void RemoteConfigUtils::GetRemoteConfigPlayFab(const std::string& key, bool useCache, bool useCacheOnly,
                                               SuccessWithCache successCallbackWithCache, Verify verifyValue,
                                               VerifyFailed verifyValueFailedCallback) {
    lookup(key, useCache, useCacheOnly, verifyValue,
           valuesOnly(std::move(successCallbackWithCache), std::move(verifyValueFailedCallback)));
}

void RemoteConfigUtils::GetRemoteConfigPlayFab2(const std::string& key, bool useCache, bool useCacheOnly,
                                                ResultWithCache callbackWithCache, Verify verifyValue) {
    // The wrapper tests for an empty callback because calling an empty std::function throws.
    // Inside deliver that would look like a failed application, and lookup would delete a good
    // cache file.
    lookup(key, useCache, useCacheOnly, verifyValue,
           [callback = std::move(callbackWithCache)](const std::optional<std::string>& value,
                                                     PlayFabConfigResult result, bool isCache) {
               if (callback) callback(value, result, isCache);
           });
}

void RemoteConfigUtils::GetRemoteConfigPlayFab(const std::string& key, Success successCallback,
                                               Verify verifyValue, VerifyFailed verifyValueFailedCallback) {
    // With useCache false only backend answers arrive, so the isCache argument would be false each
    // time and is dropped.
    lookup(key, false, false, verifyValue,
           valuesOnly(
               [success = std::move(successCallback)](const std::string& value, bool) {
                   if (success) success(value);
               },
               std::move(verifyValueFailedCallback)));
}

void RemoteConfigUtils::GetRemoteConfigPlayFab2(const std::string& key, Result callback, Verify verifyValue) {
    lookup(key, false, false, verifyValue,
           [callback = std::move(callback)](const std::optional<std::string>& value,
                                            PlayFabConfigResult result, bool) {
               if (callback) callback(value, result);
           });
}

std::optional<std::string> RemoteConfigUtils::CachePath(std::string_view key) {
    // Checked before the key becomes part of a path: a key such as "../x" contains '.' and '/' and
    // is refused, so it cannot lead out of the cache folder.
    if (!CacheFileName::IsSafeName(key)) {
        LogUtils::LogWarning("[RemoteConfigUtils] Key \"" + shown(key) +
                             "\" can't name a cache file (letters, digits, '_' and '-' only): not cached");
        return std::nullopt;
    }
    return SaveLoadUtils::GeneratePersistentJsonPath(std::string(kCacheFolder) + "/" + std::string(key) +
                                                     ".json");
}

void RemoteConfigUtils::ClearRemoteDatas() {
    const std::string folder = engine::Files::Combine(engine::Files::persistentDataPath(), kCacheFolder);
    // Nothing has been cached yet on a device that never received title data.
    if (!engine::Files::DirectoryExists(folder)) return;
    // An exception from one deletion ends the loop, leaving the files after it in place.
    for (const std::string& file : engine::Files::ListFiles(folder)) engine::Files::DeleteFile(file);
}

void RemoteConfigUtils::log(std::string_view text) {
    LogUtils::Log("[RemoteConfigUtils] " + std::string(text));
}
