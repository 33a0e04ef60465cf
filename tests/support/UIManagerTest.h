#pragma once

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "support/EngineTest.h"
#include "ui/framework/BasePlayView.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/MainView.h"
#include "ui/framework/PopUpView.h"
#include "ui/framework/SubView.h"

// What the recording views write: one line per hook, "name.hook" or "name.hook T".
std::vector<std::string>& Journal();
// Whether the recording views also write their extra hooks (off by default, to keep journals short).
inline bool gRecordExtras = false;

// A manager whose four hooks record what they are given; createViews runs the test's own builds.
class TestUIManager final : public BaseUIManager {
    ENGINE_TYPE_NAME(TestUIManager)

public:
    void TrackButton(const std::string& buttonName) override { buttons.push_back(buttonName); }

    std::function<void(TestUIManager&)> onCreateViews;
    int asyncDone = 0;
    std::vector<std::string> screenViews;
    std::vector<std::string> buttons;

protected:
    void createViews() override {
        if (onCreateViews) onCreateViews(*this);
    }
    void createViewAsyncDone() override { ++asyncDone; }
    void trackScreenView(const std::string& viewName) override { screenViews.push_back(viewName); }
};

// Adds journal lines to any view base: the stack's hooks with their total time, the extra hooks, and
// the completion report.
template <class Base>
class Journaled : public Base {
public:
    void OnEnter(float t) override {
        note("enter", t);
        Base::OnEnter(t);
    }
    void OnResume(float t) override {
        note("resume", t);
        Base::OnResume(t);
    }
    void OnSuspend(float t) override {
        note("suspend", t);
        Base::OnSuspend(t);
    }
    void OnExit(float t) override {
        note("exit", t);
        Base::OnExit(t);
    }

protected:
    void onEnterOrResumeCompleteExtra() override { Journal().push_back(this->name() + ".complete"); }
    void onEnterExtra() override { extra("enterExtra"); }
    void onResumeExtra() override { extra("resumeExtra"); }
    void onSuspendExtra() override { extra("suspendExtra"); }
    void onExitExtra() override { extra("exitExtra"); }

private:
    void note(const char* hook, float t) const;
    // The extra hooks say whether the view object is showing when they run.
    void extra(const char* hook) const {
        if (gRecordExtras)
            Journal().push_back(this->name() + "." + hook +
                                (this->sceneObject()->activeSelf() ? "" : " hidden"));
    }
};

class RecMain final : public Journaled<MainView<RecMain>> {
    ENGINE_TYPE_NAME(RecMain)
};
class RecMainB final : public Journaled<MainView<RecMainB>> {
    ENGINE_TYPE_NAME(RecMainB)
};
class RecPopUp final : public Journaled<PopUpView<RecPopUp>> {
    ENGINE_TYPE_NAME(RecPopUp)
};
class RecPopUpB final : public Journaled<PopUpView<RecPopUpB>> {
    ENGINE_TYPE_NAME(RecPopUpB)
};
class RecSub final : public SubView<RecSub> {
    ENGINE_TYPE_NAME(RecSub)

protected:
    void onEnterExtra() override { Journal().push_back(name() + ".enterExtra"); }
    void onEnterOrResumeCompleteExtra() override { Journal().push_back(name() + ".complete"); }
};
class RecPlay final : public BasePlayView<RecPlay> {
    ENGINE_TYPE_NAME(RecPlay)

protected:
    void onBackHandle() override { Journal().push_back(name() + ".back"); }
};

// A scene with a UI manager (TestUIManager) holding a camera and two screen-space canvases, for tests
// of the framework and of the game's screens. Templates a test writes (WriteTemplate, WriteView, Main,
// PopUp) go to a resource folder of its own, looked in before resources/ (Resources::SetOverlay), so
// that they use the game's sprites and fonts and its other templates.
class UIManagerTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes templates/<path>.json in the test's own resource folder (and forgets what was loaded
    // before).
    void WriteTemplate(const std::string& path, const std::string& json);
    // A full-screen view template whose root carries a `type` component with these settings (a JSON
    // object body without braces, may be empty).
    void WriteView(const std::string& path, const std::string& type, const std::string& settings = "",
                   const std::string& children = "");
    // The manager (TestUIManager on an object with its camera and canvases), not yet initialised;
    // `extra` adds settings to its component.
    TestUIManager* MakeManager(const std::string& extra = "");
    // MakeManager and InitUIManager.
    TestUIManager* StartManager(const std::string& extra = "");

    // Builds a view now (with "setActiveWithDelay" times as its in and out times, seconds) and returns
    // it; the template is written on the way. Sub views are attached when given.
    template <class TView>
    TView* Main(const std::string& name, float in = 0, float out = 0,
                const std::vector<SubViewBase*>& subs = {});
    template <class TView>
    TView* PopUp(const std::string& name, float in = 0, float out = 0);
    // A find below every layer of canvas 0, inactive objects included.
    engine::SceneObject* FindView(const std::string& name) const;

    // The stack as text: "A | (p, q) | B".
    std::string StackText() const;
    // The Journal, emptied.
    std::vector<std::string> TakeJournal();

    TestUIManager* manager_ = nullptr;
    std::string resourceRoot_;  // the test's resource folder; empty until the test writes a template
};

// "setting" for a view whose show/hide transition has these delays.
std::string DelaySetting(float in, float out);

template <class TView>
TView* UIManagerTest::Main(const std::string& name, float in, float out,
                           const std::vector<SubViewBase*>& subs) {
    WriteView("Views/" + name, std::string(TView::kTypeName), DelaySetting(in, out));
    manager_->template createMainView<TView>("Views/" + name, subs);
    return FindView(name)->GetComponent<TView>();
}

template <class TView>
TView* UIManagerTest::PopUp(const std::string& name, float in, float out) {
    WriteView("Views/" + name, std::string(TView::kTypeName), DelaySetting(in, out));
    manager_->template createPopUpView<TView>("Views/" + name, 0);
    return FindView(name)->GetComponent<TView>();
}
