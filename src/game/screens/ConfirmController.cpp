#include "game/screens/ConfirmController.h"

#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"
#include "game/screens/SFXController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(ConfirmView);
ENGINE_REGISTER_COMPONENT(ConfirmController);

namespace {

SFXController* sfx() {
    return SFXController::Exists() ? SFXController::Instance() : nullptr;
}

void setText(const engine::Ref<engine::TextGraphic>& label, const std::string& text) {
    if (!label) return;
    label->sceneObject()->SetActive(!text.empty());
    label->SetText(text);
}

}  // namespace

void ConfirmView::Configure(const engine::TemplateProps& props) {
    TLPopUpUIView<ConfirmController, ConfirmView>::Configure(props);
    props.ReadRef("titleText", _titleText);
    props.ReadRef("descriptionText", _descriptionText);
    props.ReadRef("purchasedCoinText", _purchasedCoinText);
    props.ReadRef("claimButton", _claimButton);
}

void ConfirmView::initClaim(const std::string& description, const std::string& amount,
                            const std::string& claimName) {
    setText(_titleText, StringUtils::ToTitleCase("Thank you"));
    setText(_descriptionText, description);
    if (_purchasedCoinText) _purchasedCoinText->SetText(amount);
    if (!_claimButton) return;
    const engine::Ref<ConfirmView> self = this;
    ButtonUtils::SetListener(
        _claimButton.Get(),
        [self] {
            if (!self) return;
            // One claim per showing.
            if (self->_claimButton) self->_claimButton->onClick().Clear();
            if (ConfirmController* controller = self->Controller()) controller->OnClickClaim();
        },
        this, claimName);
}

void ConfirmView::InitWatchCoin(int32_t coin) {
    initClaim("Thank you for watching!", std::to_string(coin), "watched_claim");
}

void ConfirmController::OnGameWatchComplete(int32_t coinReceived) {
    _confirmInit = ConfirmInit{true, false, false, false};
    ConfirmView* view = View();
    if (!view) {
        LogUtils::LogError("[ConfirmController] The confirmation pop-up was not built.");
        return;
    }
    const BaseUIManager* manager = BaseUIManager::Base();
    const UIView* top = manager ? manager->TopView() : nullptr;
    if (top && top->TypeName() == "WatchView") {
        view->ReplaceUI();
    } else {
        view->PushUI();
    }
    view->InitWatchCoin(coinReceived);
    if (SFXController* player = sfx()) player->PlayOpenChest();
}

void ConfirmController::OnClickClaim() {
    if (SFXController* player = sfx()) player->PlaySFXButtonClick();
    // The coin flight to the coin bar comes with the coin bar.
    if (ConfirmView* view = View()) view->PopUI();
}
