#pragma once

#include <memory>
#include <vector>

#include "game/screens/BaseSFXController.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/ComponentFields.h"

// The game's sound player, made from the template "SFX" at start-up: one operation per sound. Each
// plays its clip once on the next effect channel, and is silent while sound is off
// (PlayerData.sound); music follows PlayerData.music.
//
// Template settings: "musics" (paths), and one clip path per field below under its field name
// ("_sfxButtonClick": "sounds/button_click", ...; "_sfxLinks" is a list).
class SFXController : public BaseSFXController<SFXController> {
    ENGINE_TYPE_NAME(SFXController)

public:
    void PlaySFXButtonClick() { playSound(_sfxButtonClick); }
    void PlayComplete() { playSound(_sfxLevelComplete); }
    void PlayOpenChest() { playSound(_sfxSlotReward); }
    void PlaySFXFlyCoin1() { playSound(_sfxCoinAddUp); }
    void PlaySFXFlyCoin2() { playSound(_sfxGiftBoxOpen); }
    void PlayRewardCheckpoint() { playSound(_sfxCoinBurst); }
    void PlayChallengeCheckpoint() { playSound(_sfxCoinBurst); }
    void PlaySpecialWordsFound() { playSound(_sfx_twinkle_glass_bell_2); }
    void PlaySpecialWordsReceiveCoin() { playSound(_sfxGiftBoxOpen); }
    void PlayGiftBoxOpen() { playSound(_sfxGiftBoxOpen); }
    void PlayHint() { playSound(_sfxHint); }
    void PlayMegaHint() { playSound(_sfxMegaHint); }
    void PlaySlotButton() { playSound(_sfxSlotButton); }
    void PlaySlotSpin() { playSound(_sfxSlotSpin); }
    void PlaySlotRewardAppear() { playSound(_sfxSlotStop); }
    void PlayWrongWord() { playSound(_sfxWrongWord); }
    void PlayRepeatedWord() { playSound(_sfx_slide_button_6); }
    void PlayValidWord() { playSound(_sfxValidNormal); }
    void PlayAmazing() { playSound(_sfxValidAmazing); }
    // The link clip of the nLetter-th selected letter (clip nLetter - 1, clamped to the list); the error
    // "[SFX] PlayLink: no link clips." and nothing else when the template gave none.
    void PlayLink(int32_t nLetter);
    void PlayShuffle() { playSound(_sfxShuffle); }
    void PlayHiddenWordClaim() { playSound(_sfx_points_ticker_bonus_score_reward_single_03); }
    void PlayHiddenWordFound() { playSound(_sfx_sleigh_bells_hit_single); }

protected:
    bool isSoundAvailable() const override;
    bool isMusicAvailable() const override;

private:
    using Clip = std::shared_ptr<engine::AudioClip>;
    Clip _sfxButtonClick, _sfxLevelComplete, _sfxSlotReward, _sfxCoinAddUp, _sfxGiftBoxOpen, _sfxCoinBurst,
        _sfx_twinkle_glass_bell_2, _sfxHint, _sfxMegaHint, _sfxSlotButton, _sfxSlotSpin, _sfxSlotStop,
        _sfxWrongWord, _sfx_slide_button_6, _sfxValidNormal, _sfxValidAmazing, _sfxShuffle,
        _sfx_points_ticker_bonus_score_reward_single_03, _sfx_sleigh_bells_hit_single;
    std::vector<Clip> _sfxLinks;

    // A list of clip paths (a bare name is looked for in "sounds/"); one that names no clip is a
    // template error and is left out.
    bool readClips(const engine::TemplateProps& props, std::string_view key, std::vector<Clip>& out);

    ENGINE_COMPONENT_FIELDS(SFXController, engine::Component) {
        ENGINE_FIELD(_musics, "musics", engine::field::ReadWith(&SFXController::readClips));
        ENGINE_FIELD(_sfxLinks, "_sfxLinks", engine::field::ReadWith(&SFXController::readClips));
        ENGINE_FIELD(_sfxButtonClick, "_sfxButtonClick", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxLevelComplete, "_sfxLevelComplete", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxSlotReward, "_sfxSlotReward", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxCoinAddUp, "_sfxCoinAddUp", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxGiftBoxOpen, "_sfxGiftBoxOpen", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxCoinBurst, "_sfxCoinBurst", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfx_twinkle_glass_bell_2, "_sfx_twinkle_glass_bell_2", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxHint, "_sfxHint", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxMegaHint, "_sfxMegaHint", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxSlotButton, "_sfxSlotButton", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxSlotSpin, "_sfxSlotSpin", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxSlotStop, "_sfxSlotStop", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxWrongWord, "_sfxWrongWord", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfx_slide_button_6, "_sfx_slide_button_6", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxValidNormal, "_sfxValidNormal", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxValidAmazing, "_sfxValidAmazing", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfxShuffle, "_sfxShuffle", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfx_points_ticker_bonus_score_reward_single_03,
                     "_sfx_points_ticker_bonus_score_reward_single_03", engine::field::Asset("sounds"));
        ENGINE_FIELD(_sfx_sleigh_bells_hit_single, "_sfx_sleigh_bells_hit_single",
                     engine::field::Asset("sounds"));
    }
};
