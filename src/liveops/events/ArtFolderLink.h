#pragma once

#include <optional>
#include <string>
#include <vector>

class DownloadTextureTaskManager;

// The link to a folder of downloadable art that title data gives (a weekly event's or a holiday
// offer's): the link with a final "/", the folder's name (its last path segment, the text between the
// last two "/"), the part of the link before that segment, which log lines leave out, and the name of
// the local cache folder, which is keyed by the whole link so that two links ending in the same name
// never share a cache.
//
// Links from title data reach the disk, so they are checked before anything is fetched:
// - a remote link (https, or http on a loopback host) must end in a plain folder name
//   (CacheFileName::IsSafeName);
// - a file link ("file:///...", also "file://localhost/...") is taken only when the folder, with its
//   escapes decoded and its links, "." and ".." resolved, lies inside the game's resources folder
//   (engine::Resources::ResolveInside); the link is then rewritten to that resolved folder, so what is
//   read is what was checked;
// - a link beginning with "{resources}/" names a folder of the game's own resources, wherever they are
//   installed: the shipped title data points at the art the game ships this way, and its cached copy
//   stays right when the game moves. It is checked and rewritten as a file link.
// Anything else (another scheme, a file link leading out, a query or fragment on a file link) is
// refused, with the reason.
struct ArtFolderLink {
    static constexpr const char* kResourcesPrefix = "{resources}/";
    static constexpr size_t kCacheNameLength = 40;  // at most this much of the name goes into the key

    std::string folder;     // the link that is fetched, ending in "/"
    std::string name;       // "spring" for ".../art/spring/"
    std::string prefix;     // ".../art/"
    std::string cacheName;  // "spring-" + the first 16 hex digits of the SHA-256 of `folder`

    // None when the link is refused; `refusal` (when given) then says why, for the caller's one log
    // line.
    static std::optional<ArtFolderLink> Parse(std::string link, std::string* refusal = nullptr);

    // Registers each file of `pngs` with the download set (link + file, cached as the persistent data
    // folder + "/" + cacheRoot + "/" + cacheName + "/" + file), then marks the list complete.
    void RegisterDownloads(DownloadTextureTaskManager& manager, const std::string& cacheRoot,
                           const std::vector<std::string>& pngs, bool loadTextureIfCacheExists) const;
};
