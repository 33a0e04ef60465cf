/*
 * Pins down how a component's field list carries values from a template into the component, and
 * from a component into its copy. One list drives both passes: reading applies each entry's rule,
 * such as clamping or a setter, while copying takes the current value as it stands. A copy is
 * first configured from the original's settings and then receives the listed fields, so a value
 * that isn't listed comes from the settings again. Gauge has an entry of each kind; the other
 * components test a list on top of another list and on top of hand-written reading. Errors are
 * checked through the log, down to their wording and order.
 */
#include "platform/engine/ComponentFields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/render/Sprite.h"
#include "support/EngineTest.h"

using engine::Ref;
using engine::Scene;
using engine::SceneObject;

namespace {

// A component with a field of every kind, each added to the list with one line.
class Gauge : public engine::Component {
    ENGINE_TYPE_NAME(Gauge)

public:
    enum class Style { Bar, Ring };

    // The initial values count in the tests: a setting that is refused must leave exactly these
    // behind.
    float value = 0;
    Style style = Style::Bar;
    std::string caption;
    engine::Vector2 size{1, 1};
    int limit = 10;
    std::optional<int> order;
    Ref<SceneObject> marker;
    std::vector<Ref<SceneObject>> ticks;
    std::shared_ptr<engine::Sprite> icon;
    int ticksSeen = 0;  // run-time state that copies carry, read from no template
    int steps = 0;      // counts the step after reading and after copying
    bool big = false;   // set by a read-only setting
    bool fromTemplate = false;

    // Doubling makes the route visible: 7 in the template ends as 14, while a copied 3 stays 3.
    void SetLimit(int l) { limit = l * 2; }  // a setter the template's value goes through

private:
    // The error for an unknown style lists these names in this order.
    static constexpr std::pair<std::string_view, Style> kStyleNames[] = {{"Bar", Style::Bar},
                                                                         {"Ring", Style::Ring}};
    // When Read fails, the caption is left alone and false is passed on; otherwise "fuel" becomes
    // "<fuel>".
    static bool readCaption(const engine::TemplateProps& props, std::string_view key, std::string& out) {
        if (!props.Read(key, out)) return false;
        out = "<" + out + ">";
        return true;
    }

    ENGINE_COMPONENT_FIELDS(Gauge, engine::Component) {
        // Takes effect only when a template is read, so a Gauge added by code keeps false.
        ENGINE_TEMPLATE_DEFAULT(fromTemplate, true);
        // The template's 1.5 is stored as 1.
        ENGINE_FIELD(value, "value", engine::field::Adjust(&engine::Clamp01));
        ENGINE_FIELD(style, "style", engine::field::Names(kStyleNames));
        ENGINE_FIELD(caption, "caption", engine::field::ReadWith(&Gauge::readCaption));
        // A size of [0, 4] is turned down and the field keeps {1, 1}; unlike a wrong type, this
        // logs nothing.
        ENGINE_FIELD(size, "size",
                     engine::field::Accept([](engine::Vector2 v) { return v.x > 0 && v.y > 0; }));
        ENGINE_FIELD(limit, "limit", engine::field::Through(&Gauge::SetLimit));
        ENGINE_FIELD(order, "order");
        ENGINE_FIELD(marker, "marker");
        ENGINE_FIELD(ticks, "ticks");
        // The folder is put before the name: "icon_coin" is loaded as "sprites/icon_coin".
        ENGINE_FIELD(icon, "icon", engine::field::Asset("sprites"));
        // Copied but not a template key, so "ticksSeen" in a template is reported as an unknown
        // setting.
        ENGINE_COPIED(ticksSeen);
        // Reads a bool and runs the assignment, with no field tied to it. Copying therefore passes
        // it by, and a copy has what the template says even if the original was changed since.
        ENGINE_SETTING("big", bool, on, big = on);
        // Runs at the end of each pass: 1 after reading, and 2 in a copy, which is read and then
        // copied.
        ENGINE_THEN(++steps);
    }
};
ENGINE_REGISTER_COMPONENT(Gauge);

// A derived list reads and copies after its base's.
class LabelledGauge final : public Gauge {
    ENGINE_TYPE_NAME(LabelledGauge)

public:
    std::string label;
    std::vector<std::string> order_;  // the order the two lists ran in

private:
    ENGINE_COMPONENT_FIELDS(LabelledGauge, Gauge) {
        // Placed ahead of the label on purpose: steps already has its new value here, which shows
        // that the whole base list has run. The vector isn't listed, so a copy holds just its own
        // entries.
        ENGINE_THEN(order_.push_back("derived after " + std::to_string(steps)));
        ENGINE_FIELD(label, "label");
    }
};
ENGINE_REGISTER_COMPONENT(LabelledGauge);

// A base that reads and copies its settings by hand, as the view bases do.
class HandRead : public engine::Component {
    ENGINE_TYPE_NAME(HandRead)

public:
    std::string title;
    int copies = 0;  // how many copies were made from this one's kind, counted by the hand-written copy

    // Reading title here also marks the key as known, so it isn't reported as an unknown setting.
    void Configure(const engine::TemplateProps& props) override { props.Read("title", title); }
    // Doesn't take over the title; a copy gets that from the settings, which are read again. The
    // count rises from the source's 0 to 1, so a second call or a skipped one would show. The cast
    // relies on the source being of the same kind.
    void CopyFrom(const Component& source, const engine::CopyContext& context) override {
        Component::CopyFrom(source, context);
        copies = static_cast<const HandRead&>(source).copies + 1;
    }
};

class ListedOnHandRead final : public HandRead {
    ENGINE_TYPE_NAME(ListedOnHandRead)

public:
    int amount = 0;

private:
    // The list names just its own field; HandRead's Configure and CopyFrom run before it.
    ENGINE_COMPONENT_FIELDS(ListedOnHandRead, HandRead) { ENGINE_FIELD(amount, "amount"); }
};
ENGINE_REGISTER_COMPONENT(ListedOnHandRead);

class ComponentFieldsTest : public EngineTest {
protected:
    // The template is parsed from the text given, and its name only turns up in errors, as
    // templates/Tests/Gauge.json. It is gone when Build returns, yet copies made later still read
    // the settings again.
    SceneObject* Build(const std::string& json) {
        const engine::Template templ("Tests/Gauge", engine::Json::parse(json));
        return Scene::Instantiate(templ, nullptr);
    }
};

// "@Marker" points to the child by its path and a bare "@" to the object itself; null keeps an
// empty slot, so ticks has three entries.
const char* kGauge = R"({
  "name": "Gauge",
  "components": [{"type": "Gauge", "value": 1.5, "style": "Ring", "caption": "fuel", "size": [3, 4],
                  "limit": 7, "order": 2, "marker": "@Marker", "ticks": ["@Marker", null, "@"],
                  "icon": "icon_coin", "big": true}],
  "children": [{"name": "Marker"}]
})";

TEST_F(ComponentFieldsTest, EachListedFieldIsReadFromTheTemplateTheWayItsEntrySays) {
    SceneObject* root = Build(kGauge);
    ASSERT_NE(root, nullptr);
    // No error also means that each key in the template was claimed by an entry of the list.
    EXPECT_EQ(LogTexts(engine::LogLevel::Error), std::vector<std::string>{});
    const auto* g = root->GetComponent<Gauge>();
    EXPECT_TRUE(g->fromTemplate);
    EXPECT_EQ(g->value, 1.0f);  // adjusted
    EXPECT_EQ(g->style, Gauge::Style::Ring);
    EXPECT_EQ(g->caption, "<fuel>");
    EXPECT_EQ(g->size, (engine::Vector2{3, 4}));
    EXPECT_EQ(g->limit, 14);  // through the setter
    EXPECT_EQ(g->order, 2);
    SceneObject* marker = root->Find("Marker");
    EXPECT_EQ(g->marker.Get(), marker);
    ASSERT_EQ(g->ticks.size(), 3u);
    EXPECT_EQ(g->ticks[0].Get(), marker);
    EXPECT_FALSE(g->ticks[1]);
    EXPECT_EQ(g->ticks[2].Get(), root);
    ASSERT_TRUE(g->icon);
    EXPECT_EQ(g->icon->path(), "sprites/icon_coin");
    EXPECT_TRUE(g->big);
    EXPECT_EQ(g->steps, 1);

    // Built by code, nothing is read: the template-only default stays off.
    EXPECT_FALSE(Scene::CreateObject("Plain")->AddComponent<Gauge>()->fromTemplate);
}

TEST_F(ComponentFieldsTest, BadSettingsAreReportedAndLeaveTheirFieldAsItWas) {
    SceneObject* root = Build(R"({"name": "G", "components": [{"type": "Gauge", "value": "full",
        "style": "Dial", "size": [0, 4], "ticksSeen": 3, "typo": 1, "marker": "@Nowhere"}]})");
    const auto* g = root->GetComponent<Gauge>();
    EXPECT_EQ(g->value, 0.0f);
    EXPECT_EQ(g->style, Gauge::Style::Bar);
    EXPECT_EQ(g->size, (engine::Vector2{1, 1}));  // refused by its check, without an error
    EXPECT_EQ(g->ticksSeen, 0);
    // The fields' errors come first, in the order of the list, and the unclaimed keys after them,
    // although marker stands last in the JSON.
    EXPECT_EQ(
        LogTexts(engine::LogLevel::Error),
        (std::vector<std::string>{
            "[Template] templates/Tests/Gauge.json: G Gauge.value: expected a number, got \"full\"",
            "[Template] templates/Tests/Gauge.json: G Gauge.style: expected one of \"Bar\", \"Ring\", got "
            "\"Dial\"",
            "[Template] templates/Tests/Gauge.json: G Gauge.marker: no object at \"@Nowhere\"",
            "[Template] templates/Tests/Gauge.json: G Gauge.ticksSeen: unknown setting",
            "[Template] templates/Tests/Gauge.json: G Gauge.typo: unknown setting"}));
}

TEST_F(ComponentFieldsTest, ACopyTakesEveryListedFieldsCurrentValueWithReferencesIntoTheCopy) {
    SceneObject* root = Build(kGauge);
    auto* g = root->GetComponent<Gauge>();
    SceneObject* outside = Scene::CreateObject("Outside");
    // The run changes every field after the template set it.
    g->value = 0.25f;
    g->style = Gauge::Style::Bar;
    g->caption = "oil";
    g->size = {5, 6};
    g->limit = 3;
    g->order.reset();
    g->marker = outside;
    g->ticks = {root->Find("Marker"), outside};
    g->icon.reset();
    g->ticksSeen = 9;
    g->big = false;

    SceneObject* copy = Scene::Instantiate(*root, nullptr);
    const auto* c = copy->GetComponent<Gauge>();
    EXPECT_EQ(c->value, 0.25f);
    EXPECT_EQ(c->style, Gauge::Style::Bar);
    EXPECT_EQ(c->caption, "oil");
    EXPECT_EQ(c->size, (engine::Vector2{5, 6}));
    EXPECT_EQ(c->limit, 3);  // copied as it is, not through the setter
    EXPECT_EQ(c->order, std::nullopt);
    EXPECT_EQ(c->marker.Get(), outside);  // outside the copied tree: the same object
    ASSERT_EQ(c->ticks.size(), 2u);
    EXPECT_EQ(c->ticks[0].Get(), copy->Find("Marker"));  // inside it: the copy's
    EXPECT_EQ(c->ticks[1].Get(), outside);
    EXPECT_FALSE(c->icon);
    EXPECT_EQ(c->ticksSeen, 9);
    EXPECT_TRUE(c->big);  // a setting without a field comes from the template again
    EXPECT_TRUE(c->fromTemplate);
    EXPECT_EQ(c->steps, 2);  // configured again from the original's settings, then copied
    EXPECT_EQ(LogTexts(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(ComponentFieldsTest, ADerivedListRunsAfterItsBasesWhenReadingAndWhenCopying) {
    SceneObject* root = Build(R"({"name": "L", "components": [{"type": "LabelledGauge", "value": 0.5,
        "label": "speed"}]})");
    auto* g = root->GetComponent<LabelledGauge>();
    EXPECT_EQ(g->value, 0.5f);
    EXPECT_EQ(g->label, "speed");
    EXPECT_EQ(g->order_, std::vector<std::string>{"derived after 1"});
    g->label = "rpm";
    g->ticksSeen = 4;
    // The copy's two entries come from its own reading and its own copying.
    const auto* c = Scene::Instantiate(*root, nullptr)->GetComponent<LabelledGauge>();
    EXPECT_EQ(c->label, "rpm");
    EXPECT_EQ(c->ticksSeen, 4);
    EXPECT_EQ(c->order_, (std::vector<std::string>{"derived after 1", "derived after 2"}));
    EXPECT_EQ(LogTexts(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(ComponentFieldsTest, AListOverABaseThatReadsByHandRunsAfterTheBasesOwnReadingAndCopying) {
    SceneObject* root =
        Build(R"({"name": "H", "components": [{"type": "ListedOnHandRead", "title": "Gift", "amount": 3}]})");
    auto* h = root->GetComponent<ListedOnHandRead>();
    EXPECT_EQ(h->title, "Gift");
    EXPECT_EQ(h->amount, 3);
    EXPECT_EQ(LogTexts(engine::LogLevel::Error), std::vector<std::string>{});  // both keys were read
    // The template says 3, so finding 8 in the copy proves that the list's copying ran on top of
    // the hand-written one.
    h->amount = 8;
    const auto* c = Scene::Instantiate(*root, nullptr)->GetComponent<ListedOnHandRead>();
    EXPECT_EQ(c->title, "Gift");
    EXPECT_EQ(c->amount, 8);
    EXPECT_EQ(c->copies, 1);
}

}  // namespace
