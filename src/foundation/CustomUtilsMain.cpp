/*
 * Collects clear steps and runs them on demand.
 */
#include "foundation/CustomUtilsMain.h"

#include <vector>

namespace {
// Built on first call, so static initialisers in other files can add to it whatever their order.
std::vector<std::function<void()>>& clearers() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void CustomUtilsMain::ClearDatas() {
    for (const auto& clear : clearers()) clear();
}

void CustomUtilsMain::AddDataClearer(std::function<void()> clearer) {
    clearers().push_back(std::move(clearer));
}
