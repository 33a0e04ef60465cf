/*
 * Builds small object trees and checks how they are searched, reordered, reparented and referred
 * to. Lookups by component type, by name and by path are each tried with parts of the tree
 * switched off, since inactive objects are skipped by some of them. The remaining tests cover
 * references that outlive their object, operations the scene refuses with a log line, and the swap
 * of a plain transform for a rect transform.
 */
#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineTest.h"

using engine::Component;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;

namespace {

// Derived sits below Base so that lookups and Refs can be tried through a base type; Other shares
// only Component with them, so a cast to it must fail.
class Base : public Component {
    ENGINE_TYPE_NAME(Base)
};
class Derived : public Base {
    ENGINE_TYPE_NAME(Derived)
};
class Other : public Component {
    ENGINE_TYPE_NAME(Other)
};

using SceneObjectTest = EngineTest;

TEST_F(SceneObjectTest, TypeNamesComeFromTheMacroThroughAnyBase) {
    SceneObject* o = Scene::CreateObject("o");
    // Held as a Component pointer, so the name has to come from the object's real type and not
    // from the pointer's.
    Component* c = o->AddComponent<Derived>();
    EXPECT_EQ(c->TypeName(), "Derived");
    EXPECT_EQ(Derived::kTypeName, "Derived");
    EXPECT_EQ(o->TypeName(), "SceneObject");
    EXPECT_EQ(o->transform()->TypeName(), "Transform");
}

TEST_F(SceneObjectTest, ComponentLookupsWalkTheTreeWithAndWithoutInactiveObjects) {
    SceneObject* root = Scene::CreateObject("root");
    SceneObject* a = Scene::CreateObject("a", root->transform());
    SceneObject* b = Scene::CreateObject("b", a->transform());
    SceneObject* c = Scene::CreateObject("c", root->transform());
    auto* onB = b->AddComponent<Derived>();
    auto* onC = c->AddComponent<Derived>();
    c->AddComponent<Other>();
    // Switching a off hides b as well, though b's own flag stays on. From here on, onB turns up
    // only in the lookups that pass true.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponent<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), onC);
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), onB);
    EXPECT_EQ(root->GetComponentsInChildren<Base>().size(), 1u);
    // The walk goes depth first: b, below the first child, comes before c, the second child.
    EXPECT_EQ(root->GetComponentsInChildren<Base>(true), (std::vector<Base*>{onB, onC}));
    EXPECT_EQ(c->GetComponents<Component>().size(), 3u);  // transform, Derived, Other
    EXPECT_EQ(b->GetComponentInParent<Derived>(), nullptr);
    EXPECT_EQ(b->GetComponentInParent<Derived>(true), onB);
    root->AddComponent<Other>();
    // The search upwards begins at the object itself, so c's own Other wins over the one just
    // added to root.
    EXPECT_EQ(c->GetComponentInParent<Other>(), c->GetComponent<Other>());
    EXPECT_EQ(onC->GetComponent<Other>(), c->GetComponent<Other>());
}

TEST_F(SceneObjectTest, FindsChildrenByNameAndPathAndActiveObjectsByName) {
    SceneObject* root = Scene::CreateObject("---Game---");
    SceneObject* panel = Scene::CreateObject("Panel", root->transform());
    SceneObject* label = Scene::CreateObject("Label", panel->transform());
    EXPECT_EQ(root->FindChild("Panel"), panel);
    // FindChild looks at direct children only; Label is a grandchild and needs the path form
    // "Panel/Label".
    EXPECT_EQ(root->FindChild("Label"), nullptr);
    EXPECT_EQ(root->Find("Panel/Label"), label);
    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->transform()->Find("Panel/Label"), label->transform());
    EXPECT_EQ(Scene::Find("Label"), label);
    // Scene::Find skips inactive objects, and Label counts as inactive through its parent.
    panel->SetActive(false);
    EXPECT_EQ(Scene::Find("Label"), nullptr);
    EXPECT_EQ(Scene::Find("---Game---"), root);
}

TEST_F(SceneObjectTest, SiblingIndexGetSetFirstLast) {
    SceneObject* root = Scene::CreateObject("root");
    SceneObject* a = Scene::CreateObject("a", root->transform());
    SceneObject* b = Scene::CreateObject("b", root->transform());
    SceneObject* c = Scene::CreateObject("c", root->transform());
    EXPECT_EQ(c->siblingIndex(), 2);
    // The order goes from a, b, c to c, a, b; then a moves last, giving c, b, a; then b is sent to
    // 99, which is clamped to 2, giving c, a, b.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    b->transform()->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(b->siblingIndex(), 2);
    EXPECT_THROW(root->GetChild(3), std::out_of_range);
    EXPECT_EQ(root->siblingIndex(), 0);
}

TEST_F(SceneObjectTest, RefTellsNeverSetFromDestroyedAndCasts) {
    // A Ref has three states: never set, alive, and set but destroyed. The last two are both
    // "set", and only the alive one converts to true.
    Ref<SceneObject> never;
    EXPECT_FALSE(never);
    EXPECT_FALSE(never.IsSet());
    EXPECT_FALSE(never.IsDestroyed());

    SceneObject* o = Scene::CreateObject("o");
    Ref<Base> base = o->AddComponent<Derived>();
    Ref<Component> asComponent = base;
    Ref<Derived> derived = engine::RefCast<Derived>(asComponent);
    EXPECT_EQ(derived.Get(), base.Get());
    EXPECT_FALSE(engine::RefCast<Other>(asComponent).IsSet());
    EXPECT_TRUE(asComponent == base);

    Scene::DestroyImmediate(o);
    EXPECT_FALSE(base);
    EXPECT_TRUE(base.IsSet());
    EXPECT_TRUE(base.IsDestroyed());
    // A cast of a destroyed reference stays "destroyed" and does not turn into "never set", unlike
    // the failed cast to Other above.
    EXPECT_TRUE(engine::RefCast<Derived>(asComponent).IsDestroyed());
    EXPECT_TRUE(base == nullptr);
}

TEST_F(SceneObjectTest, DestroyingATransformIsRefused) {
    SceneObject* o = Scene::CreateObject("o");
    Scene::Destroy(o->transform());
    Scene::DestroyImmediate(o->transform());
    StepFrames(1);
    EXPECT_EQ(o->componentCount(), 1);
    // One error from each of the two calls; the transform remains the object's only component even
    // after a frame has ended.
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "Destroying a transform is not allowed"), 2);
}

TEST_F(SceneObjectTest, ReparentingUnderOwnDescendantIsRefused) {
    SceneObject* a = Scene::CreateObject("a");
    SceneObject* b = Scene::CreateObject("b", a->transform());
    // This would close a loop of parents, so the call leaves both links as they were and only
    // logs.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_TRUE(HasLog("a child of itself or of its descendant"));
}

TEST_F(SceneObjectTest, AddingARectTransformConvertsAndKeepsPlacement) {
    SceneObject* o = Scene::CreateObject("o");
    SceneObject* child = Scene::CreateObject("child", o->transform());
    o->transform()->SetLocalPosition({3, 4, 5});
    o->transform()->SetLocalScale({2, 2, 2});
    // The object's transform becomes the rect, taking over position, scale and children. Pointers
    // to the transform have to be fetched again after this call.
    auto* rect = o->AddComponent<engine::RectTransform>();
    EXPECT_EQ(o->rectTransform(), rect);
    EXPECT_EQ(o->transform(), rect);
    EXPECT_EQ(rect->localPosition(), (engine::Vector3{3, 4, 5}));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{3, 4}));
    EXPECT_EQ(rect->localScale(), (engine::Vector3{2, 2, 2}));
    // The child sits at its parent's origin, so its world position is the parent's (3, 4, 5)
    // whatever the scale; it shows that the child hangs from the new transform.
    EXPECT_EQ(child->transform()->position(), (engine::Vector3{3, 4, 5}));
}

}  // namespace
