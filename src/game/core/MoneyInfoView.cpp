/*
 * Keeps the money bar's coin number in step with the player record and plays the effects for
 * earned coins. Shown values pass through one SmoothIntSetter, whose callback writes them to the
 * bar and to HiddenWordsView. The spawn methods send pooled coins from a start point to the coin
 * icon and roll the number up after a fixed delay. EarnFXController is a separate effect that pops
 * up a texture and flies it to a destination.
 */
#include "game/core/MoneyInfoView.h"

#include <string>

#include "foundation/ScreenUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/GameController.h"
#include "game/core/HiddenWordsController.h"
#include "game/core/PlayerData.h"
#include "game/screens/SFXController.h"
#include "liveops/offers/ShopController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"
#include "ui/widgets/ImageUtils.h"

ENGINE_REGISTER_COMPONENT(Coin);
ENGINE_REGISTER_COMPONENT(MoneyInfoController);
ENGINE_REGISTER_COMPONENT(MoneyInfoView);
ENGINE_REGISTER_COMPONENT(EarnFXController);

void MoneyInfoController::OnClickShop() {
    if (SFXController* sfx = SFXController::Instance()) sfx->PlaySFXButtonClick();
    if (ShopController* shop = ShopController::Instance()) shop->OnGameShop();
}

MoneyInfoView::MoneyInfoView()
    : _coinTextSetter(std::make_unique<SmoothIntSetter>(
          [this](int32_t value) {
              // The label is looked up on each call because this lambda is created in the
              // constructor, before the reference is filled in.
              const std::string text = std::to_string(value);
              if (engine::TextGraphic* label = _coinText.Get()) label->SetText(text);
              if (HiddenWordsView* hidden = HiddenWordsView::Instance()) hidden->SetMoneyText(text);
          },
          kCoinRollTime)) {}

void MoneyInfoView::AwakeByUIManager() {
    // The minus sign moves the bar down by the inset, clear of the screen's unsafe top area.
    if (engine::RectTransform* top = _topSafeArea.Get())
        top->SetAnchoredPosition({top->anchoredPosition().x, -ScreenUtils::TopSafeArea()});
    if (_button)
        ButtonUtils::SetListenerTView<MoneyInfoView>(
            _button.Get(),
            [this] {
                if (MoneyInfoController* controller = Controller()) controller->OnClickShop();
            },
            "shop");
    // Without a template there is no pool, and spawn then skips the flying coins but still plays
    // its sounds and counts the number up.
    if (_coinTemplate)
        _coinPool = std::make_unique<SimplePoolManager<Coin>>(_coinTemplate.Get(), _deactiveTransform.Get(),
                                                              kFlyingCoins);
    if (_tagImage) _tagImage->SetActive(false);
    const GameController* game = GameController::Instance();
    // If the record is not loaded yet, _coinsShown stays false and Update fills in the number
    // later.
    if (game && game->HasPlayerData()) {
        _coinsShown = true;
        _coinTextSetter->Force(game->PlayerData().coin);
    }
}

void MoneyInfoView::Update() {
    const GameController* game = GameController::Instance();
    if (!game) return;
    // The bar is built before the record is loaded: it shows the coins once they are known.
    if (!_coinsShown && game->HasPlayerData()) {
        // The flag makes this a one-time step. Later changes to the balance reach the label
        // through UpdateCoin or the spawn methods, not through Update.
        _coinsShown = true;
        _coinTextSetter->Check(game->PlayerData().coin);
    }
    // A sale can start or end while the bar is open, so the tag is checked again on each
    // one-second tick.
    if (game->IsOneSecondTick()) refreshTag();
}

void MoneyInfoView::refreshTag() {
    if (_tagImage) _tagImage->SetActive(ShopController::IsAnySaleAvailable());
}

void MoneyInfoView::InitPlusState() {
    if (_button) _button->SetInteractable(true);
    if (_greenPlusIcon) _greenPlusIcon->SetActive(true);
    refreshTag();
}

void MoneyInfoView::InitNoPlusState() {
    if (_button) _button->SetInteractable(false);
    if (_greenPlusIcon) _greenPlusIcon->SetActive(false);
    // The tag depends on sales alone, so it can show even while the button is disabled.
    refreshTag();
}

bool MoneyInfoView::IsPlusState() const {
    return _button && _button->interactable() && _greenPlusIcon && _greenPlusIcon->activeSelf();
}

bool MoneyInfoView::IsTagShown() const {
    return _tagImage && _tagImage->activeSelf();
}

void MoneyInfoView::UpdateCoin() {
    const GameController* game = GameController::Instance();
    if (!game || !game->HasPlayerData()) return;
    _coinTextSetter->Check(game->PlayerData().coin);
}

engine::Vector3 MoneyInfoView::GetCoinIconPosition() const {
    // Without an icon the view's own position serves as the target, so the coins still have
    // somewhere to fly.
    return _coinIcon ? _coinIcon->transform()->position() : transform()->position();
}

float MoneyInfoView::SpawnUICoinsToMoneyViewInfo(engine::Vector3 start) {
    const engine::Ref<MoneyInfoView> self = this;
    return spawn(start, [self] {
        if (!self) return;
        // The balance is read when the delay ends, not when the coins are spawned, so changes made
        // in between are included in the final number.
        if (const GameController* game = GameController::Instance())
            self->_coinTextSetter->Animate(game->PlayerData().coin);
    });
}

float MoneyInfoView::SpawnUICoinsToMoneyViewInfo(int32_t fromCoinAnim, engine::Vector3 start) {
    const engine::Ref<MoneyInfoView> self = this;
    return spawn(start, [self, fromCoinAnim] {
        // The view may be destroyed during the delay, so the callback holds a Ref and checks it
        // instead of using a plain this pointer.
        if (!self) return;
        if (const GameController* game = GameController::Instance())
            self->_coinTextSetter->Animate(fromCoinAnim, game->PlayerData().coin);
    });
}

float MoneyInfoView::spawn(engine::Vector3 start, const std::function<void()>& count) {
    if (SFXController* sfx = SFXController::Instance()) sfx->PlaySFXFlyCoin1();
    GameController* game = GameController::Instance();
    engine::RectTransform* parent = game ? game->CoinParent.Get() : nullptr;
    if (_coinPool && parent) {
        SimplePoolManager<Coin>* pool = _coinPool.get();
        const engine::Ref<MoneyInfoView> self = this;
        // Read once for the whole batch: the coins fly to where the icon was at this moment, even
        // if it moves later.
        const engine::Vector3 icon = GetCoinIconPosition();
        for (int32_t i = 0; i < kFlyingCoins; ++i) {
            Coin* coin = pool->PoolInstantiate(parent->transform());
            engine::Transform* t = coin->transform();
            t->SetPosition(start);
            t->SetLocalEulerAngles({0, 0, engine::Random::Range(0.0f, 360.0f)});
            tween::LocalRotate(t, engine::Vector3{0, 0, engine::Random::Range(0.0f, 360.0f)}, kSpreadTime);
            // The start is a world point while AnchorMove takes anchored units, hence the factor.
            // No offset is added, so the two agree only where the anchor's origin lies at the
            // world origin. Each axis then gets its own random shift, which scatters the coins.
            const engine::Vector2 spread{
                start.x * kWorldToAnchored +
                    static_cast<float>(engine::Random::Range(-kSpreadRange, kSpreadRange)),
                start.y * kWorldToAnchored +
                    static_cast<float>(engine::Random::Range(-kSpreadRange, kSpreadRange))};
            const engine::Ref<Coin> ref = coin;
            // Each coin takes kSpreadStep longer than the one before it, so they turn towards the
            // icon one after another instead of all together.
            tween::AnchorMove(coin->sceneObject()->rectTransform(), spread,
                              kSpreadTime + kSpreadStep * static_cast<float>(i))
                .OnComplete([self, pool, ref, icon] {
                    if (!ref) return;
                    tween::Move(ref->transform(), icon, kToIconTime)
                        .SetEase(tween::Ease::InOutCubic)
                        .OnComplete([self, pool, ref] {
                            // The view owns the pool and the lambda holds only a raw pointer to
                            // it, so self has to be checked before the pool is used.
                            if (self && ref) pool->PoolDestroy(ref.Get());
                        });
                });
        }
    }
    if (game && game->CoinFX) {
        engine::SceneObject* fx = game->CoinFX.Get();
        fx->transform()->SetPosition(start);
        fx->SetActive(true);
        CountdownUtilsExtensions::_Function(fx, kCoinFXTime, [ref = engine::Ref<engine::SceneObject>(fx)] {
            if (ref) ref->SetActive(false);
        });
    }
    // This timer does not wait for the coins, so the number rolls up even when none could be
    // spawned. The lambda copies count because the caller's function object may be gone by the
    // time it runs. The same delay is returned, which lets callers time their next step.
    TweenUtils::DOAction(kCountAfter, [count] {
        if (SFXController* sfx = SFXController::Instance()) sfx->PlaySFXFlyCoin2();
        count();
    });
    return kCountAfter;
}

// ---- EarnFXController ----

void EarnFXController::Init(const std::shared_ptr<engine::Texture>& texture, engine::Vector3 initPosition,
                            engine::Vector3 destination, float startScale) {
    engine::RawImage* icon = _iconRaw.Get();
    if (!icon) return;
    ImageUtils::SetTextureAndNativeSize(icon, texture);
    sceneObject()->SetActive(true);
    // A timer left from an earlier run would otherwise switch this object off in the middle of the
    // new effect.
    CountdownUtilsExtensions::ClearCountdowns(sceneObject());
    if (engine::ParticleSystem* trail = _trailParticle.Get()) {
        trail->sceneObject()->SetActive(true);
        trail->Play();
    }
    icon->SetEnabled(true);
    if (engine::ParticleSystem* glow = _glowFxParticle.Get()) glow->Play();
    engine::SceneObject* object = icon->sceneObject();
    object->transform()->SetPosition(initPosition);
    // The icon's moves run on its own object, so they are cleared separately; leftover ones would
    // add to the new offsets.
    CountdownUtilsExtensions::ClearCountdowns(object);
    // The pop's first scale, shown at once: its tween takes over on the next frame.
    object->transform()->SetLocalScale({0.6f * startScale, 0.6f * startScale, 1});

    constexpr float kDrop = 0.78125f;
    // Timeline from the call, with startScale 1: the icon grows from 0.6 to 1 until 0.5 s, then
    // shrinks to 0.5 until 1.5 s. The drop runs from 0.5 s to 1 s and the flight from 0.5 s to 1.5
    // s, so both move the icon at the same time.
    CountdownUtilsExtensions::_LocalScale(object, 0.6f * startScale, startScale, 0.5f)
        ->SetEasing(EasingTypes::Swing_Out);
    CountdownUtilsExtensions::_TranslateY(object, -kDrop, 0.5f)
        ->SetDelay(0.5f)
        ->SetEasing(EasingTypes::_2_InOut);
    CountdownUtilsExtensions::_LocalScale(object, startScale, 0.5f * startScale, 1)
        ->SetDelay(0.5f)
        ->SetEasing(EasingTypes::_2_In);
    // Both moves are relative and add up, so the flight goes kDrop higher to cancel the drop. From
    // y 2 to y 5 it covers 3.78125, the drop takes off 0.78125, and the icon ends at 5.
    const engine::Vector3 rest = destination + engine::Vector3{0, kDrop, 0} - initPosition;
    const engine::Ref<EarnFXController> self = this;
    CountdownUtilsExtensions::_Translate(object, rest, 1)
        ->SetDelay(0.5f)
        ->SetEasing(EasingTypes::_2_In)
        ->SetCompleteFunction([self] {
            if (!self) return;
            if (engine::RawImage* i = self->_iconRaw.Get()) i->SetEnabled(false);
            if (engine::ParticleSystem* trail = self->_trailParticle.Get()) trail->Stop();
            // The object stays active for 2 s after the icon is hidden, until 3.5 s after the
            // call; switching it off at once would cut short whatever the trail still shows.
            CountdownUtilsExtensions::_Function(self.Get(), 2, [self] {
                if (self) self->sceneObject()->SetActive(false);
            });
        });
}
