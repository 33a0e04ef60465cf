/*
 * Loads lists of clips from the template, picks the link clip for a selected letter and answers
 * whether sound and music may play. The header's field table names readClips as the reader for
 * "musics" and "_sfxLinks", and PlayLink uses the list it filled.
 */
#include "game/screens/SFXController.h"

#include <algorithm>

#include "foundation/LogUtils.h"
#include "game/core/GameController.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(SFXController);

bool SFXController::readClips(const engine::TemplateProps& props, std::string_view key,
                              std::vector<Clip>& out) {
    std::vector<std::string> paths;
    if (!props.Read(key, paths)) return false;
    // Cleared only after the key was read, so a failed read leaves the list as it was.
    out.clear();
    for (std::string& path : paths) {
        if (path.find('/') == std::string::npos) path = "sounds/" + path;
        if (auto clip = engine::Resources::Load<engine::AudioClip>(path)) {
            out.push_back(std::move(clip));
        } else {
            // A skipped path leaves no gap: the clips after it move up one index.
            props.Error(key, "no AudioClip at \"" + path + "\"");
        }
    }
    return true;
}

void SFXController::PlayLink(int32_t nLetter) {
    if (_sfxLinks.empty()) {
        LogUtils::LogError("[SFX] PlayLink: no link clips.");
        return;
    }
    const int32_t last = static_cast<int32_t>(_sfxLinks.size()) - 1;
    // With 5 clips, letter 1 plays index 0 and letter 7 plays index 4. The empty check above also
    // keeps clamp's upper bound from falling below 0.
    playSound(_sfxLinks[static_cast<size_t>(std::clamp(nLetter - 1, 0, last))]);
}

bool SFXController::isSoundAvailable() const {
    const GameController* controller = GameController::Instance();
    // Sound counts as on until player data can say otherwise.
    return !controller || !controller->HasPlayerData() || controller->PlayerData().sound;
}

bool SFXController::isMusicAvailable() const {
    const GameController* controller = GameController::Instance();
    return !controller || !controller->HasPlayerData() || controller->PlayerData().music;
}
