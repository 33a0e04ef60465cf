/*
 * Fills the current pig with coins, keeps it within the configured capacity and derives the entry
 * buttons' state from the amount. Init puts the default thresholds in force and requests the
 * configuration, whose answers replace them through ApplyConfig. Adding coins, the button state
 * and a tap all clamp the amount first, so a lowered capacity takes effect at the next such call.
 */
#include "liveops/events/BasePiggyBank.h"

#include <cmath>

#include "foundation/CalculatingUtils.h"
#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"
#include "liveops/events/BasePiggyBankView.h"
#include "liveops/events/TLPiggyBankButton.h"
#include "platform/json/Json.h"
#include "services/RemoteConfigUtils.h"

void BasePiggyBank::Log(const std::string& text) {
    LogUtils::Log("[Piggy] " + text);
}

void BasePiggyBank::Init() {
    _coinsToEarn = coinsToEarnDefault();
    const engine::Ref<BasePiggyBank> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(piggyBankPlayFabKey(), true, false,
                                              [self](const std::string& json, bool isCache) {
                                                  // The answer can arrive after this object is gone,
                                                  // so the reference is tested before use.
                                                  if (self) self->ApplyConfig(json, isCache);
                                              });
}

void BasePiggyBank::ApplyConfig(const std::string& json, bool isCache) {
    // Parsing into a local record leaves the thresholds and the availability in force untouched
    // when the text cannot be read.
    PiggyBankJson config;
    try {
        config = engine::json::FromText<PiggyBankJson>(json);
    } catch (const engine::json::ParseError&) {
        return;
    }
    if (config.coinsToEarnPerPiggy.empty()) return;  // no threshold to go by: keep the ones in force
    _piggyAvailableOnPlayfab = config.piggyBankAvailable;
    _coinsToEarn = config.coinsToEarnPerPiggy;
    Log(std::string("Callback: ") + (isCache ? "CACHE" : "PLAYFAB") +
        "..., enable: " + (_piggyAvailableOnPlayfab ? "True" : "False") +
        ", coins: " + ListUtils::ToOneLineString(_coinsToEarn, ","));
}

int32_t BasePiggyBank::theFirstStateCoinToEarnPerPig() const {
    // The first entry is the buying threshold and the last is the capacity, so a list with one
    // entry uses it for both.
    return _coinsToEarn.empty() ? 0 : _coinsToEarn.front();
}

int32_t BasePiggyBank::maxCoinToEarnPerPig() const {
    return _coinsToEarn.empty() ? 0 : _coinsToEarn.back();
}

bool BasePiggyBank::IsThisCoinBeforeAndAfter1stMilestone(int32_t a, int32_t b) const {
    const int32_t first = theFirstStateCoinToEarnPerPig();
    // True only for the step that crosses the threshold: with 300, going from 290 to 310 counts,
    // but from 300 to 310 does not.
    return a < first && first <= b;
}

bool BasePiggyBank::IsThisCoinBeforeAndAfter2ndMilestone(int32_t a, int32_t b) const {
    const int32_t capacity = maxCoinToEarnPerPig();
    return a < capacity && capacity <= b;
}

bool BasePiggyBank::IsPiggyAvailable() const {
    return _piggyAvailableOnPlayfab && isPiggyFTUEAvailable();
}

void BasePiggyBank::CheckCoinPiggy() {
    float& c = Data().pigData.currentPiggyFloatCoin;
    const auto capacity = static_cast<float>(maxCoinToEarnPerPig());
    // Without thresholds the capacity is 0 and this would empty the pig, so Init must have run
    // before.
    if (c >= capacity) c = capacity;
}

bool BasePiggyBank::CanAddCoinToPiggy() {
    if (!IsPiggyAvailable()) return false;
    CheckCoinPiggy();
    return GetCurrentPiggyCoin() < static_cast<float>(maxCoinToEarnPerPig());
}

float BasePiggyBank::AddCoinToPiggy(float nCoin) {
    float& c = Data().pigData.currentPiggyFloatCoin;
    const float before = c;
    c += nCoin;
    CheckCoinPiggy();
    Log("Added to piggy: " + StringUtils::FloatToString(c - before) + ", " +
        StringUtils::FloatToString(CalculatingUtils::Round(c, 2)) + "(->" +
        std::to_string(GetCoinEarnWhenBought()) + ")/" + std::to_string(maxCoinToEarnPerPig()));
    // `c` refers to the clamped field, so this is what really went in: 95 plus 10 with a capacity
    // of 100 returns 5. Call CanAddCoinToPiggy first, as it brings an amount above the capacity
    // down before `before` is read.
    return c - before;
}

BasePiggyBank::ButtonState BasePiggyBank::GetPiggyButtonState() {
    if (!IsPiggyAvailable()) return ButtonState::DISABLED_STATE;
    CheckCoinPiggy();
    const float c = GetCurrentPiggyCoin();
    if (c < static_cast<float>(theFirstStateCoinToEarnPerPig())) return ButtonState::COIN_STATE;
    // The unseen notification outranks a full pig. With thresholds 300 and 600, 600 coins give
    // NOTI_STATE until the button is tapped and FULL_STATE afterwards, while 450 seen coins give
    // COIN_STATE.
    if (!Data().pigData.notifyTagOpenedUi) return ButtonState::NOTI_STATE;
    return c < static_cast<float>(maxCoinToEarnPerPig()) ? ButtonState::COIN_STATE : ButtonState::FULL_STATE;
}

std::string BasePiggyBank::GetPiggyNameForTracking() const {
    // iPig counts from 0, so the first pig is "piggy_1_1" while filling. Fullness is judged on
    // whole coins: 599.9 of 600 still ends in "1".
    const int32_t iPig = Data().iPig;
    return "piggy_" + (iPig == 4 ? std::string("fr") : std::to_string(iPig + 1)) + "_" +
           (GetCoinEarnWhenBought() == maxCoinToEarnPerPig() ? "2" : "1");
}

void BasePiggyBank::OnClickPiggyBankButton() {
    CheckCoinPiggy();
    if (GetPiggyButtonState() == ButtonState::NOTI_STATE) {
        Data().pigData.notifyTagOpenedUi = true;
        savePlayerData("disable noti state after open piggy ui");
    }
    BasePiggyBankView::Instance()->PushUI();
}

void BasePiggyBank::AddPiggyButton(BasePiggyBankButton* button) {
    // Removes buttons that no longer exist and an earlier entry of this one, so registering twice
    // keeps a single entry.
    std::erase_if(_buttons, [button](const engine::Ref<BasePiggyBankButton>& known) {
        return !known || known.Get() == button;
    });
    _buttons.emplace_back(button);
}

std::vector<BasePiggyBankButton*> BasePiggyBank::PiggyButtons() const {
    std::vector<BasePiggyBankButton*> buttons;
    for (const auto& button : _buttons)
        if (button) buttons.push_back(button.Get());
    return buttons;
}
