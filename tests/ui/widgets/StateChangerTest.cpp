/*
 * Tests controllers that pass a state on to a list of changers, which set sprites, activate
 * objects or switch further controllers. StateChangerController knows on and off, while
 * StateChangerController2 works with named states looked up in a table for each changer. Several
 * tests link controllers into loops and branches to pin down when a chain is cut. The rest cover
 * the alignment of tables with the keys, reading from a template, and stripes that hold their
 * place on a moving bar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "support/EngineTest.h"
#include "ui/widgets/StateChangerController.h"
#include "ui/widgets/StateChangerController2.h"
#include "ui/widgets/StripeKeepingPosition.h"

namespace {

using engine::Scene;
using engine::SceneObject;

class StateChangerTest : public EngineTest {
protected:
    StateChangerController* Controller(const char* name) {
        return Scene::CreateObject(name)->AddComponent<StateChangerController>();
    }
    // With reverse set, the object is active in the off state and inactive in the on state.
    static StateChanger Active(SceneObject* object, bool reverse = false) {
        StateChanger c;
        c._type = StateChangerType::Active;
        c._sceneObject = object;
        c._reverse = reverse;
        return c;
    }
    // With stateReverse set, the other controller receives the opposite of the state being
    // switched to.
    static StateChanger Other(StateChangerController* other, bool stateReverse = false) {
        StateChanger c;
        c._type = StateChangerType::OtherState;
        c._other = other;
        c._stateReverse = stateReverse;
        return c;
    }
};

TEST_F(StateChangerTest, ChangersOfEachKindFollowOnAndOff) {
    SceneObject* shown = Scene::CreateUIObject("Shown");
    SceneObject* hiddenWhenOn = Scene::CreateObject("HiddenWhenOn");
    auto on = engine::Resources::Load<engine::Sprite>("sprites/circle");
    auto off = engine::Resources::Load<engine::Sprite>("sprites/circle_outline");
    // If both sprites were missing, the comparisons below would match null with null and prove
    // nothing.
    ASSERT_TRUE(on && off);
    // The type is left at its default, which acts on the image.
    StateChanger image;
    image._image = shown->AddComponent<engine::Image>();
    image._on = on;
    image._off = off;

    StateChangerController* inner = Controller("Inner");
    SceneObject* innerObject = Scene::CreateObject("InnerTarget");
    inner->_stateChangers = {Active(innerObject)};

    StateChangerController* c = Controller("Tab");
    // The changers run in list order, and a single switch has to reach all four, including the
    // target behind the inner controller.
    c->_stateChangers = {image, Active(shown), Active(hiddenWhenOn, true), Other(inner, true)};

    c->Switch(true);
    EXPECT_EQ(shown->GetComponent<engine::Image>()->sprite(), on);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hiddenWhenOn->activeSelf());
    EXPECT_FALSE(innerObject->activeSelf()) << "state-reversed: on switches the other off";

    // Each result turns round, so the first switch has not simply left things in their starting
    // state.
    c->Switch(false);
    EXPECT_EQ(shown->GetComponent<engine::Image>()->sprite(), off);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hiddenWhenOn->activeSelf());
    EXPECT_TRUE(innerObject->activeSelf());
}

TEST_F(StateChangerTest, ChainBackToTheStartingControllerStops) {
    SceneObject* target = Scene::CreateObject("Target");
    StateChangerController* a = Controller("A");
    // The controller refers to itself first. The second entry is reversed, so switching on hides
    // the target, and a hidden target proves that the list was finished.
    a->_stateChangers = {Other(a), Active(target, true)};
    a->SwitchOn();
    EXPECT_FALSE(target->activeSelf()) << "the changer after the loop still runs";
}

// A to B to C to B: C's way back to B is cut, since B is on the path, though B did not start the switch.
TEST_F(StateChangerTest, CycleThroughControllersThatDidNotStartStops) {
    SceneObject* bTarget = Scene::CreateObject("BTarget");
    SceneObject* cTarget = Scene::CreateObject("CTarget");
    StateChangerController* a = Controller("A");
    StateChangerController* b = Controller("B");
    StateChangerController* c = Controller("C");
    a->_stateChangers = {Other(b)};
    b->_stateChangers = {Other(c), Active(bTarget)};
    c->_stateChangers = {Other(b, true), Active(cTarget, true)};
    // Inactive at the start, so that its activation can be seen. The other target starts active
    // and is hidden by its reversed changer.
    bTarget->SetActive(false);

    // A guard that compared only with the starting controller A would not stop here: B and C would
    // go on calling each other.
    a->SwitchOn();
    EXPECT_TRUE(bTarget->activeSelf()) << "B was not switched off again through C";
    EXPECT_FALSE(cTarget->activeSelf());
}

// A reaches B twice, along A-B and along A-C-B: both reach it, the later one last.
TEST_F(StateChangerTest, ControllerReachedByTwoBranchesSwitchesBothTimes) {
    SceneObject* bTarget = Scene::CreateObject("BTarget");
    StateChangerController* a = Controller("A");
    StateChangerController* b = Controller("B");
    StateChangerController* c = Controller("C");
    b->_stateChangers = {Active(bTarget)};
    c->_stateChangers = {Other(b, true)};
    // On the way through C the state is reversed, so B is switched on by the first entry and off
    // by the second. A guard that remembered B for the whole switch would leave the target active.
    a->_stateChangers = {Other(b), Other(c)};

    a->SwitchOn();
    EXPECT_FALSE(bTarget->activeSelf()) << "the second branch switched B off";
    // The same branches in the opposite order: off through C, then on directly, so the final state
    // follows the list order.
    a->_stateChangers = {Other(c), Other(b)};
    a->SwitchOn();
    EXPECT_TRUE(bTarget->activeSelf());
}

TEST_F(StateChangerTest, NamedStatesApplyPerChangerAndPassOn) {
    auto star = engine::Resources::Load<engine::Sprite>("sprites/icon_star");
    SceneObject* icon = Scene::CreateUIObject("Icon");
    SceneObject* badge = Scene::CreateObject("Badge");
    auto* second = Scene::CreateObject("Second")->AddComponent<StateChangerController2>();
    SceneObject* secondTarget = Scene::CreateObject("SecondTarget");
    StateChanger2 secondActive;
    secondActive._type = StateChangerType2::Active;
    secondActive._sceneObject = secondTarget;
    // Put returns the table, so entries can be chained.
    secondActive._actives.Put("shown", true).Put("hidden", false);
    second->_stateChangers = {secondActive};

    auto* c = Scene::CreateObject("Look")->AddComponent<StateChangerController2>();
    StateChanger2 image;
    image._image = icon->AddComponent<engine::Image>();
    // Only one of the two states has a sprite, which leaves a gap for the last switch to test.
    image._sprites.Put("starter", star);
    StateChanger2 active;
    active._type = StateChangerType2::Active;
    active._sceneObject = badge;
    active._actives.Put("starter", false).Put("loyal", true);
    StateChanger2 other;
    other._type = StateChangerType2::OtherState;
    other._otherStateChangerController = second;
    // Translates the names: the state "starter" here becomes "hidden" in the second controller,
    // and "loyal" becomes "shown".
    other._otherSwitches.Put("starter", "hidden").Put("loyal", "shown");
    StateChanger2 back;  // a loop back to the first controller stops at once
    back._type = StateChangerType2::OtherState;
    back._otherStateChangerController = c;
    back._otherSwitches.Put("starter", "loyal");
    c->_stateChangers = {image, active, other, back};

    // The entry that leads back asks for "loyal", which would activate the badge. The badge
    // staying inactive shows that the loop was cut.
    c->Switch("starter");
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite(), star);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FALSE(secondTarget->activeSelf());

    // No table has this key, so each changer leaves its target as it was.
    c->Switch("unknown");
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite(), star);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FALSE(secondTarget->activeSelf());

    c->Switch("loyal");
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite(), star) << "no sprite for loyal: kept";
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_TRUE(secondTarget->activeSelf());
}

TEST_F(StateChangerTest, ValidateKeysKeepsKnownEntriesAndAppendsMissingOnes) {
    auto sprite = engine::Resources::Load<engine::Sprite>("sprites/circle");
    StateChanger2 changer;
    // Holds "b", which stays, and "c", which is not among the keys and is dropped. The missing "a"
    // is appended with a null sprite, so the order is b, a and not that of the key list.
    changer._sprites.Put("b", sprite).Put("c", sprite);
    changer._otherSwitches.Put("a", "x");
    changer.ValidateKeys({"a", "b"});
    // Ends the test on a wrong size, because the entries are then read by index.
    ASSERT_EQ(changer._sprites.Pairs.size(), 2u);
    EXPECT_EQ(changer._sprites.Pairs[0].key, "b");
    EXPECT_EQ(changer._sprites.Pairs[0].value, sprite);
    EXPECT_EQ(changer._sprites.Pairs[1].key, "a");
    EXPECT_EQ(changer._sprites.Pairs[1].value, nullptr);
    // This table started empty, so both keys are added with the value false.
    ASSERT_EQ(changer._actives.Pairs.size(), 2u);
    EXPECT_FALSE(changer._actives.GetValue("a"));
    // The existing value survives, and the added key gets an empty string.
    EXPECT_EQ(changer._otherSwitches.GetValue("a"), "x");
    EXPECT_EQ(changer._otherSwitches.GetValue("b"), "");
}

TEST_F(StateChangerTest, ReadFromTemplateWithReferences) {
    // Looks carries both kinds of controller. The "other" reference needs a
    // StateChangerController, so it has to resolve to that one and not to the
    // StateChangerController2 listed before it.
    const engine::Template templ("Test/Tabs", engine::Json::parse(R"({
        "name": "Tabs", "rect": {},
        "components": [
            { "type": "StateChangerController", "stateChangers": [
                { "type": "Image", "image": "@Icon", "on": "icon_star", "off": "circle" },
                { "type": "Active", "sceneObject": "@Dot", "reverse": true },
                { "type": "OtherState", "other": "@Looks" } ] }
        ],
        "children": [
            { "name": "Icon", "rect": {}, "components": [ { "type": "Image" } ] },
            { "name": "Dot" },
            { "name": "Looks", "components": [ { "type": "StateChangerController2", "keys": ["on", "off"],
                "stateChangers": [ { "type": "Active", "sceneObject": "@Dot", "actives": { "off": true, "gone": true } } ] },
              { "type": "StateChangerController", "stateChangers": [ { "type": "Active", "sceneObject": "@Icon" } ] } ] }
        ]
    })"));
    EXPECT_EQ(templ.Validate(), std::vector<std::string>{});
    SceneObject* root = Scene::Instantiate(templ, nullptr);
    auto* tabs = root->GetComponent<StateChangerController>();
    ASSERT_EQ(tabs->_stateChangers.size(), 3u);
    auto* looks = root->Find("Looks")->GetComponent<StateChangerController2>();
    ASSERT_EQ(looks->_stateChangers.size(), 1u);
    // Reading aligns the table with the keys "on" and "off": "gone" is dropped, "off" keeps its
    // value and "on" is added.
    EXPECT_FALSE(looks->_stateChangers[0]._actives.ContainsKey("gone")) << "aligned with the keys";
    EXPECT_TRUE(looks->_stateChangers[0]._actives.ContainsKey("on"));

    tabs->SwitchOn();
    EXPECT_EQ(root->Find("Icon")->GetComponent<engine::Image>()->sprite(),
              engine::Resources::Load<engine::Sprite>("sprites/icon_star"));
    // Dot is hidden by the reversed changer; the table on Looks that also names Dot belongs to the
    // controller that this switch does not reach.
    EXPECT_FALSE(root->Find("Dot")->activeSelf());

    // The key should be "reverse". Validation reports the unknown name, and it is the only error
    // although no sceneObject is given either.
    const engine::Template typo("Test/Typo", engine::Json::parse(R"({
        "components": [ { "type": "StateChangerController", "stateChangers": [ { "type": "Active", "reversed": true } ] } ]
    })"));
    const auto errors = typo.Validate();
    // The next line reads the first error, so an empty list has to end the test here.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("reversed"), std::string::npos) << errors[0];
}

TEST_F(StateChangerTest, StripeKeepsItsPlaceWhileTheBarMoves) {
    SceneObject* bar = Scene::CreateUIObject("Bar");
    SceneObject* stripe = Scene::CreateUIObject("Stripe", bar->transform());
    bar->rectTransform()->SetAnchoredPosition({-100, 0});
    stripe->rectTransform()->SetAnchoredPosition({10, 0});
    auto* keeper = stripe->AddComponent<StripeKeepingPosition>();
    // Without InitInEditor no place is recorded, so the update must leave the stripe alone.
    keeper->ManualUpdate();
    EXPECT_EQ(stripe->rectTransform()->anchoredPosition().x, 10) << "nothing before it is initialised";

    // Records the present place: -100 for the bar plus 10 for the stripe, which is -90.
    keeper->InitInEditor();
    // Updates the stripe it refers to as frames pass, so the test need not call ManualUpdate
    // again.
    auto* every = Scene::CreateObject("Updater")->AddComponent<StripeKeepingPosition2>();
    every->_stripeToUpdate = keeper;
    // The bar moves by 60 to the right, so the stripe has to go 60 to the left, from 10 to -50,
    // for the sum to stay at -90.
    bar->rectTransform()->SetAnchoredPosition({-40, 0});
    StepFrames(2);
    EXPECT_EQ(stripe->rectTransform()->anchoredPosition().x, -50);
    EXPECT_EQ(stripe->rectTransform()->anchoredPosition().x + bar->rectTransform()->anchoredPosition().x,
              -90);
}

}  // namespace
