/*
 * Builds file paths inside the app's persistent data folder.
 */
#include "foundation/SaveLoadUtils.h"

#include "platform/engine/Files.h"

std::string SaveLoadUtils::GeneratePersistentJsonPath(std::string_view fileName) {
    return engine::Files::Combine(engine::Files::persistentDataPath(), fileName);
}
