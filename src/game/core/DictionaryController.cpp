/*
 * Shows words with their meanings in a pop-up whose rows come from two pools, one for words and
 * one for meaning lines. The controller opens the view only when the online dictionary is ready,
 * then pushes and fills it. Each entry shows a loading line and asks for its word; the reply
 * replaces that line and refits both pages. Entries reach the meaning pool through the view's
 * instance, so AwakeByUIManager must have made the pools before an entry adds a line.
 */
#include "game/core/DictionaryController.h"

#include "foundation/StringUtils.h"
#include "game/core/OnlineDictionary.h"
#include "game/screens/TrackingManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextGraphic.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/StateChangerController.h"
#include "ui/widgets/VerticalContentSizeFitter.h"

ENGINE_REGISTER_COMPONENT(MeanController);
ENGINE_REGISTER_COMPONENT(WordController);
ENGINE_REGISTER_COMPONENT(DictionaryView);
ENGINE_REGISTER_COMPONENT(DictionaryController);

namespace {
// A numbering prefix before ". " is one short token: a number ("3", "12"), a single letter ("a") or a
// small roman numeral ("iv"). Anything else, a blank or an abbreviation ("Dr"), belongs to the meaning.
constexpr size_t kMaxNumberLength = 3, kMaxRomanLength = 4;

// The three tests are tried in turn: "12" passes as digits, "a" as a single letter and "iv" as a
// roman numeral. "1234" is too long, and "IV" fails because only lower-case numerals count.
bool isNumberingPrefix(std::string_view prefix) {
    // The helper below is true for an empty text, so without this check a value starting with ". "
    // would lose those two characters.
    if (prefix.empty()) return false;
    const auto all = [prefix](auto test) {
        for (const char c : prefix)
            if (!test(c)) return false;
        return true;
    };
    if (prefix.size() <= kMaxNumberLength && all([](char c) { return c >= '0' && c <= '9'; })) return true;
    if (prefix.size() == 1 &&
        ((prefix[0] >= 'a' && prefix[0] <= 'z') || (prefix[0] >= 'A' && prefix[0] <= 'Z')))
        return true;
    return prefix.size() <= kMaxRomanLength && all([](char c) { return c == 'i' || c == 'v' || c == 'x'; });
}
}  // namespace

// ---- MeanController ----

void MeanController::Awake() {
    if (engine::Label* label = _text.Get()) label->SetRichText(false);
}

// "3. to run fast|verb" loses "3. ", splits into "to run fast" and "verb", and becomes "(Verb). to
// run fast". Only the text before the first ". " is tested, so "to run. to flee" stays whole.
// Without exactly two parts and a non-empty second one, the text is returned with just the
// numbering cut.
std::string MeanController::Display(const std::string& value) {
    std::string text = value;
    if (const size_t cut = value.find(". ");
        cut != std::string::npos && isNumberingPrefix(std::string_view(value).substr(0, cut)))
        text = value.substr(cut + 2);
    const std::vector<std::optional<std::string>> parts = StringUtils::SplitOrNull(text, '|', 0);
    if (parts.size() == 2 && parts[1] && !parts[1]->empty()) {
        std::string pos = *parts[1];
        pos[0] = StringUtils::ToUpper(pos.substr(0, 1))[0];
        return "(" + pos + "). " + parts[0].value_or("");
    }
    return text;
}

void MeanController::SetText(const std::string& value) {
    if (engine::Label* label = _text.Get()) {
        label->SetRichText(false);
        label->SetText(Display(value));
    }
}

// ---- WordController ----

void WordController::ClearMeans() {
    DictionaryView* view = DictionaryView::Instance();
    // A line whose object is gone is skipped, and the list is emptied in every case.
    for (const auto& mean : _means)
        if (mean && view) view->MeansPool().PoolDestroy(mean.Get());
    _means.clear();
}

void WordController::addMean(const std::string& value) {
    DictionaryView* view = DictionaryView::Instance();
    if (!view || !_meanTransform) return;
    MeanController* mean = view->MeansPool().PoolInstantiate(_meanTransform.Get());
    mean->SetText(value);
    _means.emplace_back(mean);
}

void WordController::InitAutoDictionaryLoad(const std::string& word) {
    ClearMeans();
    // Set before LookUp is called, so a reply that arrives during the call already matches this
    // entry.
    _loadingWord = word;
    if (_wordText) _wordText->SetText(word);
    addMean(kLoading);
    BaseOnlineDictionary* dictionary =
        BaseOnlineDictionary::Exists() ? BaseOnlineDictionary::Instance() : nullptr;
    // Without a dictionary the entry keeps its word and the loading line.
    if (!dictionary) return;
    const engine::Ref<WordController> self = this;
    dictionary->LookUp(word, [self, word](const std::vector<std::string>& means) {
        // The entry may be gone or showing another word by now.
        WordController* entry = self.Get();
        // If the entry moved on from "cat" to "dog" before the reply for "cat" came, the words
        // differ and the reply is dropped.
        if (!entry || entry->_loadingWord != word) return;
        entry->Init(word, means);
        // The number of lines may have changed with the reply, so the pages need fitting again.
        if (DictionaryView* view = DictionaryView::Instance()) view->RefreshAll();
    });
}

void WordController::Init(const std::string& word, const std::vector<std::string>& means) {
    ClearMeans();
    if (_wordText) _wordText->SetText(word);
    for (const std::string& mean : means) addMean(mean);
    if (means.empty()) addMean(kNoMeaning);
}

std::vector<std::string> WordController::MeanTexts() const {
    std::vector<std::string> texts;
    // Lines without a live object or label are left out, so the result can be shorter than the
    // stored list.
    for (const auto& mean : _means)
        if (mean && mean->Label()) texts.push_back(mean->Label()->text());
    return texts;
}

std::string WordController::WordText() const {
    return _wordText ? _wordText->text() : std::string();
}

// ---- DictionaryView ----

void DictionaryView::AwakeByUIManager() {
    // The templates are switched off so that they don't show as rows themselves. A missing
    // template leaves its pool null, and Init then does nothing.
    if (_wordTemplate) {
        _wordTemplate->SetActive(false);
        _wordsPool = std::make_unique<SimplePoolManager<WordController>>(
            _wordTemplate.Get(), _deactiveTransform.Get(), kPoolInAdvance);
    }
    if (_meanTemplate) {
        _meanTemplate->SetActive(false);
        _meansPool = std::make_unique<SimplePoolManager<MeanController>>(
            _meanTemplate.Get(), _deactiveTransform.Get(), kPoolInAdvance);
    }
    const auto bind = [this](const engine::Ref<engine::Button>& button,
                             void (DictionaryController::*action)(), const char* name) {
        if (!button) return;
        // The listener captures only the member pointer and asks for the controller at the click,
        // so it holds no controller pointer that could go stale.
        ButtonUtils::SetListener(
            button.Get(), [action] { (DictionaryController::Instance()->*action)(); }, this, name);
    };
    bind(_selectedButton, &DictionaryController::OnClickSelected, "selected");
    bind(_allWordsButton, &DictionaryController::OnClickAllWords, "all");
    bind(_closeButton, &DictionaryController::OnClickClose, "close");
}

void DictionaryView::SwitchPage(bool selectedWordTab) {
    _selectedPage = selectedWordTab;
    if (StateChangerController* state = _selectedWordState.Get()) state->Switch(selectedWordTab);
}

void DictionaryView::Init(const std::string& selectedWord, const std::vector<std::string>& words,
                          bool selectedWordTab) {
    if (!_wordsPool || !_meansPool) return;
    for (const auto& entry : _wordControllers) {
        if (!entry) continue;
        // The meaning lines go back to their own pool first; otherwise they would stay attached to
        // a pooled word entry.
        entry->ClearMeans();
        _wordsPool->PoolDestroy(entry.Get());
    }
    _wordControllers.clear();
    SwitchPage(selectedWordTab);
    for (const std::string& word : words) {
        // Without a parent no rows are made, but the selected word's page is still filled below.
        if (!_wordsParent) break;
        WordController* entry = _wordsPool->PoolInstantiate(_wordsParent.Get());
        _wordControllers.emplace_back(entry);
        entry->InitAutoDictionaryLoad(word);
    }
    // This entry belongs to the view rather than the pool, so it is refilled in place and clears
    // its own old lines.
    if (WordController* selected = _wordOnePageController.Get())
        selected->InitAutoDictionaryLoad(selectedWord);
    RefreshAll();
}

void DictionaryView::RefreshAll() {
    // The content is fitted before scrolling because a normalized position is relative to the
    // content's height.
    if (VerticalContentSizeFitter* fitter = _oneWordFitter.Get()) fitter->Refresh(true);
    if (VerticalContentSizeFitter* fitter = _wordsFitter.Get()) fitter->Refresh(true);
    if (engine::ScrollView* scroll = _wordsScroller.Get()) scroll->SetVerticalNormalizedPosition(1);
    if (engine::ScrollView* scroll = _oneWordScroller.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// ---- DictionaryController ----

void DictionaryController::OnGameDictionary(const std::string& word, const std::vector<std::string>& words,
                                            bool selectedWordTab) {
    // Exists is asked first, so Instance is not called when there is no dictionary.
    const BaseOnlineDictionary* dictionary =
        BaseOnlineDictionary::Exists() ? BaseOnlineDictionary::Instance() : nullptr;
    if (!dictionary || !dictionary->DictionaryReady()) return;
    DictionaryView* view = DictionaryView::Instance();
    if (!view) return;
    view->PushUI();
    view->Init(word, words, selectedWordTab);
}

void DictionaryController::OnGameDictionary(const std::vector<std::string>& words) {
    // An empty list opens nothing, and front below needs at least one word.
    if (words.empty()) return;
    OnGameDictionary(words.front(), words, false);
}

void DictionaryController::OnClickSelected() {
    if (DictionaryView* view = DictionaryView::Instance()) view->SwitchPage(true);
}

void DictionaryController::OnClickAllWords() {
    if (DictionaryView* view = DictionaryView::Instance()) view->SwitchPage(false);
}

void DictionaryController::OnClickClose() {
    if (IUIManager* ui = BaseUIManager::Instance()) ui->PopUI();
}
