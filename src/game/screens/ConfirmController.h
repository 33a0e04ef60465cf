#pragma once

#include <cstdint>
#include <string>

#include "game/core/TLUIControllerView.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine
class ConfirmController;

// The thank-you pop-up of rewards from outside a level: a title, a description, the amount and one
// claim button, which can be claimed once per showing.
//
// Template settings (beside the pop-up's "setting"): "titleText", "descriptionText", "purchasedCoinText"
// (labels), "claimButton".
class ConfirmView : public TLPopUpUIView<ConfirmController, ConfirmView> {
    ENGINE_TYPE_NAME(ConfirmView)

public:
    // The video-coins layout: "Thank You", "Thank you for watching!" and the coins.
    void InitWatchCoin(int32_t coin);

    void Configure(const engine::TemplateProps& props) override;

private:
    // The common steps: texts, then the claim button bound once under the claim name.
    void initClaim(const std::string& description, const std::string& amount, const std::string& claimName);

    engine::Ref<engine::TextGraphic> _titleText;
    engine::Ref<engine::TextGraphic> _descriptionText;
    engine::Ref<engine::TextGraphic> _purchasedCoinText;
    engine::Ref<engine::Button> _claimButton;
};

// Opens the thank-you pop-up. Made on first use under "---Game---".
class ConfirmController : public TLPopUpUIController<ConfirmController, ConfirmView> {
    ENGINE_TYPE_NAME(ConfirmController)

public:
    // What a showing does when claimed.
    struct ConfirmInit {
        bool SpawnCoinFX = false;
        bool FromWeeklyEvent = false;
        bool FromWeeklyEventWatchToken = false;
        bool FromDailyQuest = false;
    };

    // Coins of a watched video: replaces the video offer pop-up when it is the top view, else pushed;
    // the chest sound plays.
    void OnGameWatchComplete(int32_t coinReceived);
    // The claim button: the click sound, then the pop-up closes.
    void OnClickClaim();
    const ConfirmInit& CurrentInit() const { return _confirmInit; }

private:
    ConfirmInit _confirmInit;
};
