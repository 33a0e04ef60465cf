#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What became of one answer of a title-data lookup (second lookup form). NONE is never delivered.
enum class PlayFabConfigResult : int32_t {
    NONE = 0,
    SUCCESS = 1,
    VERIFY_VALUE_FAILED = 2,
    KEY_NOT_FOUND = 3,
    GET_DATA_FAILED = 4,
    LOGIN_FAILED = 5,
};

// Title data by key, answered first from a file cache and then from the backend (MyPlayFab). Each key
// has one cache file, the persistent data folder + "/CustomUtils/RemoteConfigs/" + key + ".json",
// holding exactly the last accepted backend value. A lookup may answer twice: the cached copy inside
// the call, then the backend's copy (inside the call too when the client already holds the title
// data, else later); a backend copy equal to the cached one is written and delivered again.
//
// A value is accepted when there is no verifyValue or it answers true (a verifyValue that throws
// rejects it). An accepted backend value is written to the cache (atomically) before the caller gets
// it. Only keys that CacheFileName::IsSafeName accepts have a cache file: any other key is refused
// for the cache with a log line and never touches the disk, but is still asked of the backend.
//
// The caller's callbacks are guarded: one that throws is logged. When it throws on the cached copy,
// the cache file is deleted and the backend is asked, also for useCacheOnly, so that a bad cached value
// can never keep a feature from its configuration. A cache file that cannot be read counts as absent;
// one that cannot be written is logged and the value still delivered. Each lookup first removes the
// temporary files that a writer killed before its rename left beside the key's file
// (Files::RemoveStaleTemporaries). Failures reach the first form only
// as error lines. Main thread only.
class RemoteConfigUtils {
public:
    using SuccessWithCache = std::function<void(const std::string& value, bool isCache)>;
    using Success = std::function<void(const std::string& value)>;
    using Verify = std::function<bool(const std::string& value)>;
    using VerifyFailed = std::function<void(const std::string& value)>;
    using ResultWithCache = std::function<void(const std::optional<std::string>& value,
                                               PlayFabConfigResult result, bool isCache)>;
    using Result = std::function<void(const std::optional<std::string>& value, PlayFabConfigResult result)>;

    // The lookup every feature uses (with useCache true and useCacheOnly false): accepted values to
    // successCallbackWithCache, rejected ones to verifyValueFailedCallback. With useCacheOnly an
    // accepted cached copy ends the lookup.
    static void GetRemoteConfigPlayFab(const std::string& key, bool useCache, bool useCacheOnly,
                                       SuccessWithCache successCallbackWithCache, Verify verifyValue = {},
                                       VerifyFailed verifyValueFailedCallback = {});
    // The same with every outcome and its result code; the value is none for KEY_NOT_FOUND,
    // GET_DATA_FAILED and LOGIN_FAILED.
    static void GetRemoteConfigPlayFab2(const std::string& key, bool useCache, bool useCacheOnly,
                                        ResultWithCache callbackWithCache, Verify verifyValue = {});
    // Backend only: the cache is not read, but an accepted value still rewrites it.
    static void GetRemoteConfigPlayFab(const std::string& key, Success successCallback,
                                       Verify verifyValue = {}, VerifyFailed verifyValueFailedCallback = {});
    static void GetRemoteConfigPlayFab2(const std::string& key, Result callback, Verify verifyValue = {});

    // The cache file of `key`; none (and a warning line) when the key cannot name a file.
    static std::optional<std::string> CachePath(std::string_view key);

    // Deletes every file directly in the cache folder; folders inside it are left alone. With no cache
    // folder yet there is nothing to clear. File-system failures throw engine::IOError.
    static void ClearRemoteDatas();

    // The info line "[RemoteConfigUtils] " + text.
    static void log(std::string_view text);
};
