#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/BaseUIView.h"

// A shared part of screens (the coin bar, the mini board, backgrounds), built once on its own and
// attached to every main view that shows it; it follows those views' lifecycle (each of them calls its
// base steps), so a part shared by two views ends entered when one replaces the other. Template
// settings: the "setting" record (SubViewSetting).
class SubViewBase : public BaseUIView {
    ENGINE_TYPE_NAME(SubViewBase)

public:
    const BaseViewSetting& GetBaseViewSetting() const override { return _subViewSetting; }
    bool IsPopUp() const override { return false; }
    // Whether the sub view is built on its canvas's safe-area layer.
    bool ApplySafeArea() const { return _subViewSetting.ApplySafeArea; }
    // Stores the sub view as its class's single instance; called once by the UI manager.
    virtual void Init() = 0;
    // The creation hook, run once when the UI manager has built the sub view.
    virtual void AwakeByUIManager() {}

protected:
    BaseViewSetting& MutableSetting() override { return _subViewSetting; }

    SubViewSetting _subViewSetting;
};

// The base of every sub view class: class CoinBar : public SubView<CoinBar>. Instance() is the built
// sub view (null before it is built).
template <class TSub>
class SubView : public SubViewBase {
public:
    static TSub* Instance() { return _instance.Get(); }
    void Init() override { _instance = static_cast<TSub*>(this); }

private:
    static inline engine::Ref<TSub> _instance;
};

// A sub view with no code of its own (backgrounds).
class DefaultSubView final : public SubView<DefaultSubView> {
    ENGINE_TYPE_NAME(DefaultSubView)
};
