#include "services/RemoteConfigUtils.h"

#include "foundation/CustomUtilsMain.h"
#include "platform/engine/Files.h"

namespace {
constexpr const char* kCacheFolder = "CustomUtils/RemoteConfigs";

// The utility library's "clear data" clears the title-data cache.
[[maybe_unused]] const bool kClearedWithTheData =
    (CustomUtilsMain::AddDataClearer(&RemoteConfigUtils::ClearRemoteDatas), true);
}  // namespace

void RemoteConfigUtils::ClearRemoteDatas() {
    const std::string folder = engine::Files::Combine(engine::Files::persistentDataPath(), kCacheFolder);
    // Nothing has been cached yet on a device that never received title data.
    if (!engine::Files::DirectoryExists(folder)) return;
    for (const std::string& file : engine::Files::ListFiles(folder)) engine::Files::DeleteFile(file);
}
