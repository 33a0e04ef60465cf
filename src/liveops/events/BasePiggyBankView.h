#pragma once

#include "ui/framework/MainView.h"

// The piggy bank's main view (template "PiggyBankView"): the pig, its markers and thresholds, the buy or
// free button. Its layout comes with its template; until it is built, opening it only logs.
class BasePiggyBankView : public MainView<BasePiggyBankView> {
    ENGINE_TYPE_NAME(BasePiggyBankView)
};

class TLPiggyBankView : public BasePiggyBankView {
    ENGINE_TYPE_NAME(TLPiggyBankView)
};
