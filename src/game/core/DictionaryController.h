#pragma once

#include <memory>
#include <string>
#include <vector>
#include "foundation/AutoCreateSingleton.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextGraphic.h"
#include "ui/framework/PopUpView.h"
#include "ui/widgets/SimplePoolManager.h"
#include "ui/widgets/StateChangerController.h"
#include "ui/widgets/VerticalContentSizeFitter.h"

// One meaning of a word, shown as plain text: a numbering prefix ("3. ") is cut, and a part of speech
// after "|" comes first in parentheses ("(Verb). to run fast"). The label never reads markup, so a
// meaning's text reaches the screen as it is.
//
// Template settings: "text" (the label).
class MeanController : public engine::Component {
    ENGINE_TYPE_NAME(MeanController)

public:
    void SetText(const std::string& value);
    // The text a stored meaning is shown as.
    static std::string Display(const std::string& value);
    engine::Label* Label() const { return _text.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Label> _text;

    ENGINE_COMPONENT_FIELDS(MeanController, engine::Component) { ENGINE_FIELD(_text, "text"); }
};

// One word of the dictionary with its meanings. The entry remembers the word it is loading and takes
// only that word's reply, so a late reply never lands on an entry that shows another word by then.
//
// Template settings: "meanTransform", "wordText".
class WordController : public engine::Component {
    ENGINE_TYPE_NAME(WordController)

public:
    static constexpr const char* kLoading = "Loading...";
    static constexpr const char* kNoMeaning = "Loading....";

    // Shows the word with "Loading..." and looks it up; the meanings replace it when they arrive.
    void InitAutoDictionaryLoad(const std::string& word);
    // Shows the word with its meanings ("Loading...." when there is none).
    void Init(const std::string& word, const std::vector<std::string>& means);
    // Every meaning line back to the pool.
    void ClearMeans();

    const std::string& LoadingWord() const { return _loadingWord; }
    // The texts of the meaning lines, in order.
    std::vector<std::string> MeanTexts() const;
    std::string WordText() const;

private:
    void addMean(const std::string& value);

    engine::Ref<engine::Transform> _meanTransform;
    engine::Ref<engine::TextGraphic> _wordText;
    std::vector<engine::Ref<MeanController>> _means;
    std::string _loadingWord;

    ENGINE_COMPONENT_FIELDS(WordController, engine::Component) {
        ENGINE_FIELD(_meanTransform, "meanTransform");
        ENGINE_FIELD(_wordText, "wordText");
    }
};

class DictionaryController;

// The dictionary pop-up: a page with the selected word and its meanings, and a page with every word of
// the context and theirs.
//
// Template settings: "wordTemplate", "meanTemplate", "selectedButton", "allWordsButton", "closeButton",
// "deactiveTransform", "wordsParent", "oneWordFitter", "wordsFitter", "wordOnePageController",
// "selectedWordState", "wordsScroller", "oneWordScroller".
class DictionaryView : public PopUpView<DictionaryView> {
    ENGINE_TYPE_NAME(DictionaryView)

public:
    static constexpr int32_t kPoolInAdvance = 5;

    // Fills both pages: `words` on the all-words page, `selectedWord` on the other, and shows the
    // selected-word page when selectedWordTab.
    void Init(const std::string& selectedWord, const std::vector<std::string>& words, bool selectedWordTab);
    // Both pages refitted and scrolled to the top.
    void RefreshAll();
    void SwitchPage(bool selectedWordTab);

    SimplePoolManager<WordController>& WordsPool() { return *_wordsPool; }
    SimplePoolManager<MeanController>& MeansPool() { return *_meansPool; }
    const std::vector<engine::Ref<WordController>>& WordControllers() const { return _wordControllers; }
    WordController* SelectedWord() const { return _wordOnePageController.Get(); }
    bool IsSelectedPage() const { return _selectedPage; }
    engine::Button* AllWordsButton() const { return _allWordsButton.Get(); }
    engine::Button* SelectedButton() const { return _selectedButton.Get(); }
    engine::Button* CloseButton() const { return _closeButton.Get(); }

    void AwakeByUIManager() override;

private:
    engine::Ref<engine::SceneObject> _wordTemplate;
    engine::Ref<engine::SceneObject> _meanTemplate;
    engine::Ref<engine::Button> _selectedButton;
    engine::Ref<engine::Button> _allWordsButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Transform> _deactiveTransform;
    engine::Ref<engine::Transform> _wordsParent;
    engine::Ref<VerticalContentSizeFitter> _oneWordFitter;
    engine::Ref<VerticalContentSizeFitter> _wordsFitter;
    engine::Ref<WordController> _wordOnePageController;
    engine::Ref<StateChangerController> _selectedWordState;
    engine::Ref<engine::ScrollView> _wordsScroller;
    engine::Ref<engine::ScrollView> _oneWordScroller;

    std::unique_ptr<SimplePoolManager<WordController>> _wordsPool;
    std::unique_ptr<SimplePoolManager<MeanController>> _meansPool;
    std::vector<engine::Ref<WordController>> _wordControllers;
    bool _selectedPage = true;

    ENGINE_COMPONENT_FIELDS(DictionaryView, PopUpView<DictionaryView>) {
        ENGINE_FIELD(_wordTemplate, "wordTemplate");
        ENGINE_FIELD(_meanTemplate, "meanTemplate");
        ENGINE_FIELD(_selectedButton, "selectedButton");
        ENGINE_FIELD(_allWordsButton, "allWordsButton");
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_deactiveTransform, "deactiveTransform");
        ENGINE_FIELD(_wordsParent, "wordsParent");
        ENGINE_FIELD(_oneWordFitter, "oneWordFitter");
        ENGINE_FIELD(_wordsFitter, "wordsFitter");
        ENGINE_FIELD(_wordOnePageController, "wordOnePageController");
        ENGINE_FIELD(_selectedWordState, "selectedWordState");
        ENGINE_FIELD(_wordsScroller, "wordsScroller");
        ENGINE_FIELD(_oneWordScroller, "oneWordScroller");
    }
};

// Opens the dictionary pop-up (made on first use under "---Game---").
class DictionaryController : public GameTransformSingleton<DictionaryController> {
    ENGINE_TYPE_NAME(DictionaryController)

public:
    // Once the dictionary is open: pushes the pop-up and fills it; otherwise nothing happens.
    void OnGameDictionary(const std::string& word, const std::vector<std::string>& words,
                          bool selectedWordTab);
    // The first word selected and the all-words page shown (level complete).
    void OnGameDictionary(const std::vector<std::string>& words);
    void OnClickSelected();
    void OnClickAllWords();
    void OnClickClose();
};
