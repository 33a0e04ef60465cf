#include "liveops/events/ArtFolderLink.h"

#include "platform/engine/Files.h"
#include "services/CacheFileName.h"
#include "services/DownloadTextureTaskManager.h"

std::optional<ArtFolderLink> ArtFolderLink::Parse(std::string link) {
    if (link.empty() || link.back() != '/') link += '/';
    const size_t last = link.size() - 1;
    const size_t before = last == 0 ? std::string::npos : link.rfind('/', last - 1);
    if (before == std::string::npos) return std::nullopt;
    std::string name = link.substr(before + 1, last - before - 1);
    if (!CacheFileName::IsSafeName(name)) return std::nullopt;
    std::string prefix = link.substr(0, before + 1);
    return ArtFolderLink{std::move(link), std::move(name), std::move(prefix)};
}

void ArtFolderLink::RegisterDownloads(DownloadTextureTaskManager& manager, const std::string& cacheRoot,
                                      const std::vector<std::string>& pngs,
                                      bool loadTextureIfCacheExists) const {
    manager.ReIniting();
    const std::string cacheFolder = engine::Files::persistentDataPath() + "/" + cacheRoot + "/" + name + "/";
    for (const std::string& png : pngs)
        manager.CheckLoadTextureTask(prefix, png, folder + png, cacheFolder + png, loadTextureIfCacheExists);
    manager.TextureTasksInited();
}
