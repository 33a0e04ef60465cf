/*
 * Shows one "Thank you" pop-up at a time for purchases and watched rewards, and runs the follow-up
 * once the player claims. Each OnGame method packs its values into a closure for open, which shows
 * the request or queues it. openNow puts the view on the UI stack and lets the closure fill it
 * through an Init method, which builds a layout that ends up in show. show arms a single claim
 * leading to OnClickClaim, which closes the view, returns to the feature that asked and opens the
 * next waiting request.
 */
#include "game/screens/ConfirmController.h"

#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"
#include "game/core/MoneyInfoView.h"
#include "game/screens/SFXController.h"
#include "liveops/events/BasePiggyBankView.h"
#include "liveops/events/BaseWeeklyEvent.h"
#include "liveops/events/DailyQuest.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/ChangableRectContent.h"

ENGINE_REGISTER_COMPONENT(ConfirmView);
ENGINE_REGISTER_COMPONENT(ConfirmController);

namespace {

constexpr const char* kTag = "[ConfirmController] ";
constexpr const char* kPurchased = "Your purchase is successful!";
constexpr const char* kWatched = "Thank you for watching!";

SFXController* sfx() {
    return SFXController::Exists() ? SFXController::Instance() : nullptr;
}

// An empty text hides the label's whole object, and a label that is not set is skipped.
void setText(const engine::Ref<engine::TextGraphic>& label, const std::string& text) {
    if (!label) return;
    label->sceneObject()->SetActive(!text.empty());
    label->SetText(text);
}

void setBoosters(auto& layout, int32_t hint, int32_t magic, int32_t mega) {
    layout.hint = hint;
    layout.magic = magic;
    layout.mega = mega;
}

// setPicture prefers a sprite, so that slot stays null for the texture to be shown.
ConfirmPicture texturePicture(const std::shared_ptr<engine::Texture>& texture) {
    return ConfirmPicture{nullptr, texture};
}

// The features' own steps when the player comes back from their confirmation. They belong to the
// weekly event and the daily quests; each is called as soon as that feature has it, and until then
// the claim only closes the pop-up.
template <class WeeklyEvent>
void backFromWeeklyEvent(WeeklyEvent* weekly, bool watchToken) {
    // The test works only because this is a template: the branch not taken is discarded for the
    // given type, so a type without the method still compiles.
    if constexpr (requires { weekly->OnBackFromWatchConfirmView(watchToken); }) {
        if (weekly) weekly->OnBackFromWatchConfirmView(watchToken);
    } else {
        LogUtils::Log(std::string(kTag) + "The weekly event has no way back from the confirmation yet.");
    }
}
template <class Quests>
void backFromDailyQuest(Quests* quests) {
    if constexpr (requires { quests->OnBackFromWatchConfirmView(); }) {
        if (quests) quests->OnBackFromWatchConfirmView();
    } else {
        LogUtils::Log(std::string(kTag) + "The daily quests have no way back from the confirmation yet.");
    }
}
// The picture the piggy view shows for a pig opened free, as soon as the piggy view has one.
template <class View>
ConfirmPicture piggyPicture(View* view) {
    if constexpr (requires { std::shared_ptr<engine::Texture>(view->PiggyConfirmTexture); }) {
        if (view) return texturePicture(view->PiggyConfirmTexture);
    }
    // An empty picture makes show hide the centre icon.
    return {};
}

}  // namespace

// ---- the view ----

void ConfirmView::AwakeByUIManager() {
    // A wrong count is only logged; InitPurchased checks the real size before it indexes the list.
    if (_bundleIcons.size() != kBundleCount)
        LogUtils::LogError(std::string(kTag) + "The confirmation has " + std::to_string(_bundleIcons.size()) +
                           " bundle icons for " + std::to_string(kBundleCount) + " bundles.");
}

// A missing key, or a value that is not a list, returns false and leaves the output as it was.
bool ConfirmView::readSprites(const engine::TemplateProps& props, std::string_view key,
                              std::vector<std::shared_ptr<engine::Sprite>>& out) {
    const engine::Json* names = props.Raw(key);
    if (!names) return false;
    if (!names->is_array()) {
        props.Error(key, "expected a list of sprite names");
        return false;
    }
    out.clear();
    for (const engine::Json& name : *names) {
        auto sprite = name.is_string()
                          ? engine::Resources::Load<engine::Sprite>("sprites/" + name.get<std::string>())
                          : nullptr;
        if (!sprite) props.Error(key, "no sprite " + name.dump());
        // A name that fails to load still takes its place as a null. Dropping it would shift the
        // later icons: with the second of three missing, the third must stay at index 2 to match
        // bundle 3.
        out.push_back(std::move(sprite));
    }
    return true;
}

// At most one of the two widgets ends up active: the sprite wins over the texture, and an empty
// picture hides both. The picture is set before SetNativeSize because the size is taken from it.
void ConfirmView::setPicture(engine::Image* image, engine::RawImage* raw, const ConfirmPicture& picture) {
    if (image) {
        image->sceneObject()->SetActive(picture.sprite != nullptr);
        if (picture.sprite) {
            image->SetSprite(picture.sprite);
            image->SetNativeSize();
        }
    }
    if (raw) {
        const bool texture = !picture.sprite && picture.texture;
        raw->sceneObject()->SetActive(texture);
        if (texture) {
            raw->SetTexture(picture.texture);
            raw->SetNativeSize();
        }
    }
}

void ConfirmView::setY(engine::Component* part, float y) {
    engine::RectTransform* rect = part ? part->sceneObject()->rectTransform() : nullptr;
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void ConfirmView::show(const Layout& layout) {
    // The same view can be filled again for a later request, so listeners of the previous showing
    // go first.
    if (_claimButton) _claimButton->onClick().Clear();
    setText(_titleText, StringUtils::ToTitleCase("Thank you"));
    setText(_descriptionText, layout.description);

    engine::SceneObject* amountRow = _coinContentFitter ? _coinContentFitter->sceneObject() : nullptr;
    engine::SceneObject* boosterRow = _boosterObject.Get();
    const bool anyBooster = layout.hint > 0 || layout.magic > 0 || layout.mega > 0;
    bool boostersShown = false;
    // Bundle shows the booster row even when the counts are all zero. Offer shows it only with at
    // least one booster and otherwise gives the amount a height of its own. Plain leaves the row
    // hidden whatever the counts are.
    switch (layout.layoutCase) {
        case LayoutCase::Bundle:
            if (amountRow) setY(amountRow->transform(), kBundleAmountY);
            if (boosterRow) setY(boosterRow->transform(), kBundleBoosterY);
            boostersShown = true;
            break;
        case LayoutCase::Offer:
            if (anyBooster) {
                if (amountRow) setY(amountRow->transform(), kOfferAmountY);
                if (boosterRow) setY(boosterRow->transform(), kOfferBoosterY);
                boostersShown = true;
            } else if (amountRow) {
                setY(amountRow->transform(), kOfferNoBoosterAmountY);
            }
            break;
        case LayoutCase::Plain:
            if (amountRow) setY(amountRow->transform(), kPlainAmountY);
            break;
    }
    if (boosterRow) boosterRow->SetActive(boostersShown);
    const struct {
        const engine::Ref<engine::SceneObject>& badge;
        const engine::Ref<engine::TextGraphic>& text;
        int32_t count;
    } badges[] = {{_hintObject, _hintText, layout.hint},
                  {_magicObject, _magicText, layout.magic},
                  {_megaObject, _megaText, layout.mega}};
    // A count of zero or less hides its badge: hint 2, magic 0 and mega 1 show two badges, reading
    // 2 and 1.
    for (const auto& entry : badges) {
        if (entry.text) entry.text->SetText(std::to_string(entry.count));
        if (entry.badge) entry.badge->SetActive(entry.count > 0);
    }
    // The rows are refreshed only after the badges have their final text and visibility.
    if (boosterRow) ChangableRectContent::TryRefreshChangableRectContent(boosterRow->rectTransform());
    if (_coinContentFitter) _coinContentFitter->Refresh(true);

    if (_centerIconObject) _centerIconObject->SetActive(!layout.picture.empty());
    // With an empty picture the two widgets keep their earlier state under the hidden centre
    // object, which is why SpawnCoinToMoneyInfo asks for activeInHierarchy.
    if (!layout.picture.empty())
        setPicture(_purchasedIconImage.Get(), _purchasedIconRaw.Get(), layout.picture);

    // A request without a small picture of its own gets the coin.
    const ConfirmPicture smallIcon =
        layout.smallIcon.empty() ? ConfirmPicture{_coinTexture, nullptr} : layout.smallIcon;
    if (layout.smallIconShown) {
        setPicture(_smallIconImage.Get(), _smallIconRawImage.Get(), smallIcon);
    } else {
        setPicture(_smallIconImage.Get(), _smallIconRawImage.Get(), {});
    }
    if (_purchasedCoinText) _purchasedCoinText->SetText(layout.amount);
    // Refreshed a second time because the small icon and the amount text were set after the first.
    if (_coinContentFitter) _coinContentFitter->Refresh(true);

    _claimName = layout.claimName;
    const engine::Ref<ConfirmView> self = this;
    _claim = [self] {
        if (!self) return;
        // One claim per showing, by the button or the back key.
        if (self->_claimButton) self->_claimButton->onClick().Clear();
        // Must come before OnClickClaim, which can open the next waiting request and arm a new
        // claim in this same view; clearing afterwards would wipe that one.
        self->_claim = nullptr;
        if (ConfirmController* controller = self->Controller()) controller->OnClickClaim();
    };
    if (_claimButton)
        ButtonUtils::SetListener(
            _claimButton.Get(),
            [self] {
                if (self) self->Claim();
            },
            this, _claimName);
}

void ConfirmView::Claim() {
    // The closure is taken out of the member before it runs, since it resets _claim itself and
    // would otherwise destroy itself while running. A second call finds null and does nothing.
    if (auto claim = std::exchange(_claim, nullptr)) claim();
}

void ConfirmView::InitPurchased(int32_t coin, int32_t hint, int32_t magic, int32_t mega,
                                const ConfirmPicture& centerIcon, bool isRemoveAd, bool isFetchingRemoveAds,
                                int32_t bundle, bool isLoopOrOneTime, bool isHolidayOffer,
                                const std::shared_ptr<engine::Texture>& holidayOfferIcon, bool isPiggyBank,
                                const std::shared_ptr<engine::Texture>& piggyIcon) {
    Layout layout;
    layout.description = kPurchased;
    layout.amount = std::to_string(coin);
    layout.claimName = "purchased_claim";
    // Bundles count from 1 and -1 means none, so bundle 3 uses _bundleIcons[2]. The range is
    // tested before the index is used, and a null entry counts as no icon.
    const bool bundleIcon =
        bundle >= 1 && bundle <= static_cast<int32_t>(_bundleIcons.size()) && _bundleIcons[bundle - 1];
    if (bundle != -1 && !isRemoveAd && !bundleIcon)
        LogUtils::LogError(std::string(kTag) + "Bundle " + std::to_string(bundle) +
                           " has no icon: it is confirmed as the package it is otherwise.");
    // The first matching case wins, so ad removal goes before a bundle, and a bundle before the
    // offers. A bundle without an icon falls through to the later flags and, if none is set, to
    // the plain centre icon.
    if (isRemoveAd) {
        layout.description = isFetchingRemoveAds ? "Your purchase is restored successful!" : kPurchased;
        layout.picture = {_removeAdsIcon, nullptr};
        layout.amount = "Ads Removed";
        // The amount holds words here, so no coin may stand beside it.
        layout.smallIconShown = false;
    } else if (bundle != -1 && bundleIcon) {
        layout.picture = {_bundleIcons[bundle - 1], nullptr};
        setBoosters(layout, hint, magic, mega);
        layout.layoutCase = LayoutCase::Bundle;
    } else if (isLoopOrOneTime) {
        setBoosters(layout, hint, magic, mega);
        layout.layoutCase = LayoutCase::Offer;
    } else if (isHolidayOffer) {
        layout.picture = texturePicture(holidayOfferIcon);
        setBoosters(layout, hint, magic, mega);
        layout.layoutCase = LayoutCase::Bundle;
    } else if (isPiggyBank) {
        layout.picture = texturePicture(piggyIcon);
        layout.claimName = "piggy_claim";
    } else {
        layout.picture = centerIcon;
    }
    show(layout);
}

void ConfirmView::InitWatchCoin(int32_t coin) {
    Layout layout;
    layout.description = kWatched;
    layout.picture = {_watchCoinIcon, nullptr};
    layout.amount = std::to_string(coin);
    layout.claimName = "watched_claim";
    show(layout);
}

void ConfirmView::InitWatchCustom(int32_t nItem, const ConfirmPicture& bigTexture,
                                  const ConfirmPicture& smallTexture) {
    Layout layout;
    layout.description = kWatched;
    layout.picture = bigTexture;
    layout.amount = std::to_string(nItem);
    layout.smallIcon = smallTexture;
    layout.claimName = "watched_claim";
    show(layout);
}

// Looks the same as any other watched reward; what sets a token apart is the flag the controller
// passes on when it is claimed.
void ConfirmView::InitWatchToken(int32_t nTokenReceived, const ConfirmPicture& token,
                                 const ConfirmPicture& smallTokenTexture) {
    InitWatchCustom(nTokenReceived, token, smallTokenTexture);
}

void ConfirmView::InitFreePiggy(int32_t coin, const ConfirmPicture& piggyPicture) {
    Layout layout;
    layout.description = "Your free pig is opened";
    layout.picture = piggyPicture;
    layout.amount = std::to_string(coin);
    layout.claimName = "piggy_claim";
    show(layout);
}

void ConfirmView::SpawnCoinToMoneyInfo() {
    MoneyInfoView* coins = MoneyInfoView::Instance();
    if (!coins) return;
    const engine::Component* from = nullptr;
    if (_purchasedIconRaw && _purchasedIconRaw->sceneObject()->activeInHierarchy())
        from = _purchasedIconRaw.Get();
    if (!from && _purchasedIconImage && _purchasedIconImage->sceneObject()->activeInHierarchy())
        from = _purchasedIconImage.Get();
    // Coins start from the picture the player sees, the texture first and then the sprite. With
    // neither visible they start from the centre object, or from the view itself when that is not
    // set.
    if (!from) from = _centerIconObject ? _centerIconObject->transform() : transform();
    coins->SpawnUICoinsToMoneyViewInfo(from->transform()->position());
}

// ---- the controller ----

void ConfirmController::open(ConfirmInit init, Stack stack, std::function<void(ConfirmView&)> fill) {
    // While a pop-up is open, a further request waits its turn, first in, first out. Its closure
    // may run much later, so it must own copies of its values, as the callers' captures do.
    if (_showing) {
        _waiting.push_back({init, stack, std::move(fill)});
        return;
    }
    openNow(init, stack, fill);
}

void ConfirmController::openNow(const ConfirmInit& init, Stack stack,
                                const std::function<void(ConfirmView&)>& fill) {
    ConfirmView* view = View();
    if (!view) {
        LogUtils::LogError(std::string(kTag) + "The confirmation pop-up was not built.");
        return;
    }
    // Kept for OnClickClaim, which reads there what to do after the claim.
    _confirmInit = init;
    const BaseUIManager* manager = BaseUIManager::Base();
    const UIView* top = manager ? manager->TopView() : nullptr;
    const std::string_view topName = top ? top->TypeName() : std::string_view();
    // Replaces the top screen only when it is one the request expects. With WatchView on top,
    // ReplaceWatch takes its place; with another screen or none on top the pop-up is pushed, so an
    // unrelated screen is not removed.
    const bool replace =
        (stack == Stack::ReplaceWatch && topName == "WatchView") ||
        (stack == Stack::ReplaceOffer &&
         (topName == "SpecialOfferView" || topName == "OneTimeOfferView" || topName == "LoopOfferView"));
    const bool opened = replace ? view->ReplaceUI() != nullptr : view->PushUI() != nullptr;
    // Leaves before _showing is set. Otherwise later requests would queue behind a pop-up that
    // nobody can claim.
    if (!opened) {
        LogUtils::LogError(std::string(kTag) + "The confirmation could not be opened.");
        return;
    }
    _showing = true;
    fill(*view);
    if (SFXController* player = sfx()) player->PlayOpenChest();
}

void ConfirmController::OnGameConfirmPurchasedPackage(
    int32_t coin, int32_t hint, int32_t magic, int32_t mega,
    const std::shared_ptr<engine::Sprite>& confirmSprite, bool isRemoveAd, bool isFetchingRemoveAds,
    int32_t bundle, bool isLoopOrOneTime, bool isHolidayOffer,
    const std::shared_ptr<engine::Texture>& holidayOfferIcon, bool isPiggyBank,
    const std::shared_ptr<engine::Texture>& piggyIcon) {
    // The four flags are the coin effect, the return to the weekly event, whether that return is
    // for a token, and the return to the daily quests. A purchase that gives no coins, such as ad
    // removal with coin 0, skips the effect.
    open({coin > 0, false, false, false}, Stack::ReplaceOffer, [=](ConfirmView& view) {
        view.InitPurchased(coin, hint, magic, mega, ConfirmPicture{confirmSprite, nullptr}, isRemoveAd,
                           isFetchingRemoveAds, bundle, isLoopOrOneTime, isHolidayOffer, holidayOfferIcon,
                           isPiggyBank, piggyIcon);
    });
}

void ConfirmController::OnGameWatchComplete(int32_t coinReceived) {
    open({true, false, false, false}, Stack::ReplaceWatch,
         [coinReceived](ConfirmView& view) { view.InitWatchCoin(coinReceived); });
}

void ConfirmController::OnGameWatchCompleteFromWeeklyEvent(int32_t coinReceived) {
    open({true, true, false, false}, Stack::Push,
         [coinReceived](ConfirmView& view) { view.InitWatchCoin(coinReceived); });
}

void ConfirmController::OnGameWatchCompleteFromWeeklyEventSpin(
    int32_t nItem, const std::shared_ptr<engine::Texture>& bigTexture,
    const std::shared_ptr<engine::Texture>& smallTexture) {
    // The prize here is shown as an item with its own pictures, so no coins fly, but the claim
    // still returns to the weekly event.
    open({false, true, false, false}, Stack::Push, [=](ConfirmView& view) {
        view.InitWatchCustom(nItem, texturePicture(bigTexture), texturePicture(smallTexture));
    });
}

void ConfirmController::OnGameWatchTokenFromWeeklyEvent(
    int32_t nTokenReceived, const std::shared_ptr<engine::Texture>& tokenTexture,
    const std::shared_ptr<engine::Texture>& smallTokenTexture) {
    open({false, true, true, false}, Stack::Push, [=](ConfirmView& view) {
        view.InitWatchToken(nTokenReceived, texturePicture(tokenTexture), texturePicture(smallTokenTexture));
    });
}

void ConfirmController::OnGameWatchDailyQuestReward(int32_t coinReceived) {
    open({true, false, false, true}, Stack::Push,
         [coinReceived](ConfirmView& view) { view.InitWatchCoin(coinReceived); });
}

void ConfirmController::OnGamePiggyGetFree(int32_t coin) {
    // The pig's picture is looked up when the pop-up is filled, so a request that had to wait uses
    // the piggy view as it is by then.
    open({true, false, false, false}, Stack::Push, [coin](ConfirmView& view) {
        view.InitFreePiggy(coin,
                           piggyPicture(dynamic_cast<TLPiggyBankView*>(TLPiggyBankView::Instance().get())));
    });
}

void ConfirmController::OnClickClaim() {
    if (SFXController* player = sfx()) player->PlaySFXButtonClick();
    // A copy, because the steps below can open another confirmation, which overwrites
    // _confirmInit.
    const ConfirmInit init = _confirmInit;
    ConfirmView* view = View();
    // Runs before PopUI, while the pictures are still active and can give the coins a starting
    // point.
    if (init.SpawnCoinFX && view) view->SpawnCoinToMoneyInfo();
    // Cleared before the view closes and the features take over, so a confirmation they ask for
    // opens at once instead of joining the queue.
    _showing = false;
    if (view) view->PopUI();
    if (init.FromWeeklyEvent)
        backFromWeeklyEvent(BaseWeeklyEvent::Exists() ? BaseWeeklyEvent::Instance() : nullptr,
                            init.FromWeeklyEventWatchToken);
    if (init.FromDailyQuest) backFromDailyQuest(DailyQuest::Instance());
    // _showing is tested again because a feature's step may just have opened a pop-up; the queue
    // then waits for that one's claim. One request is taken per claim, so two waiting requests
    // need two more claims to clear.
    if (!_waiting.empty() && !_showing) {
        // Moved out before pop_front, which destroys the entry; openNow then works on this local.
        const Waiting next = std::move(_waiting.front());
        _waiting.pop_front();
        openNow(next.init, next.stack, next.fill);
    }
}
