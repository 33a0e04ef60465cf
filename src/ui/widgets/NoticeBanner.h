#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine

// A message to the player that stands over every screen, whatever the UI shows: a panel at the top
// with a text, shown until its time has run out (unscaled seconds) or the player taps it. It blocks no
// input beside the panel. Template settings: "panel" (the button that closes it, a reference), "text"
// (the message's label, a reference).
class NoticeBanner : public engine::Component {
    ENGINE_TYPE_NAME(NoticeBanner)

public:
    // The resource path of the banner's template.
    static constexpr const char* kTemplate = "SubViews/NoticeBanner";

    // Shows the text (it replaces one already shown) for `seconds`; 0 or less: until tapped.
    void Show(const std::string& text, float seconds);
    void Hide();
    bool IsShown() const;
    const std::string& Text() const;

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Button> _panel;
    engine::Ref<engine::TextGraphic> _text;
    float _secondsLeft = 0;  // unscaled; 0 while shown until tapped
    bool _timed = false;
};
