/*
 * Tests how JSON templates become live object trees, how live trees are copied, and how resources
 * are found, cached and delivered. Apart from the registry case, the tests write files under a
 * resource root inside the fixture's data folder, load them by path through Resources, then
 * validate or instantiate them and inspect the objects and the log. Two probe components make the
 * build order visible: Configure fills their fields from the template settings, and Awake records
 * what was already in place when it ran. Both have to be registered, because templates name
 * component types by string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "support/EngineTest.h"

using engine::Ref;
using engine::Resources;
using engine::Scene;
using engine::SceneObject;
using engine::Template;
using engine::TemplateProps;

namespace {

enum class Align { Left, Center, Right };

// Covers one setting of each plain kind: string, integer, color and enum. The text is also
// captured in Awake, which shows both whether Awake has run and whether the settings were there
// first.
class ProbeLabel : public engine::Component {
    ENGINE_TYPE_NAME(ProbeLabel)

public:
    Align align = Align::Left;
    std::string text;
    int size = 10;
    engine::Color color;
    std::string seenInAwake;

    void Configure(const TemplateProps& props) override {
        props.Read("text", text);
        props.Read("size", size);
        props.Read("color", color);
        // The table maps the spelling in the file to the enum value, so "Right" gives
        // Align::Right. A spelling outside it, such as "Middle", is reported with the accepted
        // names in this order.
        props.ReadEnum("align", align,
                       {{"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}});
    }

protected:
    void Awake() override { seenInAwake = text; }
};
ENGINE_REGISTER_COMPONENT(ProbeLabel);

// Covers references: to an object, to a component on an object, and to a list of objects. Its
// label normally sits on a child, so a correct result in Awake needs the whole tree configured,
// not just this object.
class ProbeButton : public engine::Component {
    ENGINE_TYPE_NAME(ProbeButton)

public:
    Ref<SceneObject> icon;
    Ref<ProbeLabel> label;
    std::vector<Ref<SceneObject>> extras;
    int clicks = 0;  // run-time state, carried by CopyFrom
    bool labelReadyInAwake = false;

    void Configure(const TemplateProps& props) override {
        props.ReadRef("icon", icon);
        props.ReadRef("label", label);
        props.ReadRefs("extras", extras);
    }
    // Only clicks is assigned here. The copy's references are put in place outside this override,
    // so the base call has to stay. The cast relies on source being a ProbeButton, which holds
    // when a component is copied to one of its own class.
    void CopyFrom(const Component& source, const engine::CopyContext& context) override {
        Component::CopyFrom(source, context);
        clicks = static_cast<const ProbeButton&>(source).clicks;
    }

protected:
    // True only if the reference was already resolved and the target had already read its text.
    // The null test comes first because a button without a label is allowed.
    void Awake() override { labelReadyInAwake = label && label->text == "Play"; }
};
ENGINE_REGISTER_COMPONENT(ProbeButton);

// Not registered: it cannot be made from a template or copied.
class Unregistered : public engine::Component {
    ENGINE_TYPE_NAME(Unregistered)
};

class TemplateTest : public EngineTest {
protected:
    // The base runs first because root_ is built from its dataDir(). Resources is global state, so
    // its root has to be set before a test loads anything.
    void SetUp() override {
        EngineTest::SetUp();
        root_ = dataDir() / "resources";
        Resources::SetRoot(root_.string());
    }
    // Undoes SetUp in reverse, so the global resource root no longer points into this test's
    // folder once the base fixture is torn down.
    void TearDown() override {
        Resources::SetRoot({});
        EngineTest::TearDown();
    }
    // Takes a path relative to the resource root, including folder and extension. An output stream
    // does not create folders, hence create_directories. The temporary stream closes at the end of
    // the statement, so the text is on disk before the next load. Output goes by string length,
    // which keeps an embedded NUL.
    void write(const std::string& relative, const std::string& text) {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Takes the path without the "templates/" folder and the ".json" extension: "Shared/Coin"
    // reads templates/Shared/Coin.json. Gives null when the file is absent or unreadable.
    std::shared_ptr<Template> load(const std::string& path) { return Resources::Load<Template>(path); }

    std::filesystem::path root_;
};

// Serves both as a template of its own and as the one nested in the panel, where its name and size
// are overridden.
const char* kCoin = R"({
  "name": "Coin", "rect": {"sizeDelta": [64, 64]},
  "components": [{"type": "ProbeLabel", "text": "0"}],
  "children": [{"name": "Shine", "active": false}]
})";

// References start with "@" followed by a path from the template's root, so "@Button/Icon" is the
// same from any object in the file, and "@" alone is the root itself. The last child overrides the
// nested coin's name and size and adds a child to it.
const char* kPanel = R"({
  "name": "Panel",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "children": [
    {"name": "Button", "rect": {"anchoredPosition": [10, -20], "sizeDelta": [300, 120], "pivot": [0, 1]},
     "components": [{"type": "ProbeButton", "icon": "@Button/Icon", "label": "@Button/Text", "extras": ["@", null]}],
     "children": [
       {"name": "Icon", "transform": {"position": [1, 2, 3], "rotation": 90, "scale": [2, 2]}},
       {"name": "Text", "components": [{"type": "ProbeLabel", "text": "Play", "size": 48, "color": "#FF000080", "align": "Right"}]}
     ]},
    {"name": "Hidden", "active": false, "tag": "Secret", "layer": 5,
     "components": [{"type": "ProbeLabel", "text": "later", "enabled": false}]},
    {"template": "Shared/Coin", "name": "Coins", "rect": {"sizeDelta": [32, 32]},
     "children": [{"name": "Extra"}]}
  ]
})";

TEST_F(TemplateTest, BuildsTheTreeWithPlacementSettingsReferencesAndNestedTemplates) {
    write("templates/Shared/Coin.json", kCoin);
    write("templates/Panel.json", kPanel);
    auto* canvas = Scene::CreateUIObject("Canvas")->rectTransform();
    canvas->SetSizeDelta({1080, 1920});

    SceneObject* panel = Scene::Instantiate(*load("Panel"), canvas);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(LogTexts(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(panel->parent(), canvas->sceneObject());
    // Anchors from 0 to 1 with a zero sizeDelta make the panel take exactly its parent's size.
    EXPECT_EQ(panel->rectTransform()->rect().size(), (engine::Vector2{1080, 1920}));

    SceneObject* button = panel->Find("Button");
    auto* b = button->GetComponent<ProbeButton>();
    EXPECT_EQ(b->icon.Get(), panel->Find("Button/Icon"));
    ASSERT_TRUE(b->label);
    EXPECT_EQ(b->label->size, 48);
    EXPECT_EQ(b->label->align, Align::Right);
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(b->label->color.a, 128 / 255.0f, 1e-6f);
    EXPECT_TRUE(b->labelReadyInAwake);  // every Configure ran before the first Awake
    ASSERT_EQ(b->extras.size(), 2u);
    EXPECT_EQ(b->extras[0].Get(), panel);
    // A null entry keeps its place in the list as an unset reference, so the size above is 2
    // rather than 1.
    EXPECT_FALSE(b->extras[1].IsSet());
    EXPECT_EQ(button->rectTransform()->anchoredPosition(), (engine::Vector2{10, -20}));
    EXPECT_EQ(button->rectTransform()->pivot(), (engine::Vector2{0, 1}));

    engine::Transform* icon = panel->Find("Button/Icon")->transform();
    EXPECT_EQ(icon->localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_NEAR(icon->localEulerAngles().z, 90, 1e-3f);
    // The file gives only two scale numbers, and z stays 1 rather than becoming 0.
    EXPECT_EQ(icon->localScale(), (engine::Vector3{2, 2, 1}));

    SceneObject* hidden = panel->Find("Hidden");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->tag(), "Secret");
    EXPECT_EQ(hidden->layer(), 5);
    EXPECT_FALSE(hidden->GetComponent<ProbeLabel>()->enabled());
    EXPECT_EQ(hidden->GetComponent<ProbeLabel>()->seenInAwake, "");  // inactive: no Awake yet
    // Activating the object runs the Awake that was held back. The component itself is still
    // disabled, so Awake depends on the object being active, not on the enabled flag.
    hidden->SetActive(true);
    EXPECT_EQ(hidden->GetComponent<ProbeLabel>()->seenInAwake, "later");

    SceneObject* coins = panel->FindChild("Coins");
    ASSERT_NE(coins, nullptr);
    // The outer file's size wins over the coin's own 64 x 64, while the coin's component and its
    // child survive. The outer children are added to the nested ones, not put in their place.
    EXPECT_EQ(coins->rectTransform()->sizeDelta(), (engine::Vector2{32, 32}));
    EXPECT_EQ(coins->GetComponent<ProbeLabel>()->text, "0");
    EXPECT_NE(coins->FindChild("Shine"), nullptr);
    EXPECT_NE(coins->FindChild("Extra"), nullptr);
    EXPECT_EQ(Scene::rootCount(), 1);  // the build holder is gone
}

TEST_F(TemplateTest, ValidateReportsEveryBadKeyWithItsFile) {
    write("templates/Bad.json", R"({
      "name": "Bad", "colour": 1,
      "rect": {"sizeDelta": [1, 2], "sizeDeltaa": [3, 4]},
      "components": [
        {"type": "Labl"},
        {"type": "ProbeLabel", "txt": "typo", "size": "big", "align": "Middle"},
        {"type": "ProbeButton", "icon": "@Nowhere", "label": "@Empty"}
      ],
      "children": [{"name": "Sub", "template": "Missing"}, {"name": "Empty"}]
    })");
    const auto errors = load("Bad")->Validate();
    // The comparison is order sensitive. Problems of the tree itself come first: keys, component
    // types and nested templates. Those found while components read their settings follow. Within
    // a component, an unknown setting such as "txt" comes after the errors of the settings that
    // Configure reads.
    const std::vector<std::string> expected = {
        "[Template] templates/Bad.json: Bad colour: unknown key",
        "[Template] templates/Bad.json: Bad rect.sizeDeltaa: unknown key",
        "[Template] templates/Bad.json: Bad components[0]: unknown component type \"Labl\"",
        "[Template] templates/Bad.json: Bad/Sub template: no template \"Missing\"",
        "[Template] templates/Bad.json: Bad ProbeLabel.size: expected an integer, got \"big\"",
        "[Template] templates/Bad.json: Bad ProbeLabel.align: expected one of \"Left\", \"Center\", "
        "\"Right\", "
        "got \"Middle\"",
        "[Template] templates/Bad.json: Bad ProbeLabel.txt: unknown setting",
        "[Template] templates/Bad.json: Bad ProbeButton.icon: no object at \"@Nowhere\"",
        "[Template] templates/Bad.json: Bad ProbeButton.label: no ProbeLabel on @Empty",
    };
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(Scene::rootCount(), 0);
    EXPECT_TRUE(LogLines().empty());  // Validate collects instead of logging

    // Instantiate logs the same lines and still builds what it can.
    SceneObject* bad = Scene::Instantiate(*load("Bad"), nullptr);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(LogTexts(engine::LogLevel::Error), expected);
    // The misspelt "Labl" is skipped, while the ProbeLabel with bad settings is still created.
    EXPECT_EQ(bad->GetComponents<ProbeLabel>().size(), 1u);
}

TEST_F(TemplateTest, RootComponentsCanBeLookedAtBeforeBuilding) {
    write("templates/Shared/Coin.json", kCoin);
    write("templates/Wrapper.json",
          R"({"template": "Shared/Coin", "components": [{"type": "ProbeButton"}]})");
    auto wrapper = load("Wrapper");
    // The wrapper's own list holds just a ProbeButton, so the label has to come from the coin it
    // nests. The result is the component's JSON, not a live component.
    const engine::Json* label = wrapper->FindRootComponent<ProbeLabel>();  // found on the nested root
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"], "0");
    EXPECT_NE(wrapper->FindRootComponent<ProbeButton>(), nullptr);
    // Asking for the base class matches derived types too.
    EXPECT_NE(wrapper->FindRootComponent<engine::Component>(), nullptr);
    EXPECT_EQ(load("Shared/Coin")->FindRootComponent<ProbeButton>(), nullptr);
    EXPECT_EQ(Scene::rootCount(), 0);  // nothing was built
}

// Children nested past the parse depth limit (the tree is built recursively), a number beyond a double,
// or a NUL byte with text after it: the file is refused as unreadable, not built in part or crashed on.
TEST_F(TemplateTest, FilesTheJsonLibraryMishandlesAreRefusedAsUnreadable) {
    std::string deep;
    for (int i = 0; i < 11000; ++i) deep += R"({"name":"N","children":[)";
    deep += R"({"name":"Leaf"})";
    // Closes every level opened above, so the text is well-formed JSON and depth alone is the
    // reason for refusing it.
    for (int i = 0; i < 11000; ++i) deep += "]}";
    const std::pair<std::string, std::string> files[] = {
        {"Deep", deep},
        {"Huge", R"({"name":"Huge","transform":{"position":[1e400,0,0]}})"},
        {"Cut", std::string(R"({"name":"Cut"})") + '\0' + R"(,"children":[{"template":"Cut"}]})"},
    };
    for (const auto& [name, text] : files) {
        write("templates/" + name + ".json", text);
        EXPECT_EQ(load(name), nullptr) << name;
        EXPECT_EQ(CountLog(engine::LogLevel::Error, "[Template] templates/" + name + ".json: cannot read"), 1)
            << name;
    }
}

TEST_F(TemplateTest, NestedTemplateThatContainsItselfIsAnError) {
    write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    const auto errors = load("Loop")->Validate();
    // Exactly one error: the cycle is cut where the template meets itself again, instead of being
    // followed further.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Loop\" contains itself"), std::string::npos);
}

TEST_F(TemplateTest, CopyingALiveTreeMapsInnerReferencesAndKeepsOuterOnes) {
    write("templates/Shared/Coin.json", kCoin);
    write("templates/Panel.json", kPanel);
    SceneObject* panel = Scene::Instantiate(*load("Panel"), nullptr);
    SceneObject* button = panel->Find("Button");
    // Changes made after building, which a copy rebuilt from the template file alone would lose.
    button->GetComponent<ProbeButton>()->clicks = 7;
    button->rectTransform()->SetAnchoredPosition({55, 66});
    // Adding a component by its C++ type works without registration, but copying does not, so this
    // one is left out of the copy and logged.
    button->AddComponent<Unregistered>();

    SceneObject* holder = Scene::CreateUIObject("Pool");
    SceneObject* copy = Scene::Instantiate(*button, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Button");
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->rectTransform()->anchoredPosition(), (engine::Vector2{55, 66}));
    auto* b = copy->GetComponent<ProbeButton>();
    EXPECT_EQ(b->clicks, 7);
    EXPECT_EQ(b->icon.Get(), copy->Find("Icon"));  // inside the copied tree: the copy's own
    EXPECT_EQ(b->label.Get(), copy->Find("Text")->GetComponent<ProbeLabel>());
    EXPECT_EQ(b->extras[0].Get(), panel);  // outside it: the original object
    EXPECT_TRUE(b->labelReadyInAwake);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(HasLog("Cannot copy Unregistered of \"Button\": the class is not registered"));

    // A copy of the copy maps to its own objects again.
    SceneObject* second = Scene::Instantiate(*copy, nullptr);
    EXPECT_EQ(second->GetComponent<ProbeButton>()->icon.Get(), second->Find("Icon"));
}

TEST_F(TemplateTest, ResourcesLoadByPathCacheAndCompleteAsynchronouslyOnALaterFrame) {
    write("app_configs.json", "{\"a\": 1}");
    write("words.txt", "cat\ndog");
    write("words.json", "shadowed by the .txt");
    write("templates/Shared/Coin.json", kCoin);
    write("templates/Panel.json", kPanel);
    write("templates/Broken.json", "{ not json");

    auto text = Resources::Load<engine::TextAsset>("words");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "cat\ndog");
    EXPECT_EQ(Resources::Load<engine::TextAsset>("app_configs")->text(), "{\"a\": 1}");
    EXPECT_EQ(Resources::Load<engine::TextAsset>("words"), text);  // cached
    EXPECT_EQ(Resources::Load<engine::TextAsset>("missing"), nullptr);
    // The name comes from the "name" key in the file, not from the path.
    EXPECT_EQ(load("Shared/Coin")->name(), "Coin");
    EXPECT_EQ(load("Broken"), nullptr);
    EXPECT_TRUE(HasLog("[Template] templates/Broken.json: cannot read"));
    // Listing does not parse, so the unreadable file appears too. Paths are sorted and keep their
    // subfolder.
    EXPECT_EQ(Resources::TemplatePaths(), (std::vector<std::string>{"Broken", "Panel", "Shared/Coin"}));

    std::shared_ptr<Template> delivered;
    bool called = false;
    // The callback captures locals by reference, so it has to run before this test returns;
    // StepFrames below sees to that.
    auto request = Resources::LoadAsync<Template>("Panel", [&](std::shared_ptr<Template> t) {
        called = true;
        delivered = std::move(t);
    });
    auto missing = Resources::LoadAsync<Template>("Nope");
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(called);
    StepFrames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_TRUE(called);
    EXPECT_EQ(delivered, request->As<Template>());
    EXPECT_TRUE(missing->isDone());
    // A missing asset still completes its request, with null as the result, so isDone alone does
    // not mean success.
    EXPECT_EQ(missing->asset(), nullptr);
}

}  // namespace

namespace {

TEST_F(TemplateTest, RegistryKnowsRegisteredClassesAndRefusesDuplicates) {
    EXPECT_TRUE(engine::ComponentRegistry::Has("ProbeLabel"));
    EXPECT_FALSE(engine::ComponentRegistry::Has("Unregistered"));
    // The refused factory would return null, so the Create check below also proves that the first
    // registration stayed in force.
    EXPECT_FALSE(engine::ComponentRegistry::Register("ProbeLabel",
                                                     [] { return std::unique_ptr<engine::Component>(); }));
    EXPECT_TRUE(HasLog("Component type \"ProbeLabel\" is registered twice"));
    EXPECT_NE(dynamic_cast<ProbeLabel*>(engine::ComponentRegistry::Create("ProbeLabel").get()), nullptr);
}

}  // namespace
