#pragma once

// Title data by key, cached as one file per key under the persistent data folder's
// "CustomUtils/RemoteConfigs/".
class RemoteConfigUtils {
public:
    // Deletes every file directly in the cache folder; folders inside it are left alone. With no cache
    // folder yet there is nothing to clear. File-system failures throw engine::IOError.
    static void ClearRemoteDatas();
};
