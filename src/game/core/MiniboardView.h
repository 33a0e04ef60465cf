#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/SubView.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class ChangableRectContent;

// The drop-down notice at the top of the play screen: a word already found, a bonus word already found
// (with the bonus-word icon), or a short message. A notice slides down over 1 s, stays 2 s and slides
// back over 1 s; a new one restarts from the top.
//
// Template settings: "miniboardObject" (the sliding panel), "miniboardText" (a text with colour tags),
// "miniboardFitter", "hiddenWordIconOnMiniBoard".
class MiniboardView : public SubView<MiniboardView> {
    ENGINE_TYPE_NAME(MiniboardView)

public:
    static constexpr const char* kWordColor = "#7e170a";
    static constexpr float kSlideTime = 1, kHideDelay = 3;
    // The panel's height below the top safe-area inset, design units.
    static constexpr float kPanelHeight = 240;

    void TriggerWordFound(const std::string& word);
    void TriggerHiddenWordFound(const std::string& word);
    void TriggerText(const std::string& text);

    // The text of the last notice.
    std::string NoticeText() const;
    bool IsIconShown() const;
    float YShow() const { return _yShow; }
    float YHidden() const { return _yHidden; }

    void AwakeByUIManager() override;
    void Configure(const engine::TemplateProps& props) override;

private:
    void triggerMiniboard(const std::string& text, bool icon);

    engine::Ref<engine::RectTransform> _miniboardObject;
    engine::Ref<engine::Text> _miniboardText;
    engine::Ref<ChangableRectContent> _miniboardFitter;
    engine::Ref<engine::SceneObject> _hiddenWordIconOnMiniBoard;
    float _yShow = 0;
    float _yHidden = 0;
};
