#include "game/core/MoneyInfoView.h"

#include <string>

#include "game/core/GameController.h"
#include "game/core/PlayerData.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Text.h"

ENGINE_REGISTER_COMPONENT(MoneyInfoController);
ENGINE_REGISTER_COMPONENT(MoneyInfoView);

MoneyInfoView::MoneyInfoView()
    : _coinTextSetter(std::make_unique<SmoothIntSetter>(
          [this](int32_t value) {
              if (engine::Text* text = _coinText.Get()) text->SetText(std::to_string(value));
          },
          kCoinRollTime)) {}

void MoneyInfoView::Configure(const engine::TemplateProps& props) {
    SubViewBase::Configure(props);
    props.ReadRef("coinText", _coinText);
}

void MoneyInfoView::AwakeByUIManager() {
    const GameController* game = GameController::Instance();
    if (game && game->HasPlayerData()) _coinTextSetter->Force(game->PlayerData().coin);
}
