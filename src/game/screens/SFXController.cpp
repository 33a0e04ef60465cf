#include "game/screens/SFXController.h"

#include <algorithm>

#include "game/core/GameController.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/TemplateReading.h"

ENGINE_REGISTER_COMPONENT(SFXController);

namespace {

// A list of clip paths; an entry that names no clip is a template error and is left out.
std::vector<std::shared_ptr<engine::AudioClip>> readClips(const engine::TemplateProps& props,
                                                          const char* key) {
    std::vector<std::string> paths;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    if (!props.Read(key, paths)) return clips;
    for (std::string& path : paths) {
        if (path.find('/') == std::string::npos) path = "sounds/" + path;
        if (auto clip = engine::Resources::Load<engine::AudioClip>(path)) {
            clips.push_back(std::move(clip));
        } else {
            props.Error(key, "no AudioClip at \"" + path + "\"");
        }
    }
    return clips;
}

}  // namespace

void SFXController::Configure(const engine::TemplateProps& props) {
    _musics = readClips(props, "musics");
    _sfxLinks = readClips(props, "_sfxLinks");
    const std::pair<const char*, Clip*> clips[] = {
        {"_sfxButtonClick", &_sfxButtonClick},
        {"_sfxLevelComplete", &_sfxLevelComplete},
        {"_sfxSlotReward", &_sfxSlotReward},
        {"_sfxCoinAddUp", &_sfxCoinAddUp},
        {"_sfxGiftBoxOpen", &_sfxGiftBoxOpen},
        {"_sfxCoinBurst", &_sfxCoinBurst},
        {"_sfx_twinkle_glass_bell_2", &_sfx_twinkle_glass_bell_2},
        {"_sfxHint", &_sfxHint},
        {"_sfxMegaHint", &_sfxMegaHint},
        {"_sfxSlotButton", &_sfxSlotButton},
        {"_sfxSlotSpin", &_sfxSlotSpin},
        {"_sfxSlotStop", &_sfxSlotStop},
        {"_sfxWrongWord", &_sfxWrongWord},
        {"_sfx_slide_button_6", &_sfx_slide_button_6},
        {"_sfxValidNormal", &_sfxValidNormal},
        {"_sfxValidAmazing", &_sfxValidAmazing},
        {"_sfxShuffle", &_sfxShuffle},
        {"_sfx_points_ticker_bonus_score_reward_single_03", &_sfx_points_ticker_bonus_score_reward_single_03},
        {"_sfx_sleigh_bells_hit_single", &_sfx_sleigh_bells_hit_single},
    };
    for (const auto& [key, clip] : clips) engine::ReadAsset(props, key, "sounds", *clip);
}

void SFXController::PlayLink(int32_t nLetter) {
    if (_sfxLinks.empty()) return;
    const int32_t last = static_cast<int32_t>(_sfxLinks.size()) - 1;
    playSound(_sfxLinks[static_cast<size_t>(std::clamp(nLetter - 1, 0, last))]);
}

bool SFXController::isSoundAvailable() const {
    const GameController* controller = GameController::Instance();
    return !controller || !controller->HasPlayerData() || controller->PlayerData().sound;
}

bool SFXController::isMusicAvailable() const {
    const GameController* controller = GameController::Instance();
    return !controller || !controller->HasPlayerData() || controller->PlayerData().music;
}
