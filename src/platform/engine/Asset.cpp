/*
 * Names an asset after its path's last part: "SubViews/MoneyInfoView" becomes "MoneyInfoView".
 */
#include "platform/engine/Asset.h"

namespace engine {

Asset::Asset(std::string path) : Object(path.substr(path.find_last_of('/') + 1)), path_(std::move(path)) {}

}  // namespace engine
