/*
 * Checks SimplePoolManager against live scene objects: a template carrying a PooledBlock is copied
 * under a holder, handed out under a user object and given back. The counters on PooledBlock show
 * when the pool calls the element, and the children of holder and user show where the copies sit.
 * The fixture prepares template, holder and user before each test, while the pools are made inside
 * the tests. The last test covers the exception texts for a missing or unsuitable template.
 */
#include "ui/widgets/SimplePoolManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "support/EngineTest.h"
#include "support/ThrownText.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using testing_support::ThrownText;

// Counts what the pool tells it; can be made to fail in either call.
class PooledBlock : public engine::Component, public IPoolElement {
    ENGINE_TYPE_NAME(PooledBlock)

public:
    int handedOut = 0;
    int givenBack = 0;
    bool activeWhenGivenBack = false;
    bool fail = false;

    void PoolElementInstantiated() override {
        // Counted before the throw, so a failing call still shows up in the counter.
        ++handedOut;
        if (fail) throw std::runtime_error("block broke on hand-out");
    }
    void PoolElementPreDestroy() override {
        ++givenBack;
        // Read at the moment of the call, which tells whether the pool speaks to the element
        // before or after it deactivates the object.
        activeWhenGivenBack = sceneObject()->activeSelf();
        if (fail) throw std::runtime_error("block broke on give-back");
    }
};
ENGINE_REGISTER_COMPONENT(PooledBlock);

// Does not implement IPoolElement; it gives a template on which no PooledBlock can be found.
class Plain : public engine::Component {
    ENGINE_TYPE_NAME(Plain)
};
ENGINE_REGISTER_COMPONENT(Plain);

class SimplePoolManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        templ = Scene::CreateObject("Block");
        templ->AddComponent<PooledBlock>();
        holder = Scene::CreateObject("Holder");
        user = Scene::CreateObject("Board");
    }
    SceneObject* templ = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* user = nullptr;
};

TEST_F(SimplePoolManagerTest, HandsOutLastCreatedFirstThenGrows) {
    // Three copies are made up front and wait, inactive, under the holder.
    SimplePoolManager<PooledBlock> pool(templ, holder->transform(), 3);
    ASSERT_EQ(holder->childCount(), 3);
    std::vector<PooledBlock*> created;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(holder->GetChild(i)->activeSelf());
        created.push_back(holder->GetChild(i)->GetComponent<PooledBlock>());
    }

    // Waiting copies leave from the end of the list: 2, 1, 0. The fourth request finds none
    // waiting, so the pool has to build one more.
    EXPECT_EQ(pool.PoolInstantiate(user->transform()), created[2]);
    EXPECT_EQ(pool.PoolInstantiate(user->transform()), created[1]);
    EXPECT_EQ(pool.PoolInstantiate(user->transform()), created[0]);
    PooledBlock* fourth = pool.PoolInstantiate(user->transform());
    EXPECT_NE(fourth, created[0]);
    EXPECT_EQ(user->childCount(), 4);
    EXPECT_EQ(holder->childCount(), 0);
    // The fourth copy, built on demand, gets the same activation and the same single notice as the
    // three prepared ones.
    for (int i = 0; i < 4; ++i) {
        SceneObject* child = user->GetChild(i);
        EXPECT_TRUE(child->activeSelf());
        EXPECT_EQ(child->GetComponent<PooledBlock>()->handedOut, 1);
    }
}

TEST_F(SimplePoolManagerTest, NewCopyFromAnInactiveTemplateComesOutActive) {
    templ->SetActive(false);
    // With a size of 0 nothing is waiting, so the request takes the path that builds a copy, and
    // that path must activate it itself.
    SimplePoolManager<PooledBlock> pool(templ, holder->transform(), 0);
    PooledBlock* block = pool.PoolInstantiate(user->transform());
    EXPECT_TRUE(block->sceneObject()->activeInHierarchy());
    EXPECT_EQ(block->transform()->parent(), user->transform());
    EXPECT_EQ(block->handedOut, 1);
}

TEST_F(SimplePoolManagerTest, RoundTripTellsTheElementEachTime) {
    SimplePoolManager<PooledBlock> pool(templ, holder->transform(), 1);
    PooledBlock* block = pool.PoolInstantiate(user->transform());
    block->transform()->SetLocalPosition({5, 6, 0});
    pool.PoolDestroy(block);
    EXPECT_FALSE(block->sceneObject()->activeSelf());
    EXPECT_EQ(block->transform()->parent(), holder->transform());
    EXPECT_EQ(block->transform()->localPosition().x, 5) << "local placement kept, not the world one";
    // The pool holds a single copy, so the next request returns the same object and its counters
    // cover both rounds: two hand-outs, one give-back.
    EXPECT_EQ(pool.PoolInstantiate(user->transform()), block);
    EXPECT_EQ(block->handedOut, 2);
    EXPECT_EQ(block->givenBack, 1);
    EXPECT_TRUE(block->activeWhenGivenBack) << "told before it is hidden";
}

TEST_F(SimplePoolManagerTest, GivingBackTwiceLogsOnceAndListsOnce) {
    SimplePoolManager<PooledBlock> pool(templ, holder->transform(), 0);
    PooledBlock* block = pool.PoolInstantiate(user->transform());
    pool.PoolDestroy(block);
    // The second give-back is logged, not thrown, and must not list the block again. Listed twice,
    // one block would go to two users, and both requests below would return it.
    pool.PoolDestroy(block);
    EXPECT_EQ(CountLog(engine::LogLevel::Error,
                       "SimplePoolManager<PooledBlock> error: Deactivating a deactivated element!"),
              1);
    EXPECT_EQ(pool.DeactiveCount(), 1);
    EXPECT_EQ(pool.PoolInstantiate(user->transform()), block);
    EXPECT_NE(pool.PoolInstantiate(user->transform()), block);
}

TEST_F(SimplePoolManagerTest, FailingElementCallbacksDoNotBreakThePool) {
    templ->GetComponent<PooledBlock>()->fail = true;
    SimplePoolManager<PooledBlock> pool(templ, holder->transform(), 1);
    PooledBlock* block = nullptr;
    EXPECT_NO_THROW(block = pool.PoolInstantiate(user->transform()));
    block->fail = true;  // copies are built from the template's settings, not its run-time fields
    EXPECT_TRUE(block->sceneObject()->activeSelf());
    // The callback throws here. The pool must contain that and still deactivate and list the
    // block, or the copy would be lost to later requests.
    EXPECT_NO_THROW(pool.PoolDestroy(block));
    EXPECT_FALSE(block->sceneObject()->activeSelf());
    EXPECT_EQ(pool.DeactiveCount(), 1);
}

TEST_F(SimplePoolManagerTest, SkipsWaitingCopiesDestroyedFromOutside) {
    SimplePoolManager<PooledBlock> pool(templ, holder->transform(), 2);
    // Child 1 was created last, so it is next in line. Destroying it leaves a dead entry at the
    // end of the list, which the request has to pass over to reach child 0.
    SceneObject* last = holder->GetChild(1);
    Scene::DestroyImmediate(last);
    PooledBlock* block = pool.PoolInstantiate(user->transform());
    EXPECT_EQ(block, user->GetChild(0)->GetComponent<PooledBlock>());
    // An empty holder shows that the block was the remaining waiting copy and not a newly built
    // one.
    EXPECT_EQ(holder->childCount(), 0);
}

TEST_F(SimplePoolManagerTest, Failures) {
    EXPECT_EQ(ThrownText([&] { SimplePoolManager<PooledBlock>(nullptr, holder->transform(), 2); }),
              "template is null.");

    // A default-constructed pool has no template, so the failure comes only with the first
    // hand-out and has its own text.
    SimplePoolManager<PooledBlock> unbuilt;
    EXPECT_EQ(ThrownText([&] { unbuilt.PoolInstantiate(user->transform()); }),
              "template is null (maybe construction not called but object was created by serializing)");

    // This template exists but lacks the pooled component, so the constructor must throw and also
    // get rid of the copy it has made.
    SceneObject* plain = Scene::CreateObject("Plain");
    plain->AddComponent<Plain>();
    EXPECT_EQ(ThrownText([&] { SimplePoolManager<PooledBlock>(plain, holder->transform(), 2); }),
              "GetComponent<PooledBlock> is null. (SimplePoolManager constructor)");
    // A frame passes before the count, which gives a deferred destruction time to take effect.
    StepFrames(1);
    EXPECT_EQ(holder->childCount(), 0) << "the failed copy does not linger";
}

}  // namespace
