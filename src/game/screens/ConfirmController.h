#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/TLUIControllerView.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"

class ConfirmController;

// A picture of the confirmation: the game's own art (a sprite) or a picture a feature loaded or
// downloaded (a texture); empty when neither is set.
struct ConfirmPicture {
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::Texture> texture;

    bool empty() const { return !sprite && !texture; }
};

// The thank-you pop-up of every reward from outside a level: a purchase, the remove-ads thanks, coins
// or items of a rewarded video, a free piggy bank. It shows "Thank You", a description, a centre picture,
// an amount line with a small icon and, for bundles and offers, the booster counts; its one claim button
// (or the back key, which does the same) can be used once per showing.
//
// Template settings (beside the pop-up's "setting"): sprites "watchCoinIcon", "removeAdsIcon",
// "bundleIcons" (five, bundles 1 to 5), "coinTexture" (the small coin icon); "titleText",
// "descriptionText", "centerIconObject" (the centre picture's holder), "purchasedIconRaw" and
// "purchasedIconImage" (the centre picture as a texture or a sprite, at one place), "purchasedCoinText",
// "smallIconRawImage" and "smallIconImage" (the small icon, likewise), "coinContentFitter" (the amount
// row), "boosterObject" (the badge row), "hintObject", "magicObject", "megaObject", "hintText",
// "magicText", "megaText", "claimButton".
class ConfirmView : public TLPopUpUIView<ConfirmController, ConfirmView> {
    ENGINE_TYPE_NAME(ConfirmView)

public:
    // How the amount and booster rows sit (anchored y in design units).
    enum class LayoutCase { Plain, Bundle, Offer };
    static constexpr float kBundleAmountY = -257.8f, kBundleBoosterY = -389;
    static constexpr float kOfferAmountY = -17, kOfferBoosterY = -170, kOfferNoBoosterAmountY = -100;
    static constexpr float kPlainAmountY = -326;
    static constexpr int32_t kBundleCount = 5;

    // One layout of a purchase, first match: remove ads, bundle (`bundle` not -1; a number without an
    // icon is refused with a log line and the next layout is taken), loop or one-time offer, holiday,
    // piggy, coin pack. `centerIcon` is the coin pack's picture.
    void InitPurchased(int32_t coin, int32_t hint, int32_t magic, int32_t mega,
                       const ConfirmPicture& centerIcon, bool isRemoveAd, bool isFetchingRemoveAds,
                       int32_t bundle, bool isLoopOrOneTime, bool isHolidayOffer,
                       const std::shared_ptr<engine::Texture>& holidayOfferIcon, bool isPiggyBank,
                       const std::shared_ptr<engine::Texture>& piggyIcon);
    // The video layouts: coins, an item, tokens.
    void InitWatchCoin(int32_t coin);
    void InitWatchCustom(int32_t nItem, const ConfirmPicture& bigTexture, const ConfirmPicture& smallTexture);
    void InitWatchToken(int32_t nTokenReceived, const ConfirmPicture& token,
                        const ConfirmPicture& smallTokenTexture);
    // The free-piggy layout, with the piggy view's picture when it has one.
    void InitFreePiggy(int32_t coin, const ConfirmPicture& piggyPicture);
    // Nothing to lay out.
    void InitFeedback() {}
    // Coins fly from the centre picture to the coin bar, whose number then runs up to the player's coins.
    void SpawnCoinToMoneyInfo();

    // The claim name the current showing is tracked under ("" before the first).
    const std::string& ClaimName() const { return _claimName; }
    // The claim of the current showing, when it was not used yet: what the button and the back key run.
    void Claim();

    void AwakeByUIManager() override;

protected:
    void onBackHandle() override { Claim(); }

private:
    struct Layout {
        std::string description;
        ConfirmPicture picture;
        int32_t hint = 0, magic = 0, mega = 0;
        LayoutCase layoutCase = LayoutCase::Plain;
        std::string amount;
        bool smallIconShown = true;
        ConfirmPicture smallIcon;
        std::string claimName;
    };
    // The common steps of every layout.
    void show(const Layout& layout);
    static void setPicture(engine::Image* image, engine::RawImage* raw, const ConfirmPicture& picture);
    static void setY(engine::Component* part, float y);
    bool readSprites(const engine::TemplateProps& props, std::string_view key,
                     std::vector<std::shared_ptr<engine::Sprite>>& out);

    std::shared_ptr<engine::Sprite> _watchCoinIcon;
    std::shared_ptr<engine::Sprite> _removeAdsIcon;
    std::vector<std::shared_ptr<engine::Sprite>> _bundleIcons;
    std::shared_ptr<engine::Sprite> _coinTexture;
    engine::Ref<engine::TextGraphic> _titleText;
    engine::Ref<engine::TextGraphic> _descriptionText;
    engine::Ref<engine::SceneObject> _centerIconObject;
    engine::Ref<engine::RawImage> _purchasedIconRaw;
    engine::Ref<engine::Image> _purchasedIconImage;
    engine::Ref<engine::TextGraphic> _purchasedCoinText;
    engine::Ref<engine::RawImage> _smallIconRawImage;
    engine::Ref<engine::Image> _smallIconImage;
    engine::Ref<HorizontalContentSizeFitter> _coinContentFitter;
    engine::Ref<engine::SceneObject> _boosterObject;
    engine::Ref<engine::SceneObject> _hintObject, _magicObject, _megaObject;
    engine::Ref<engine::TextGraphic> _hintText, _magicText, _megaText;
    engine::Ref<engine::Button> _claimButton;
    std::string _claimName;
    std::function<void()> _claim;  // the current showing's claim; empty once used

    ENGINE_COMPONENT_FIELDS(ConfirmView, TLPopUpUIView<ConfirmController, ConfirmView>) {
        ENGINE_FIELD(_watchCoinIcon, "watchCoinIcon", engine::field::Asset("sprites"));
        ENGINE_FIELD(_removeAdsIcon, "removeAdsIcon", engine::field::Asset("sprites"));
        ENGINE_FIELD(_bundleIcons, "bundleIcons", engine::field::ReadWith(&ConfirmView::readSprites));
        ENGINE_FIELD(_coinTexture, "coinTexture", engine::field::Asset("sprites"));
        ENGINE_FIELD(_titleText, "titleText");
        ENGINE_FIELD(_descriptionText, "descriptionText");
        ENGINE_FIELD(_centerIconObject, "centerIconObject");
        ENGINE_FIELD(_purchasedIconRaw, "purchasedIconRaw");
        ENGINE_FIELD(_purchasedIconImage, "purchasedIconImage");
        ENGINE_FIELD(_purchasedCoinText, "purchasedCoinText");
        ENGINE_FIELD(_smallIconRawImage, "smallIconRawImage");
        ENGINE_FIELD(_smallIconImage, "smallIconImage");
        ENGINE_FIELD(_coinContentFitter, "coinContentFitter");
        ENGINE_FIELD(_boosterObject, "boosterObject");
        ENGINE_FIELD(_hintObject, "hintObject");
        ENGINE_FIELD(_magicObject, "magicObject");
        ENGINE_FIELD(_megaObject, "megaObject");
        ENGINE_FIELD(_hintText, "hintText");
        ENGINE_FIELD(_magicText, "magicText");
        ENGINE_FIELD(_megaText, "megaText");
        ENGINE_FIELD(_claimButton, "claimButton");
    }
};

// Opens the thank-you pop-up. Each opening makes the showing's own claim behaviour (ConfirmInit) and
// plays the chest sound; a showing asked for while another is open waits for that one's claim and then
// opens (in the order asked), so no showing loses its claim. Made on first use under "---Game---".
class ConfirmController : public TLPopUpUIController<ConfirmController, ConfirmView> {
    ENGINE_TYPE_NAME(ConfirmController)

public:
    // What a showing does when claimed.
    struct ConfirmInit {
        bool SpawnCoinFX = false;                // coins fly from the centre picture to the coin bar
        bool FromWeeklyEvent = false;            // the weekly event resumes
        bool FromWeeklyEventWatchToken = false;  // passed to that resume: the reward was tokens
        bool FromDailyQuest = false;             // the daily quests resume
    };

    // A purchase (started anywhere) or the remove-ads thanks: replaces the top pop-up when it is the
    // starter/loyal, one-time or loop offer pop-up, else pushed. Coins fly when `coin` > 0.
    void OnGameConfirmPurchasedPackage(int32_t coin, int32_t hint, int32_t magic, int32_t mega,
                                       const std::shared_ptr<engine::Sprite>& confirmSprite, bool isRemoveAd,
                                       bool isFetchingRemoveAds, int32_t bundle, bool isLoopOrOneTime,
                                       bool isHolidayOffer,
                                       const std::shared_ptr<engine::Texture>& holidayOfferIcon,
                                       bool isPiggyBank, const std::shared_ptr<engine::Texture>& piggyIcon);
    // Coins of a video from the shop or the play screen: replaces the video offer pop-up when it is the
    // top view, else pushed; coins fly.
    void OnGameWatchComplete(int32_t coinReceived);
    // The weekly event's videos: coins (they fly), an item, tokens; the weekly event resumes on claim.
    void OnGameWatchCompleteFromWeeklyEvent(int32_t coinReceived);
    void OnGameWatchCompleteFromWeeklyEventSpin(int32_t nItem,
                                                const std::shared_ptr<engine::Texture>& bigTexture,
                                                const std::shared_ptr<engine::Texture>& smallTexture);
    void OnGameWatchTokenFromWeeklyEvent(int32_t nTokenReceived,
                                         const std::shared_ptr<engine::Texture>& tokenTexture,
                                         const std::shared_ptr<engine::Texture>& smallTokenTexture);
    // The daily quests' doubled reward: coins fly, the daily quests resume on claim.
    void OnGameWatchDailyQuestReward(int32_t coinReceived);
    // A free piggy bank opened: coins fly.
    void OnGamePiggyGetFree(int32_t coin);
    // The claim: the click sound, the coin flight when due, the pop-up closed, the feature that opened
    // it resumed; then the next waiting showing opens.
    void OnClickClaim();

    const ConfirmInit& CurrentInit() const { return _confirmInit; }
    // A showing is open and not claimed yet.
    bool IsShowing() const { return _showing; }
    // Showings waiting for the open one.
    size_t WaitingCount() const { return _waiting.size(); }

private:
    enum class Stack { Push, ReplaceOffer, ReplaceWatch };
    // Opens now, or after the open showing's claim.
    void open(ConfirmInit init, Stack stack, std::function<void(ConfirmView&)> fill);
    void openNow(const ConfirmInit& init, Stack stack, const std::function<void(ConfirmView&)>& fill);

    ConfirmInit _confirmInit;
    bool _showing = false;
    struct Waiting {
        ConfirmInit init;
        Stack stack;
        std::function<void(ConfirmView&)> fill;
    };
    std::deque<Waiting> _waiting;
};
