#pragma once

#include <vector>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "ui/framework/TransitionCreator.h"

namespace engine {
class TemplateProps;
}

// The settings record each view carries, read from the "setting" record of the view's component in
// its template. A template that sets nothing gets the defaults written beside the fields. Keys:
//   "transitions": [ <TransitionCreator>, ... ]   default: one plain show/hide; [] for none
//   "isTabTransition"                             main views only: the view is a tab (one tab slide
//                                                 replaces the transitions)
//   "customTransitionTime", "transitionTime"      the view's own default transition time (seconds)
//   "canBack", "applySafeArea", "customSafeAreaTransform", "safeAreaTransform": "@Inner"
//                                                 main views and pop-ups
//   "customBlackImageAlpha", "blackImageAlpha", "customBlackImageFadeInTime", "blackImageFadeInTime",
//   "customBlackImageFadeOutTime", "blackImageFadeOutTime"       pop-ups only
//   "applySafeArea"                               sub views: built on the canvas's safe-area layer

// The transition creators of a view.
struct TransitionCreators {
    std::vector<TransitionCreator> Transitions{TransitionCreator{}};

    // Reads "transitions" when present.
    void Read(const engine::TemplateProps& props);
};

// Which transitions a view has and whether it may be a tab view.
class BaseTransitionSetting {
public:
    virtual ~BaseTransitionSetting() = default;
    virtual const TransitionCreators& GetTransitionCreators() const = 0;
    virtual bool IsTabTransition() const = 0;
    virtual void Read(const engine::TemplateProps& props) = 0;
};

// The transition setting of a view that may be a tab view (main views).
class AllowTabTransitionSetting final : public BaseTransitionSetting {
public:
    const TransitionCreators& GetTransitionCreators() const override { return _transitionCreators; }
    bool IsTabTransition() const override { return _isTabTransition; }
    void Read(const engine::TemplateProps& props) override;

    TransitionCreators _transitionCreators;
    bool _isTabTransition = false;
};

// The transition setting of a view that is never a tab view (pop-ups, sub views).
class NonAllowTabTransitionSetting final : public BaseTransitionSetting {
public:
    const TransitionCreators& GetTransitionCreators() const override { return _transitionCreators; }
    bool IsTabTransition() const override { return false; }
    void Read(const engine::TemplateProps& props) override;

    TransitionCreators _transitionCreators;
};

// What every view's setting answers.
class BaseViewSetting {
public:
    virtual ~BaseViewSetting() = default;
    virtual const TransitionCreators& GetTransitionCreators() const = 0;
    virtual bool IsTabTransition() const = 0;
    // Whether TransitionTime replaces the UI manager's default transition time for this view.
    virtual bool CustomTransitionTime() const = 0;
    // Seconds.
    virtual float TransitionTime() const = 0;
    virtual void SetTransitionTime(float seconds) = 0;
    // Reads the keys present in a view's "setting" record (see above).
    virtual void Read(const engine::TemplateProps& props) = 0;
};

// What the settings of main views and pop-ups answer besides.
class UIViewSetting {
public:
    virtual ~UIViewSetting() = default;
    // Whether the back key reaches the view's back handler.
    virtual bool CanBack() const = 0;
    virtual bool ApplySafeArea() const = 0;
    virtual bool CustomSafeAreaTransform() const = 0;
    virtual void SetCustomSafeAreaTransform(bool custom) = 0;
    // The inner rectangle that takes the safe area; null when none is given.
    virtual engine::RectTransform* SafeAreaTransform() const = 0;
    virtual void SetSafeAreaTransform(engine::RectTransform* rect) = 0;
};

template <class TTransitionSetting>
class BaseViewSettingOf : public BaseViewSetting {
public:
    const TransitionCreators& GetTransitionCreators() const override {
        return TransitionSetting.GetTransitionCreators();
    }
    bool IsTabTransition() const override { return TransitionSetting.IsTabTransition(); }
    bool CustomTransitionTime() const override { return _customTransitionTime; }
    float TransitionTime() const override { return _transitionTime; }
    void SetTransitionTime(float seconds) override { _transitionTime = seconds; }

    void Read(const engine::TemplateProps& props) override;

    TTransitionSetting TransitionSetting;

protected:
    bool _customTransitionTime = false;
    float _transitionTime = 0;
};

template <class TTransitionSetting>
class UIViewSettingOf : public BaseViewSettingOf<TTransitionSetting>, public UIViewSetting {
public:
    bool CanBack() const override { return _canBack; }
    bool ApplySafeArea() const override { return _applySafeArea; }
    bool CustomSafeAreaTransform() const override { return _customSafeAreaTransform; }
    void SetCustomSafeAreaTransform(bool custom) override { _customSafeAreaTransform = custom; }
    engine::RectTransform* SafeAreaTransform() const override { return _safeAreaTransform.Get(); }
    void SetSafeAreaTransform(engine::RectTransform* rect) override { _safeAreaTransform = rect; }

    void Read(const engine::TemplateProps& props) override;

protected:
    bool _canBack = false;
    bool _applySafeArea = false;
    bool _customSafeAreaTransform = false;
    engine::Ref<engine::RectTransform> _safeAreaTransform;
};

extern template class BaseViewSettingOf<AllowTabTransitionSetting>;
extern template class BaseViewSettingOf<NonAllowTabTransitionSetting>;
extern template class UIViewSettingOf<AllowTabTransitionSetting>;
extern template class UIViewSettingOf<NonAllowTabTransitionSetting>;

class MainViewSetting final : public UIViewSettingOf<AllowTabTransitionSetting> {};

class PopUpSetting final : public UIViewSettingOf<NonAllowTabTransitionSetting> {
public:
    void Read(const engine::TemplateProps& props) override;

    bool CustomBlackImageAlpha = false;
    float BlackImageAlpha = 0;  // 0..1
    bool CustomBlackImageFadeInTime = false;
    float BlackImageFadeInTime = 0;  // seconds
    bool CustomBlackImageFadeOutTime = false;
    float BlackImageFadeOutTime = 0;  // seconds
};

class SubViewSetting final : public BaseViewSettingOf<NonAllowTabTransitionSetting> {
public:
    void Read(const engine::TemplateProps& props) override;

    bool ApplySafeArea = false;
};
