/*
 * Builds small UI scenes out of JSON text and exposes what the views in them were told. WriteView
 * composes a view template and WriteTemplate stores it where the resource loader looks first.
 * MakeManager creates the manager and keeps it in manager_, which FindView and StackText read, so
 * it has to run before them. The recording views write to one journal shared by the whole process,
 * which SetUp empties and TakeJournal drains.
 */
#include "support/UIManagerTest.h"

#include <filesystem>
#include <fstream>

#include "foundation/Format.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "ui/framework/CanvasController.h"
#include "ui/framework/UIState.h"

// Registration lets a template name these classes in a component's "type".
ENGINE_REGISTER_COMPONENT(TestUIManager);
ENGINE_REGISTER_COMPONENT(RecMain);
ENGINE_REGISTER_COMPONENT(RecMainB);
ENGINE_REGISTER_COMPONENT(RecPopUp);
ENGINE_REGISTER_COMPONENT(RecPopUpB);
ENGINE_REGISTER_COMPONENT(RecSub);
ENGINE_REGISTER_COMPONENT(RecPlay);

std::vector<std::string>& Journal() {
    // Created on first use, so it exists whenever a view first writes to it.
    static std::vector<std::string> journal;
    return journal;
}

template <class Base>
void Journaled<Base>::note(const char* hook, float t) const {
    // name() comes from a base that depends on the template parameter, so it needs the explicit
    // this.
    Journal().push_back(this->name() + "." + hook + " " + Format::ToText(t));
}

// note is defined in this source file, so each base used with Journaled needs an instantiation
// here; a new recording view without one fails to link.
template class Journaled<MainView<RecMain>>;
template class Journaled<MainView<RecMainB>>;
template class Journaled<PopUpView<RecPopUp>>;
template class Journaled<PopUpView<RecPopUpB>>;

namespace {

// Searches depth first and returns the first match, or null. The starting object itself is not
// compared, only what lies below it.
engine::SceneObject* findBelow(engine::SceneObject* object, const std::string& name) {
    for (int i = 0; i < object->childCount(); ++i) {
        engine::SceneObject* child = object->GetChild(i);
        if (child->name() == name) return child;
        if (engine::SceneObject* found = findBelow(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Returns a fragment without outer braces, ready to be placed in a component's JSON object. Two
// zero delays give no setting at all, while one non-zero delay writes both.
std::string DelaySetting(float in, float out) {
    if (in == 0 && out == 0) return "";
    return "\"setting\": {\"transitions\": [{\"setActiveWithDelay\": true, \"setActiveDelayTime\": " +
           Format::ToText(in) +
           ", \"setDeactiveWithDelay\": true, \"setDeactiveDelayTime\": " + Format::ToText(out) + "}]}";
}

void UIManagerTest::SetUp() {
    EngineTest::SetUp();
    // The journal and the flag outlive a test, so both are reset to keep one test from affecting
    // the next.
    Journal().clear();
    gRecordExtras = false;
}

void UIManagerTest::TearDown() {
    // Drops templates cached from this test's folder, so that a later test does not get them.
    engine::Resources::ClearCache();
    EngineTest::TearDown();
}

void UIManagerTest::WriteTemplate(const std::string& path, const std::string& json) {
    // The folder and the overlay are set up on the first write only; later templates join the same
    // folder.
    if (resourceRoot_.empty()) {
        resourceRoot_ = (dataDir() / "resources").string();
        std::filesystem::create_directories(resourceRoot_ + "/templates");
        engine::Resources::SetOverlay(resourceRoot_);
    }
    const std::filesystem::path file = std::filesystem::path(resourceRoot_) / "templates" / (path + ".json");
    // The path may contain folders: "Views/A" becomes templates/Views/A.json, so its parent has to
    // be created first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // anything loads it.
    std::ofstream(file) << json;
    engine::Resources::ClearCache();
}

void UIManagerTest::WriteView(const std::string& path, const std::string& type, const std::string& settings,
                              const std::string& children) {
    // Takes the part after the last slash, so "Views/A" gives "A". Without a slash, npos + 1 wraps
    // to 0 and the whole path is used.
    const std::string name = path.substr(path.rfind('/') + 1);
    // The comma before the settings is added only when there are some, which keeps the JSON valid.
    // The strings are inserted without escaping, so callers must pass text that is already valid
    // JSON.
    WriteTemplate(
        path, "{\"name\": \"" + name +
                  "\", \"rect\": {\"anchorMin\": [0, 0], \"anchorMax\": [1, 1], \"sizeDelta\": [0, 0]}, "
                  "\"components\": [{\"type\": \"" +
                  type + "\"" + (settings.empty() ? "" : ", " + settings) + "}], \"children\": [" + children +
                  "]}");
}

TestUIManager* UIManagerTest::MakeManager(const std::string& extra) {
    // Built from a template in memory, so that the test keeps the resource folder it has.
    const engine::Template templ("UIManager", engine::Json::parse(R"({
  "name": "UIManager",
  "components": [{"type": "TestUIManager", "mainCamera": "@Camera", "canvases": ["@Canvas", "@BackCanvas"])" +
                                                                  (extra.empty() ? "" : ", " + extra) + R"(}],
  "children": [
    {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
    {"name": "Canvas", "rect": {}, "components": [
      {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "@Camera", "sortingOrder": 1},
      {"type": "CanvasScaler"}]},
    {"name": "BackCanvas", "rect": {}, "components": [
      {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "@Camera", "planeDistance": 200},
      {"type": "CanvasScaler"}]}
  ]})"));
    engine::SceneObject* object = engine::Scene::Instantiate(templ, nullptr);
    manager_ = object->GetComponent<TestUIManager>();
    return manager_;
}

// Use MakeManager instead when the manager needs something set before it is initialised.
TestUIManager* UIManagerTest::StartManager(const std::string& extra) {
    MakeManager(extra)->InitUIManager();
    return manager_;
}

engine::SceneObject* UIManagerTest::FindView(const std::string& name) const {
    return findBelow(manager_->GetCanvasController(0)->sceneObject(), name);
}

std::string UIManagerTest::StackText() const {
    std::string text;
    for (const auto& state : manager_->UiStates()) {
        if (!text.empty()) text += " | ";
        if (!state->IsPopUps()) {
            text += state->GetUi()->name();
            continue;
        }
        std::string group;
        const std::vector<UIView*> views = state->GenerateListOfUIs();
        // Goes through the group's views backwards, so a list of q, p is written "(p, q)".
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            group += (group.empty() ? "" : ", ") + (*it)->name();
        text += "(" + group + ")";
    }
    return text;
}

std::vector<std::string> UIManagerTest::TakeJournal() {
    std::vector<std::string> lines = std::move(Journal());
    // A moved-from vector has unspecified content, so it is cleared explicitly before new lines
    // are added.
    Journal().clear();
    return lines;
}
