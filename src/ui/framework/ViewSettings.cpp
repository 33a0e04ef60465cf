/*
 * Reads the settings records of main views, pop-ups and sub views from template properties. Each
 * level reads its base's keys first and then its own, all from the same flat record; only the
 * transitions are nested, each in a record of its own.
 */
#include "ui/framework/ViewSettings.h"

#include <string>

#include "platform/engine/Template.h"

void TransitionCreators::Read(const engine::TemplateProps& props) {
    const engine::Json* list = props.Raw("transitions");
    if (!list) return;
    if (!list->is_array()) {
        props.Error("transitions", "expected an array of transition records, got " + list->dump());
        return;
    }
    // Starts with one default record per entry, so a bad entry is reported but keeps its place as
    // a plain show/hide: a FADE record followed by the number 5 gives a fade and a show/hide. An
    // empty array gives no transitions.
    std::vector<TransitionCreator> transitions(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        if (!(*list)[i].is_object()) {
            props.Error("transitions", "expected a transition record, got " + (*list)[i].dump());
            continue;
        }
        const engine::TemplateProps record =
            props.Nested((*list)[i], "transitions[" + std::to_string(i) + "]");
        transitions[i].Read(record);
        record.ReportUnreadKeys();
    }
    // Replaces the default list rather than adding to it; the early returns above leave that
    // default in place.
    Transitions = std::move(transitions);
}

void AllowTabTransitionSetting::Read(const engine::TemplateProps& props) {
    _transitionCreators.Read(props);
    props.Read("isTabTransition", _isTabTransition);
}

void NonAllowTabTransitionSetting::Read(const engine::TemplateProps& props) {
    _transitionCreators.Read(props);
}

template <class TTransitionSetting>
void BaseViewSettingOf<TTransitionSetting>::Read(const engine::TemplateProps& props) {
    TransitionSetting.Read(props);
    props.Read("customTransitionTime", _customTransitionTime);
    props.Read("transitionTime", _transitionTime);
}

template <class TTransitionSetting>
void UIViewSettingOf<TTransitionSetting>::Read(const engine::TemplateProps& props) {
    // The qualified name calls the base version directly; an unqualified call would be virtual and
    // recurse without end.
    BaseViewSettingOf<TTransitionSetting>::Read(props);
    props.Read("canBack", _canBack);
    props.Read("applySafeArea", _applySafeArea);
    props.Read("customSafeAreaTransform", _customSafeAreaTransform);
    props.ReadRef("safeAreaTransform", _safeAreaTransform);
}

// The template bodies are in this file, so a new transition setting needs its instantiations here
// and the matching extern declarations in the header.
template class BaseViewSettingOf<AllowTabTransitionSetting>;
template class BaseViewSettingOf<NonAllowTabTransitionSetting>;
template class UIViewSettingOf<AllowTabTransitionSetting>;
template class UIViewSettingOf<NonAllowTabTransitionSetting>;

void PopUpSetting::Read(const engine::TemplateProps& props) {
    UIViewSettingOf::Read(props);
    props.Read("customBlackImageAlpha", CustomBlackImageAlpha);
    props.Read("blackImageAlpha", BlackImageAlpha);
    props.Read("customBlackImageFadeInTime", CustomBlackImageFadeInTime);
    props.Read("blackImageFadeInTime", BlackImageFadeInTime);
    props.Read("customBlackImageFadeOutTime", CustomBlackImageFadeOutTime);
    props.Read("blackImageFadeOutTime", BlackImageFadeOutTime);
}

void SubViewSetting::Read(const engine::TemplateProps& props) {
    BaseViewSettingOf::Read(props);
    props.Read("applySafeArea", ApplySafeArea);
}
