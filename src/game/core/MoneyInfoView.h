#pragma once

#include <cstdint>
#include <memory>
#include "game/core/TLUIControllerView.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/SimplePoolManager.h"
#include "ui/widgets/SmoothSetters.h"

class MoneyInfoView;

// Marks the image of one flying coin.
class Coin : public engine::Component {
    ENGINE_TYPE_NAME(Coin)
};

// The coin bar's logic (made on first use under "---Game---").
class MoneyInfoController : public TLSubUIController<MoneyInfoController, MoneyInfoView> {
    ENGINE_TYPE_NAME(MoneyInfoController)

public:
    // The bar's button: the shop.
    void OnClickShop();
};

// The coin bar shown above the game's screens: the player's coins as a rolling number, a plus icon
// that makes the bar a way to the shop, and the shop's sale tag. Coins the player earns fly into it.
//
// Template settings: "button", "coinText", "panel", "greenPlusIcon", "coinIcon", "topSafeArea",
// "tagImage", "coinTemplate", "deactiveTransform".
class MoneyInfoView : public TLSubUIView<MoneyInfoController, MoneyInfoView> {
    ENGINE_TYPE_NAME(MoneyInfoView)

public:
    // Seconds the number takes to roll to a new value.
    static constexpr float kCoinRollTime = 1;
    static constexpr int32_t kFlyingCoins = 20;
    // A coin flight: the spread, its length per coin, the flight to the icon, and when the number rolls.
    static constexpr float kSpreadTime = 0.5f, kSpreadStep = 0.03f, kToIconTime = 0.8f, kCountAfter = 1.3f;
    static constexpr int32_t kSpreadRange = 300;
    // World units to the anchored units of the coin parent.
    static constexpr float kWorldToAnchored = 192;
    static constexpr float kCoinFXTime = 2;

    MoneyInfoView();
    // The number on the bar; callers roll or set it after spending or earning coins.
    SmoothIntSetter& CoinTextSetter() { return *_coinTextSetter; }

    // The bar opens the shop: tappable, the plus icon shown; the sale tag refreshed.
    void InitPlusState();
    // The bar cannot be tapped and the plus icon is hidden; the sale tag refreshed.
    void InitNoPlusState();
    // The number catches up with the player's coins (at once unless a count is running).
    void UpdateCoin();
    // Coins burst from `start` (world) and fly to the coin icon; the number counts up to the player's
    // coins 1.3 s later. The flight's seconds (1.3).
    float SpawnUICoinsToMoneyViewInfo(engine::Vector3 start);
    // The same, the count starting from fromCoinAnim.
    float SpawnUICoinsToMoneyViewInfo(int32_t fromCoinAnim, engine::Vector3 start);
    engine::Vector3 GetCoinIconPosition() const;

    bool IsPlusState() const;
    bool IsTagShown() const;
    const engine::TextGraphic* CoinText() const { return _coinText.Get(); }
    engine::Button* Button() const { return _button.Get(); }
    int32_t WaitingCoins() const { return _coinPool ? _coinPool->DeactiveCount() : 0; }

    void AwakeByUIManager() override;

protected:
    void Update() override;
    void onEnterExtra() override {}
    void onResumeExtra() override {}

private:
    void refreshTag();
    float spawn(engine::Vector3 start, const std::function<void()>& count);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::TextGraphic> _coinText;
    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<engine::SceneObject> _greenPlusIcon;
    engine::Ref<engine::RectTransform> _coinIcon;
    engine::Ref<engine::RectTransform> _topSafeArea;
    engine::Ref<engine::SceneObject> _tagImage;
    engine::Ref<engine::SceneObject> _coinTemplate;
    engine::Ref<engine::Transform> _deactiveTransform;
    std::unique_ptr<SimplePoolManager<Coin>> _coinPool;
    std::unique_ptr<SmoothIntSetter> _coinTextSetter;
    bool _coinsShown = false;  // the record's coins were shown once

    ENGINE_COMPONENT_FIELDS(MoneyInfoView, TLSubUIView<MoneyInfoController, MoneyInfoView>) {
        ENGINE_FIELD(_button, "button");
        ENGINE_FIELD(_coinText, "coinText");
        ENGINE_FIELD(_panel, "panel");
        ENGINE_FIELD(_greenPlusIcon, "greenPlusIcon");
        ENGINE_FIELD(_coinIcon, "coinIcon");
        ENGINE_FIELD(_topSafeArea, "topSafeArea");
        ENGINE_FIELD(_tagImage, "tagImage");
        ENGINE_FIELD(_coinTemplate, "coinTemplate");
        ENGINE_FIELD(_deactiveTransform, "deactiveTransform");
    }
};

// A reward icon that pops where it was won, drops a little and flies to its destination, with a trail.
//
// Template settings: "iconRaw", "trailParticle", "glowFxParticle".
class EarnFXController : public engine::Component {
    ENGINE_TYPE_NAME(EarnFXController)

public:
    void Init(const std::shared_ptr<engine::Texture>& texture, engine::Vector3 initPosition,
              engine::Vector3 destination, float startScale);

private:
    engine::Ref<engine::RawImage> _iconRaw;
    engine::Ref<engine::ParticleSystem> _trailParticle;
    engine::Ref<engine::ParticleSystem> _glowFxParticle;

    ENGINE_COMPONENT_FIELDS(EarnFXController, engine::Component) {
        ENGINE_FIELD(_iconRaw, "iconRaw");
        ENGINE_FIELD(_trailParticle, "trailParticle");
        ENGINE_FIELD(_glowFxParticle, "glowFxParticle");
    }
};
