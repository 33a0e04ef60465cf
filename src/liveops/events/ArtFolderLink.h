#pragma once

#include <optional>
#include <string>
#include <vector>

class DownloadTextureTaskManager;

// The link to a folder of downloadable art that title data gives (a weekly event's or a holiday
// offer's): the link with a final "/", the folder's name (its last path segment, the text between the
// last two "/"), which names the local cache folder, and the part of the link before that segment,
// which log lines leave out.
struct ArtFolderLink {
    std::string folder;  // the link, ending in "/"
    std::string name;    // "spring" for ".../art/spring/"
    std::string prefix;  // ".../art/"

    // None when the link has no folder segment or the segment is not a safe cache-folder name
    // (CacheFileName::IsSafeName), so that title data can never steer a cache path.
    static std::optional<ArtFolderLink> Parse(std::string link);

    // Registers each file of `pngs` with the download set (link + file, cached as the persistent data
    // folder + "/" + cacheRoot + "/" + name + "/" + file), then marks the list complete.
    void RegisterDownloads(DownloadTextureTaskManager& manager, const std::string& cacheRoot,
                           const std::vector<std::string>& pngs, bool loadTextureIfCacheExists) const;
};
