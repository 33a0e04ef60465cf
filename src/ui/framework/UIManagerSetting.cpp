/*
 * Fills the UI manager's settings from template properties; each switch and its value are read
 * independently, so a time given without its switch is stored while the switch stays false.
 */
#include "ui/framework/UIManagerSetting.h"

#include "platform/engine/Template.h"

void UIManagerSetting::Read(const engine::TemplateProps& props) {
    props.Read("customDefaultTransitionTime", CustomDefaultTransitionTime);
    props.Read("defaultTransitionTime", DefaultTransitionTime);
    props.Read("customTabFadeTime", CustomTabFadeTime);
    props.Read("tabFadeTime", TabFadeTime);
    props.Read("customPopUpBlackImageAlpha", CustomPopUpBlackImageAlpha);
    props.Read("defaultPopUpBlackImageAlpha", DefaultPopUpBlackImageAlpha);
    props.Read("editorBannerHeight", EditorBannerHeight);
}
