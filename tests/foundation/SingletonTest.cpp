/*
 * Checks the life cycle of the singleton bases: components placed in a scene, components created
 * on demand under a named root, lists of many instances, and plain objects without a scene. Small
 * subclasses stand in for real managers, since each base keeps its instance per type. Scene tests
 * create or request a component, step a frame where destruction is delayed, then look at
 * Instance(), the scene tree and the error log. A destroyed object leaves its engine::Ref false,
 * which is how the tests see that it is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AutoCreateSingleton.h"
#include "foundation/CustomTransforms.h"
#include "foundation/InvokableMono.h"
#include "foundation/MainTheadInvoker.h"
#include "foundation/MultiMono.h"
#include "foundation/Singleton.h"
#include "foundation/SingletonMono.h"
#include "platform/engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::LogLevel;
using engine::Scene;
using engine::SceneObject;

class WordsManager : public SingletonMono<WordsManager> {
    ENGINE_TYPE_NAME(WordsManager)
};

// A feature base whose creation step does more after registering, as the offer bases do.
class OffersBase : public SingletonMonoBase<OffersBase> {
    ENGINE_TYPE_NAME(OffersBase)

public:
    bool registeredFirst = false;

protected:
    void Awake() override {
        // Registration happens in this base call, so it has to come first; asking Instance()
        // before it would not yet find this object.
        SingletonMono<OffersBase>::Awake();
        registeredFirst = Instance() == this;
    }
};

// Adds no instance slot of its own: it registers through the inherited Awake and is reached as
// OffersBase::Instance().
class GameOffers final : public OffersBase {
    ENGINE_TYPE_NAME(GameOffers)
};

class DictionaryController : public GameTransformSingleton<DictionaryController> {
    ENGINE_TYPE_NAME(DictionaryController)
};

class KitService : public ZephraTransformSingleton<KitService> {
    ENGINE_TYPE_NAME(KitService)
};

class LevelBoards : public CloneTransformSingleton<LevelBoards> {
    ENGINE_TYPE_NAME(LevelBoards)
};

class EntryButton : public MultiMono<EntryButton> {
    ENGINE_TYPE_NAME(EntryButton)
};

using SingletonTest = EngineTest;

TEST_F(SingletonTest, TheFirstPlacedComponentStaysAndADuplicateDestroysItsObject) {
    WordsManager* first = Scene::CreateObject("Words")->AddComponent<WordsManager>();
    engine::Ref<SceneObject> second = Scene::CreateObject("MoreWords");
    second->AddComponent<WordsManager>();

    // The message names the object that stays and then the one being destroyed. The second
    // component never takes over the slot, not even before the frame ends.
    EXPECT_EQ(
        LogTexts(LogLevel::Error),
        (std::vector<std::string>{
            "[SingletonMono<WordsManager>] Creating new Instance but Words existed, destroying: MoreWords"}));
    EXPECT_EQ(WordsManager::Instance(), first);
    // Destroying the duplicate's object is delayed, so a frame must pass before its reference
    // turns false.
    StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(WordsManager::Instance(), first);
}

TEST_F(SingletonTest, AMissingOrDestroyedPlacedComponentIsReportedOnEveryRequest) {
    // Asked twice on purpose: the error is logged per request, not once per type.
    EXPECT_EQ(WordsManager::Instance(), nullptr);
    EXPECT_EQ(WordsManager::Instance(), nullptr);
    EXPECT_EQ(CountLog(LogLevel::Error, "[SingletonMono] Instance of WordsManager is null."), 2);

    SceneObject* holder = Scene::CreateObject("Words");
    holder->AddComponent<WordsManager>();
    Scene::DestroyImmediate(holder);
    // Removes the two earlier messages, so the next check can be met only by a request made after
    // the destruction.
    ClearLog();
    EXPECT_EQ(WordsManager::Instance(), nullptr);
    EXPECT_TRUE(HasLog("[SingletonMono] Instance of WordsManager is null."));

    // A destroyed instance does not block its successor: the new component takes the slot.
    WordsManager* replacement = Scene::CreateObject("NewWords")->AddComponent<WordsManager>();
    EXPECT_EQ(WordsManager::Instance(), replacement);
}

TEST_F(SingletonTest, AFeatureBaseHandsOutTheConcreteComponent) {
    EXPECT_EQ(OffersBase::Instance(), nullptr);
    EXPECT_TRUE(HasLog("[SingletonMono] Instance of OffersBase is null."));
    GameOffers* offers = Scene::CreateObject("Offers")->AddComponent<GameOffers>();
    EXPECT_EQ(OffersBase::Instance(), offers);
    EXPECT_TRUE(offers->registeredFirst);
}

TEST_F(SingletonTest, ACreatedSingletonIsMadeOnceUnderTheGameRoot) {
    DictionaryController* dictionary = DictionaryController::Instance();
    ASSERT_NE(dictionary, nullptr);
    SceneObject* root = Scene::Find("---Game---");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(dictionary->name(), "DictionaryController");
    EXPECT_EQ(dictionary->sceneObject()->parent(), root);
    EXPECT_EQ(CustomTransforms::GameTransform(), root->transform());

    // The second request returns the same object and adds neither a root nor a child, as the two
    // counts show.
    EXPECT_EQ(DictionaryController::Instance(), dictionary);
    EXPECT_EQ(Scene::rootCount(), 1);
    EXPECT_EQ(root->childCount(), 1);
}

TEST_F(SingletonTest, AnAuthorPlacedRootIsUsedWhenActive) {
    // The inactive object comes first and has the same name, so a search that ignored the active
    // state would pick it. The active one sits below World, which shows that the search also
    // reaches nested objects.
    SceneObject* inactive = Scene::CreateObject("---Game---");
    inactive->SetActive(false);
    SceneObject* holder = Scene::CreateObject("World");
    SceneObject* placed = Scene::CreateObject("---Game---", holder->transform());

    DictionaryController* dictionary = DictionaryController::Instance();
    EXPECT_EQ(dictionary->sceneObject()->parent(), placed);
    EXPECT_EQ(inactive->childCount(), 0);
}

TEST_F(SingletonTest, EachRootBoundBaseUsesItsOwnRoot) {
    EXPECT_EQ(KitService::Instance()->sceneObject()->parent()->name(), "---ZephraApp---");
    EXPECT_EQ(LevelBoards::Instance()->sceneObject()->parent()->name(), "---CLONE---");
    EXPECT_EQ(CustomTransforms::CloneTransform(), LevelBoards::Instance()->transform()->parent());
    // Both types are requested more than once above, yet there is one root for each of the two
    // names.
    EXPECT_EQ(Scene::rootCount(), 2);
}

TEST_F(SingletonTest, AfterDestroyInstanceTheNextRequestMakesAFreshObject) {
    engine::Ref<DictionaryController> first = DictionaryController::Instance();
    first->DestroyInstance();
    // Requested before the frame is stepped: DestroyInstance frees the slot at once, while the old
    // object still exists until the frame ends.
    DictionaryController* second = DictionaryController::Instance();
    EXPECT_NE(second, first.Get());
    StepFrames(1);
    EXPECT_FALSE(first);
    // The delayed end of the first object must not clear the slot that the second one now holds.
    EXPECT_EQ(DictionaryController::Instance(), second);
    EXPECT_EQ(Scene::Find("---Game---")->childCount(), 1);
}

TEST_F(SingletonTest, ASecondCreatedSingletonFailsWithDoubleInstance) {
    DictionaryController* first = DictionaryController::Instance();
    // The failure ends up in the error log and does not escape from AddComponent; the first
    // instance keeps the slot.
    Scene::CreateObject("Stray")->AddComponent<DictionaryController>();
    EXPECT_EQ(CountLog(LogLevel::Error, "Double instance"), 1);
    EXPECT_EQ(DictionaryController::Instance(), first);
}

class Orphan : public AutoCreateSingleton<Orphan> {
    ENGINE_TYPE_NAME(Orphan)

public:
    // Passes a null parent on to the base's creation step, which the root-bound bases supply with
    // their own root.
    static Orphan* Make() { return getInstance(nullptr); }
};

TEST_F(SingletonTest, ACreatedSingletonNeedsAParent) {
    try {
        Orphan::Make();
        FAIL() << "nothing thrown";
    } catch (const GeneralException& e) {
        EXPECT_STREQ(e.what(), "Parent to instantiate object is null.");
    }
}

TEST_F(SingletonTest, ManyInstancesAreListedOnceEachAndStayListed) {
    auto& list = EntryButton::Instances();
    // The list is shared by the whole type and keeps destroyed entries, so it is emptied before
    // sizes are compared.
    list.clear();
    EntryButton* a = Scene::CreateObject("a")->AddComponent<EntryButton>();
    SceneObject* b = Scene::CreateObject("b");
    b->AddComponent<EntryButton>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Get(), a);
    Scene::DestroyImmediate(b);
    ASSERT_EQ(EntryButton::Instances().size(), 2u);
    // The destroyed entry stays at its index as a false reference, so code walking the list has to
    // test each entry before using it.
    EXPECT_FALSE(list[1]);
}

TEST_F(SingletonTest, MainThreadQueueRunsActionsPostedWhileEmptyingInTheSameFrame) {
    std::vector<std::string> ran;
    // Posting only queues. While "first" runs, "second" is already waiting, so "nested" goes
    // behind it and still runs in the same frame. The null action is ignored, and a second frame
    // repeats nothing.
    MainTheadInvoker::PostAction([&] {
        ran.push_back("first");
        MainTheadInvoker::PostAction([&] { ran.push_back("nested"); });
    });
    MainTheadInvoker::PostAction(nullptr);
    MainTheadInvoker::PostAction([&] { ran.push_back("second"); });
    ASSERT_NE(Scene::Find("MainTheadInvoker"), nullptr);
    EXPECT_TRUE(ran.empty());

    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "nested"}));
    StepFrames(1);
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_EQ(Scene::rootCount(), 1);
}

TEST_F(SingletonTest, ActionMonoRunsItsActionWhenSet) {
    ActionMono* mono = Scene::CreateObject("button")->AddComponent<ActionMono>();
    // No action is set yet, so this call must do nothing and must not throw.
    mono->Invoke();
    int calls = 0;
    mono->Action = [&] { ++calls; };
    static_cast<InvokableMono*>(mono)->Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(PlainSingleton, OneObjectPerSlot) {
    // A type local to this test gives it slots no other test can touch. Instance() and Base() hold
    // separate objects, so writing 9 through one leaves the other at 7.
    struct Settings {
        int value = 7;
    };
    Singleton<Settings>::Instance().value = 9;
    EXPECT_EQ(Singleton<Settings>::Instance().value, 9);
    EXPECT_EQ(&Singleton<Settings>::Instance(), &Singleton<Settings>::Instance());
    EXPECT_EQ(SingletonBase<Settings>::Base().value, 7);
}

}  // namespace
