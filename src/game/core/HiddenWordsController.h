#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "game/core/TLUIControllerView.h"
#include "platform/engine/ComponentFields.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/RoundedBarValueController.h"
#include "ui/widgets/SmoothSetters.h"
#include "ui/widgets/StateChangerController.h"
#include "ui/widgets/VerticalContentSizeFitter.h"

class HiddenWordsController;

// One word of the bonus-words list: a tap opens its meaning.
//
// Template settings: "text" (rich-text label, the word as stored), "textLegacy" (plain text, upper
// case), "button".
class WordButtonController : public engine::Component {
    ENGINE_TYPE_NAME(WordButtonController)

public:
    void InitWord(const std::string& word);
    const std::string& Word() const { return _word; }
    engine::Button* Button() const { return _button.Get(); }

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Text> _textLegacy;
    engine::Ref<engine::Button> _button;
    std::string _word;
    bool _bound = false;

    ENGINE_COMPONENT_FIELDS(WordButtonController, engine::Component) {
        ENGINE_FIELD(_text, "text");
        ENGINE_FIELD(_textLegacy, "textLegacy");
        ENGINE_FIELD(_button, "button");
    }
};

// One line of four words of the bonus-words list.
//
// Template settings: "wordButtons" (four or more).
class WordsLineController : public engine::Component {
    ENGINE_TYPE_NAME(WordsLineController)

public:
    // Every button hidden and none in use.
    void Clear();
    // The next free button shows the word.
    void AddWord(const std::string& word);
    int32_t nWord = 0;
    const std::vector<engine::Ref<WordButtonController>>& WordButtons() const { return _wordButtons; }

private:
    std::vector<engine::Ref<WordButtonController>> _wordButtons;

    ENGINE_COMPONENT_FIELDS(WordsLineController, engine::Component) {
        ENGINE_FIELD(_wordButtons, "wordButtons");
    }
};

// The bonus-words pop-up: the chest's progress towards its target, the reward, the claim button, and
// two tabs of words (this level's, or every bonus word found).
//
// Template settings: "closeButton", "currentLevelButton", "wordFoundButton", "claimButton",
// "tutorialButton", "wordFoundStateChanger", "wordsLineTemplate", "wordsLinesParentContentFitter",
// "progressValue", "progressBarText", "progressObject", "descriptionText", "coinText", "chestAnimator",
// "moneyText".
class HiddenWordsView : public TLPopUpUIView<HiddenWordsController, HiddenWordsView> {
    ENGINE_TYPE_NAME(HiddenWordsView)

public:
    static constexpr int32_t kWordsPerLine = 4;
    static constexpr float kBarDelay = 0.5f, kBarTime = 1, kClaimShowDelay = 1.5f;

    HiddenWordsView();
    // Lays the words out four to a line, on the level tab or the total tab.
    void InitPage(const std::vector<std::string>& words, bool isTotalWordFoundTab);
    // The chest's progress from `before` to `after` words of nWordNeed, the reward, and the claim button
    // when the chest can be claimed.
    void Init(int32_t before, int32_t after, int32_t nWordNeed, int32_t coinToReceive, bool canReceive,
              bool initStaticChest);
    // The claim: the chest opens and its coins fly to the coin bar.
    void AnimateEatCoin();
    // The player's coins (written by the coin bar).
    void SetMoneyText(const std::string& text);

    const std::vector<std::string>& ShowingWords() const { return _showingWords; }
    const std::vector<engine::Ref<WordsLineController>>& WordsLines() const { return _wordsLineControllers; }
    bool IsClaimShown() const;
    const engine::TextGraphic* ProgressText() const { return _progressBarText.Get(); }
    const engine::TextGraphic* RewardText() const { return _coinText.Get(); }
    float ProgressShown() const { return _progressValueSmoothSetter->lastValue(); }
    engine::Button* ClaimButton() const { return _claimButton.Get(); }
    engine::Button* CloseButton() const { return _closeButton.Get(); }
    engine::Button* TotalTabButton() const { return _wordFoundButton.Get(); }
    engine::Button* LevelTabButton() const { return _currentLevelButton.Get(); }

    void AwakeByUIManager() override;

private:
    void showClaim(bool claim);

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _currentLevelButton;
    engine::Ref<engine::Button> _wordFoundButton;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Button> _tutorialButton;
    engine::Ref<StateChangerController> _wordFoundStateChanger;
    engine::Ref<engine::SceneObject> _wordsLineTemplate;
    engine::Ref<VerticalContentSizeFitter> wordsLinesParentContentFitter;
    engine::Ref<RoundedBarValueController> _progressValue;
    engine::Ref<engine::TextGraphic> _progressBarText;
    engine::Ref<engine::SceneObject> _progressObject;
    engine::Ref<engine::SceneObject> _descriptionText;
    engine::Ref<engine::TextGraphic> _coinText;
    engine::Ref<engine::Animator> _chestAnimator;
    engine::Ref<engine::TextGraphic> MoneyText;

    std::vector<engine::Ref<WordsLineController>> _wordsLineControllers;
    std::unique_ptr<SmoothFloatSetter> _progressValueSmoothSetter;
    std::vector<std::string> _showingWords;

    ENGINE_COMPONENT_FIELDS(HiddenWordsView, TLPopUpUIView<HiddenWordsController, HiddenWordsView>) {
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_currentLevelButton, "currentLevelButton");
        ENGINE_FIELD(_wordFoundButton, "wordFoundButton");
        ENGINE_FIELD(_claimButton, "claimButton");
        ENGINE_FIELD(_tutorialButton, "tutorialButton");
        ENGINE_FIELD(_wordFoundStateChanger, "wordFoundStateChanger");
        ENGINE_FIELD(_wordsLineTemplate, "wordsLineTemplate");
        ENGINE_FIELD(wordsLinesParentContentFitter, "wordsLinesParentContentFitter");
        ENGINE_FIELD(_progressValue, "progressValue");
        ENGINE_FIELD(_progressBarText, "progressBarText");
        ENGINE_FIELD(_progressObject, "progressObject");
        ENGINE_FIELD(_descriptionText, "descriptionText");
        ENGINE_FIELD(_coinText, "coinText");
        ENGINE_FIELD(_chestAnimator, "chestAnimator");
        ENGINE_FIELD(MoneyText, "moneyText");
    }
};

// The bonus-words chest's rules and the pop-up's buttons (made on first use under "---Game---").
class HiddenWordsController : public TLPopUpUIController<HiddenWordsController, HiddenWordsView> {
    ENGINE_TYPE_NAME(HiddenWordsController)

public:
    // Input stays blocked this long after a claim; then the pop-up is refreshed.
    static constexpr float kClaimTime = 2;

    // The bonus words found and not yet paid (uncounted plus current) fill the next chest.
    static bool CanReceiveReward();

    // Opens (or refreshes) the pop-up for level iLevel: uncounted words move into the chest while it has
    // room, and the page shows the level's bonus words.
    void OnGameHiddenWords(int32_t iLevel, bool fromFTUE, bool initStaticChest);
    void OnClickClaim();
    void OnClickClose();
    void OnClickCurrentLevelTab();
    void OnClickTotalWordFound();
    void OnClickTutorial();
    // The meaning of a listed word, with the page's words.
    void OnClickWord(const std::string& word);

private:
    static void playButtonSound();

    bool _justShowFTUE = false;
    int32_t _lastILevel = 0;
};
