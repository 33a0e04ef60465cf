/*
 * Shows and hides a panel through its object's active flag, which IsShown also reads, so there is
 * no second record to keep in step. A tap and the countdown in Update both end in Hide.
 */
#include "ui/widgets/NoticeBanner.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"

ENGINE_REGISTER_COMPONENT(NoticeBanner);

void NoticeBanner::Configure(const engine::TemplateProps& props) {
    props.ReadRef("panel", _panel);
    props.ReadRef("text", _text);
}

void NoticeBanner::Awake() {
    const engine::Ref<NoticeBanner> self = this;
    if (_panel) {
        // The callback tests a Ref instead of using a bare this, in case the banner is gone by
        // then.
        _panel->onClick().Subscribe([self] {
            if (self) self->Hide();
        });
        _panel->sceneObject()->SetActive(false);
    }
}

void NoticeBanner::Show(const std::string& text, float seconds) {
    if (_text) _text->SetText(text);
    // Calling Show again restarts the time in full.
    _timed = seconds > 0;
    _secondsLeft = _timed ? seconds : 0;
    if (_panel) _panel->sceneObject()->SetActive(true);
}

void NoticeBanner::Hide() {
    _timed = false;
    if (_panel) _panel->sceneObject()->SetActive(false);
}

bool NoticeBanner::IsShown() const {
    return _panel && _panel->sceneObject()->activeSelf();
}

const std::string& NoticeBanner::Text() const {
    // Static, so the returned reference stays valid when there is no label.
    static const std::string none;
    return _text ? _text->text() : none;
}

void NoticeBanner::Update() {
    if (!_timed) return;
    _secondsLeft -= engine::Time::unscaledDeltaTime();
    if (_secondsLeft <= 0) Hide();
}
