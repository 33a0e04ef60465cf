/*
 * Checks QuickObjectUtils, helpers that act on scene objects through a SceneObject, a Transform or
 * another component. The tests build small hierarchies, call a helper and read the result back
 * from the engine objects. Many setters return the receiver they were given, which lets calls
 * nest. A null receiver raises a GeneralException whose message names the call and its arguments,
 * and MessageOf turns that into text to compare. Destruction may wait for the end of the frame, so
 * those tests step a frame before they look again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/GeneralException.h"
#include "foundation/QuickObjectUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "support/EngineTest.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using Q = QuickObjectUtils;

// Carries nothing but its type name. That name appears in the expected null messages, names
// objects made by Instantiate<Marker>, and is used in the JSON of the resource test, so renaming
// it means changing all of those.
class Marker : public engine::Component {
    ENGINE_TYPE_NAME(Marker)
};
ENGINE_REGISTER_COMPONENT(Marker);

class QuickObjectUtilsTest : public EngineTest {
protected:
    // Without a parent the object becomes a root of the scene.
    SceneObject* Make(const char* name, SceneObject* parent = nullptr) {
        return Scene::CreateObject(name, parent ? parent->transform() : nullptr);
    }
};

// The message of the exception `call` raises.
template <class Call>
std::string MessageOf(Call&& call) {
    // Only GeneralException is turned into text. An exception of another type passes through and
    // fails the test.
    try {
        call();
    } catch (const GeneralException& e) {
        return e.what();
    }
    // Matches none of the expected messages, so a call that fails to throw shows up as a readable
    // difference.
    return "(nothing thrown)";
}

TEST_F(QuickObjectUtilsTest, RotationsReadTheWorldAngleInBothRanges) {
    SceneObject* o = Make("o");
    Marker* c = o->AddComponent<Marker>();
    Q::SetRotation(o, -90);
    // GetRotation reports -90 as 270, while GetRotation180 keeps the sign. At the edge, 180 stays
    // positive in both.
    EXPECT_NEAR(Q::GetRotation(o), 270, 1e-3);
    EXPECT_NEAR(Q::GetRotation180(c), -90, 1e-3);
    EXPECT_NEAR(Q::GetRotation180(o->transform()), -90, 1e-3);
    Q::SetRotation(c, 180);
    EXPECT_NEAR(Q::GetRotation(o), 180, 1e-3);
    EXPECT_NEAR(Q::GetRotation180(o), 180, 1e-3);
}

TEST_F(QuickObjectUtilsTest, RotationSettersWriteLocalOrWorldAsNamed) {
    SceneObject* parent = Make("parent");
    SceneObject* child = Make("child", parent);
    Q::SetRotation(parent, 30);
    Q::SetRotation(child, 10);
    EXPECT_NEAR(Q::GetRotation(child), 40, 1e-3);
    // To face 10 degrees in the world under a parent turned by 30, the child needs -20 locally,
    // which the engine reports as 340. SetRotation above wrote the local angle, hence 30 + 10 =
    // 40.
    Q::SetWorldRotation(child, 10);
    EXPECT_NEAR(Q::GetRotation(child), 10, 1e-3);
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 340, 1e-3);
}

struct TurnCase {
    float from, to, maxDelta, expected;
};

class LimitedTurnTest : public QuickObjectUtilsTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(LimitedTurnTest, TurnsByAtMostTheLimitWithoutWrapping) {
    const TurnCase c = GetParam();
    SceneObject* o = Make("o");
    Q::SetRotation(o, c.from);
    // The receiver comes back so that calls can be chained.
    EXPECT_EQ(Q::SetRotationWithMaxDegree(o, c.to, c.maxDelta), o);
    EXPECT_NEAR(Q::GetRotation180(o), c.expected, 1e-3);
}

// The step is limited by the plain difference of the angles, not the shorter way round. From 170
// to -170 the difference is -340, cut to -30, so the object turns back to 140 although 20 degrees
// forward would have reached the target. From 85 to 90 the limit isn't reached and the turn ends
// exactly on target.
INSTANTIATE_TEST_SUITE_P(Turns, LimitedTurnTest,
                         ::testing::Values(TurnCase{0, 90, 10, 10}, TurnCase{85, 90, 10, 90},
                                           TurnCase{170, -170, 30, 140}, TurnCase{-20, -50, 10, -30}));

TEST_F(QuickObjectUtilsTest, PartialSettersKeepTheOtherComponentsAndChain) {
    SceneObject* o = Make("o");
    Marker* c = o->AddComponent<Marker>();
    EXPECT_EQ(Q::SetLocalScale(c, Vector3{2, 3, 4}), c);
    Q::SetLocalScaleX(c, 5);
    EXPECT_EQ(o->transform()->localScale(), (Vector3{5, 3, 4}));
    Q::SetLocalScale(o, 1.5f);
    EXPECT_EQ(o->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));

    // The inner call sets all three coordinates and returns o; the outer overload with two numbers
    // writes x and y, so z keeps its 7.
    Q::SetLocalPosition(Q::SetLocalPosition(o, Vector3{1, 2, 7}), 8.0f, 9.0f);
    EXPECT_EQ(Q::GetLocalPosition(o), (Vector3{8, 9, 7}));
    Q::SetLocalY(Q::SetLocalX(o->transform(), -1), -2);
    EXPECT_EQ(Q::GetLocalX(c), -1);
    EXPECT_EQ(Q::GetLocalY(c), -2);

    SceneObject* parent = Make("parent");
    Q::SetPosition(parent, Vector3{100, 0, 0});
    // With true the world position is kept, so the object stays at x -1 although its new parent
    // stands at 100.
    Q::SetParent(o, parent->transform(), true);
    EXPECT_EQ(Q::GetPosition(o), (Vector3{-1, -2, 7}));
    // c sits on o, so this detaches o itself and leaves its local x at -1 again. Attaching with
    // false then keeps that local value, and the world x becomes 100 - 1 = 99.
    Q::SetParent(c, nullptr, true);
    Q::SetParent(o, parent->transform(), false);
    EXPECT_EQ(Q::GetPosition(o), (Vector3{99, -2, 7}));
}

TEST_F(QuickObjectUtilsTest, ActiveFlagsAreTheObjectsOwn) {
    SceneObject* parent = Make("parent");
    SceneObject* child = Make("child", parent);
    Marker* c = child->AddComponent<Marker>();
    Q::SetActive(parent, false);
    // Switching the parent off leaves the child's own flag on; only activeInHierarchy takes the
    // ancestors into account.
    EXPECT_TRUE(Q::IsActiveSelf(child));
    EXPECT_TRUE(Q::IsActiveSelf(c));
    EXPECT_FALSE(child->activeInHierarchy());
    // Through a component the flag of its object is changed, and the component is returned.
    EXPECT_EQ(Q::SetActive(c, false), c);
    EXPECT_FALSE(Q::IsActiveSelf(child));
}

// The call is stored as a function because receivers and argument lists differ from case to case.
// The name becomes the suffix of the generated test, so it must be unique and hold only characters
// allowed in a test name.
struct NullCase {
    const char* name;
    std::function<void()> call;
    const char* message;
};

class NullReceiverTest : public QuickObjectUtilsTest, public ::testing::WithParamInterface<NullCase> {};

TEST_P(NullReceiverTest, NamesTheReceiverTypeTheOperationAndItsArguments) {
    EXPECT_EQ(MessageOf(GetParam().call), GetParam().message);
}

// The null pointers are typed because there is no object to ask: the static type picks the
// overload and supplies the name in the message.
Transform* const kNoTransform = nullptr;
SceneObject* const kNoObject = nullptr;
Marker* const kNoMarker = nullptr;

// Two styles of message are expected. Placement, rotation and active-state calls name the
// receiver's type, such as Transform or Marker, while the calls that add, find or destroy a
// component name "component" or "sceneObject". A null argument prints as nothing, which gives
// "SetParent(, False)".
INSTANTIATE_TEST_SUITE_P(
    Receivers, NullReceiverTest,
    ::testing::Values(NullCase{"SetLocalY", [] { Q::SetLocalY(kNoTransform, 2.5f); },
                               "Calling Transform.SetLocalY(2.5) but Transform is null."},
                      NullCase{"GetRotation180", [] { Q::GetRotation180(kNoObject); },
                               "Calling SceneObject.GetRotation180() but SceneObject is null."},
                      NullCase{"SetWorldRotation", [] { Q::SetWorldRotation(kNoMarker, 45); },
                               "Calling Marker.SetWorldRotation(45) but Marker is null."},
                      NullCase{"SetLocalPositionXY", [] { Q::SetLocalPosition(kNoMarker, 1.0f, 2.0f); },
                               "Calling Marker.SetLocalPosition(1, 2) but Marker is null."},
                      NullCase{"SetActive", [] { Q::SetActive(kNoMarker, true); },
                               "Calling Marker.SetActive(True) but Marker is null."},
                      NullCase{"SetParentOfNoParent", [] { Q::SetParent(kNoObject, nullptr, false); },
                               "Calling SceneObject.SetParent(, False) but SceneObject is null."},
                      NullCase{"DestroyObject", [] { Q::DestroyObject(kNoObject); },
                               "Calling SceneObject.DestroyObject() but SceneObject is null."},
                      NullCase{"IsActiveSelf",
                               [] { Q::IsActiveSelf(static_cast<engine::Component*>(nullptr)); },
                               "Calling Component.IsActiveSelf() but Component is null."},
                      NullCase{"AddComponent", [] { Q::AddComponent<Marker>(nullptr); },
                               "Calling component.AddComponent<Marker>() but component is null."},
                      NullCase{"GetComponent",
                               [] {
                                   Marker* slot = nullptr;
                                   Q::GetComponent(kNoObject, slot);
                               },
                               "Calling sceneObject.GetComponent<Marker>() but sceneObject is null."},
                      NullCase{"TryAddComponent", [] { Q::TryAddComponent<Marker>(kNoMarker); },
                               "Calling component.TryAddComponent<Marker>() but component is null."},
                      NullCase{"DestroyComponent", [] { Q::DestroyComponent(nullptr); },
                               "Calling component.DestroyComponent() but component is null."}),
    [](const ::testing::TestParamInfo<NullCase>& info) { return std::string(info.param.name); });

TEST_F(QuickObjectUtilsTest, SetActiveOverAListStopsAtTheFirstMissingElement) {
    Marker* a = Make("a")->AddComponent<Marker>();
    Marker* c = Make("c")->AddComponent<Marker>();
    const std::vector<Marker*> list{a, nullptr, c};
    // Elements before the gap have already changed when the exception comes, and nothing is
    // undone: a is off, c is still on.
    EXPECT_EQ(MessageOf([&] { Q::SetActive(list, false); }),
              "Calling Marker.SetActive(False) but Marker is null.");
    EXPECT_FALSE(a->sceneObject()->activeSelf());
    EXPECT_TRUE(c->sceneObject()->activeSelf());

    SceneObject* gone = Make("gone");
    const std::vector<engine::Ref<Marker>> refs{c, gone->AddComponent<Marker>(), a};
    // The reference to the destroyed object's Marker now reads as null, so it stops the loop just
    // as a null pointer does.
    Scene::DestroyImmediate(gone);
    // c is switched off first so that turning it on can be seen. a is still off from the first
    // half, and staying off shows that the loop never reached it.
    c->sceneObject()->SetActive(false);
    EXPECT_EQ(MessageOf([&] { Q::SetActive(refs, true); }),
              "Calling Marker.SetActive(True) but Marker is null.");
    EXPECT_TRUE(c->sceneObject()->activeSelf());
    EXPECT_FALSE(a->sceneObject()->activeSelf());
}

TEST_F(QuickObjectUtilsTest, DestroyChildsLaterOrAtOnce) {
    SceneObject* parent = Make("parent");
    for (const char* name : {"a", "b", "c"}) Make(name, parent);
    Q::DestroyChilds(parent, false);
    // With false the children are still attached until the frame ends; with true, below, they are
    // gone when the call returns.
    EXPECT_EQ(parent->childCount(), 3);
    StepFrames(1);
    EXPECT_EQ(parent->childCount(), 0);

    for (const char* name : {"d", "e"}) Make(name, parent);
    Q::DestroyChilds(parent->transform(), true);
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(QuickObjectUtilsTest, DestroyObjectAndDestroyComponentWaitForTheEndOfTheFrame) {
    SceneObject* o = Make("o");
    // The Ref becomes false once its target is destroyed, which a raw pointer couldn't show.
    engine::Ref<Marker> marker = o->AddComponent<Marker>();
    engine::Ref<SceneObject> other = Make("other");
    Q::DestroyComponent(marker.Get());
    // Given a component, DestroyObject removes the whole object that holds it. DestroyComponent
    // above takes only the marker, so o is still found at the end.
    Q::DestroyObject(other->AddComponent<Marker>());
    EXPECT_TRUE(marker && other);
    StepFrames(1);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(other);
    EXPECT_EQ(Scene::Find("o"), o);
}

TEST_F(QuickObjectUtilsTest, ComponentLookupAndTryAdd) {
    SceneObject* o = Make("o");
    // The slot starts out pointing at another object's marker to prove that a failed lookup sets
    // it to null and doesn't leave the old value.
    Marker* slot = Make("elsewhere")->AddComponent<Marker>();
    EXPECT_FALSE(Q::GetComponent(o, slot));
    EXPECT_EQ(slot, nullptr);

    Marker* added = Q::TryAddComponent<Marker>(o);
    ASSERT_NE(added, nullptr);
    // TryAddComponent returns the existing component, and the count stays at one. AddComponent
    // below adds a second one in the same situation.
    EXPECT_EQ(Q::TryAddComponent<Marker>(added), added);
    EXPECT_EQ(o->GetComponents<Marker>().size(), 1u);
    EXPECT_TRUE(Q::GetComponent(o->transform(), slot));
    EXPECT_EQ(slot, added);
    EXPECT_NE(Q::AddComponent<Marker>(added), added);
    EXPECT_EQ(o->GetComponents<Marker>().size(), 2u);
    EXPECT_EQ(Q::ObjectOf(added), o);
}

TEST_F(QuickObjectUtilsTest, CreatedObjectsGoUnderTheParentAtLocalIdentity) {
    SceneObject* parent = Make("parent");
    Q::SetPosition(parent, Vector3{10, 20, 0});
    Marker* marker = Q::Instantiate<Marker>(parent->transform());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name(), "Marker");
    EXPECT_EQ(marker->sceneObject()->parent(), parent);
    // The new object has no offset of its own, so its world position equals the parent's.
    EXPECT_EQ(Q::GetPosition(marker), (Vector3{10, 20, 0}));
    SceneObject* empty = Q::InstantiateObject(marker, "Empty");
    EXPECT_EQ(empty->parent(), marker->sceneObject());

    EXPECT_EQ(MessageOf([] { Q::InstantiateObject(kNoObject, "x"); }),
              "Parent to instantiate object is null.");
    EXPECT_EQ(MessageOf([] { Q::Instantiate<Marker>(kNoTransform); }),
              "Parent to instantiate object is null.");
    // The failed calls left nothing behind: the parent is the only root, as the marker's object
    // and "Empty" hang below it.
    EXPECT_EQ(Scene::rootCount(), 1);
}

TEST_F(QuickObjectUtilsTest, CopiesOfTemplatesKeepTheirLocalPlacement) {
    SceneObject* original = Make("Card");
    Q::SetLocalPosition(original, Vector3{3, 4, 0});
    Q::SetLocalScale(original, 2.0f);
    Make("Label", original);
    SceneObject* parent = Make("parent");
    Q::SetPosition(parent, Vector3{100, 0, 0});

    SceneObject* copy = Q::Instantiate(parent, original);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->name(), "Card");
    // The copy keeps the original's local position, not its world position, so under a parent at x
    // 100 it stands at 103.
    EXPECT_EQ(Q::GetLocalPosition(copy), (Vector3{3, 4, 0}));
    EXPECT_EQ(Q::GetPosition(copy), (Vector3{103, 4, 0}));
    EXPECT_NE(copy->FindChild("Label"), nullptr);

    const engine::Template stored("Box",
                                  engine::Json::parse(R"({"name":"Box","children":[{"name":"Lid"}]})"));
    SceneObject* box = Q::Instantiate(parent->transform(), &stored);
    EXPECT_EQ(box->parent(), parent);
    EXPECT_NE(box->FindChild("Lid"), nullptr);
}

TEST_F(QuickObjectUtilsTest, MissingTemplatesAndParentsAreReportedInThatOrder) {
    SceneObject* parent = Make("parent");
    const engine::Template stored("Box", engine::Json::parse(R"({"name":"Box"})"));
    // When both are null, the order of the checks depends on the overload. With a scene object as
    // the template, the missing template is reported first; with an engine::Template, as in the
    // last case, the missing parent is.
    EXPECT_EQ(MessageOf([] { Q::Instantiate(kNoObject, static_cast<const SceneObject*>(nullptr)); }),
              "template is null.");
    EXPECT_EQ(MessageOf([&] { Q::Instantiate(kNoObject, &stored); }),
              "Parent to instantiate object is null.");
    // A path that leads to no template gives the same message as a null template.
    EXPECT_EQ(MessageOf([&] { Q::Instantiate(parent, "NoSuch/Template"); }), "template is null.");
    EXPECT_EQ(MessageOf([] { Q::Instantiate(kNoMarker, static_cast<const engine::Template*>(nullptr)); }),
              "Parent to instantiate object is null.");
}

TEST_F(QuickObjectUtilsTest, TemplatesByResourcePath) {
    const std::filesystem::path root = dataDir() / "resources";
    std::filesystem::create_directories(root / "templates/Cards");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read. The JSON gives no name, and the object is called "Plain" after the file.
    std::ofstream(root / "templates/Cards/Plain.json") << R"({"components":[{"type":"Marker"}]})";
    engine::Resources::SetRoot(root.string());
    // Results remembered from an earlier root could otherwise answer for the files just written.
    engine::Resources::ClearCache();

    SceneObject* parent = Make("parent");
    // The path is given without the "templates" folder and the ".json" ending; both are added
    // during the lookup.
    SceneObject* made = Q::Instantiate(parent, "Cards/Plain");
    EXPECT_EQ(made->name(), "Plain");
    EXPECT_EQ(made->parent(), parent);
    Marker* marker = Q::Instantiate<Marker>(parent, "Cards/Plain");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->sceneObject()->parent(), parent);

    // Root and cache are shared by the whole process, so both are reset for the tests that follow.
    engine::Resources::SetRoot({});
    engine::Resources::ClearCache();
}

}  // namespace
