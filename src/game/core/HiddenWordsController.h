#pragma once

#include "game/core/TLUIControllerView.h"

class HiddenWordsController;

// The bonus-words pop-up: the chest that bonus words fill.
class HiddenWordsView : public TLPopUpUIView<HiddenWordsController, HiddenWordsView> {
    ENGINE_TYPE_NAME(HiddenWordsView)
};

// The bonus-words chest's rules (made on first use under "---Game---").
class HiddenWordsController : public TLPopUpUIController<HiddenWordsController, HiddenWordsView> {
    ENGINE_TYPE_NAME(HiddenWordsController)

public:
    // The bonus words found and not yet paid (uncounted plus current) fill the next chest.
    static bool CanReceiveReward();
};
