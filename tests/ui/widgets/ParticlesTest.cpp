/*
 * Checks the timed particle helpers: playing, stopping and hiding an effect after delays, fading
 * live particles, self-destruction and the return to a pool. The controller tests start from a
 * stopped system built from JSON, so playing begins with the call under test. Time moves through
 * StepSeconds and StepFrames, and the checks sit slightly before and after an expected moment,
 * since it is reached in whole frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineTest.h"
#include "ui/widgets/AutoDeactiveWithSimplePool.h"
#include "ui/widgets/AutoDestroyBurstParticle.h"
#include "ui/widgets/ParticleController.h"
#include "ui/widgets/ParticleFade.h"
#include "ui/widgets/ParticleUtils.h"

namespace {

using engine::ParticleSystem;
using engine::Scene;
using engine::SceneObject;

class ParticlesTest : public EngineTest {
protected:
    // A stopped system that plays only when asked, with a particle controller on the same object.
    ParticleController* Effect() {
        // The template is local and gone when this returns, while the controller lives on in the
        // scene. At 50 particles a second with 5 seconds of life, a system that has played for a
        // moment has particles to count.
        const engine::Template templ("Test/Effect", engine::Json::parse(R"({ "name": "Sparkle",
            "components": [ { "type": "ParticleSystem", "playOnAwake": false, "emissionRate": 50, "startLifetime": 5 },
                            { "type": "ParticleController", "particle": "@" } ] })"));
        EXPECT_EQ(templ.Validate(), std::vector<std::string>{});
        return Scene::Instantiate(templ, nullptr)->GetComponent<ParticleController>();
    }
};

TEST_F(ParticlesTest, PlayAndDeactiveHidesAfterTheDelay) {
    ParticleController* effect = Effect();
    // Starting from a hidden object shows that the call wakes it before playing.
    effect->sceneObject()->SetActive(false);
    effect->PlayAndDeactive(1.5f);
    ParticleSystem* system = effect->GetComponent<ParticleSystem>();
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    EXPECT_TRUE(system->isPlaying());
    StepSeconds(1.45);
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    EXPECT_GT(system->particleCount(), 0);
    StepSeconds(0.1);
    EXPECT_FALSE(effect->sceneObject()->activeSelf());
}

TEST_F(ParticlesTest, PlayStopHideRunFollowsItsThreeTimes) {
    ParticleController* effect = Effect();
    ParticleSystem* system = effect->GetComponent<ParticleSystem>();
    // A time counts from the step before it: play at 0.2, stop at 0.2 + 1 = 1.2, hide at 1.2 + 0.5
    // = 1.7. The checks below come at 0.15, 0.25, 1.15, 1.25, 1.65 and 1.75.
    effect->PlayAndStopAndDeactive(0.2f, 1, 0.5f);
    EXPECT_FALSE(system->isPlaying());
    StepSeconds(0.15);
    EXPECT_FALSE(system->isPlaying());
    StepSeconds(0.1);
    EXPECT_TRUE(system->isPlaying());
    StepSeconds(0.9);  // 1.15 s
    EXPECT_TRUE(system->isPlaying());
    StepSeconds(0.1);
    // Asks about emission and not about playing, as particles already out have a lifetime of 5
    // seconds that goes on after the stop.
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    StepSeconds(0.4);  // 1.65 s
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    StepSeconds(0.1);  // 1.75 s
    EXPECT_FALSE(effect->sceneObject()->activeSelf());
}

TEST_F(ParticlesTest, ASecondRunEndsThePendingStepOfTheFirst) {
    ParticleController* effect = Effect();
    ParticleSystem* system = effect->GetComponent<ParticleSystem>();
    effect->PlayAndStopAndDeactive(0, 0.5f, 10);
    StepSeconds(0.3);
    // This run starts at 0.3, so it plays at 0.4 and would stop at 2.4. At 0.7 the system still
    // emits only if the first run's stop was cancelled.
    effect->PlayAndStopAndDeactive(0.1f, 2, 10);
    StepSeconds(0.4);  // the first run would have stopped the system at 0.5 s
    EXPECT_TRUE(system->isEmitting());
}

TEST_F(ParticlesTest, APendingRunOutlivedByItsObjectDoesNothingOnceTheControllerIsGone) {
    ParticleController* effect = Effect();
    ParticleSystem* system = effect->GetComponent<ParticleSystem>();
    SceneObject* object = effect->sceneObject();
    // The steps would fall at 0.1, 0.2 and 0.3 seconds, well within the half second waited below.
    effect->PlayAndStopAndDeactive(0.1f, 0.1f, 0.1f);
    // Removes the component and leaves its object. A controller hides its object when disabled, so
    // the object has to be woken again before the pending run can tick.
    Scene::Destroy(effect);
    StepFrames(1);
    object->SetActive(true);  // the run's steps tick again on the object
    StepSeconds(0.5);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(ParticlesTest, DisablingTheControllerHidesItsObject) {
    ParticleController* effect = Effect();
    effect->SetEnabled(false);
    EXPECT_FALSE(effect->sceneObject()->activeSelf());

    SceneObject* parent = Scene::CreateObject("Parent");
    ParticleController* child = Effect();
    child->transform()->SetParent(parent->transform(), false);
    // Switching the parent off disables the child's controller too, and that clears the child's
    // own active flag. Waking the parent doesn't set the flag again, so the child stays hidden.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->sceneObject()->activeSelf());
}

TEST_F(ParticlesTest, BurstDestroysItselfAndListsPlayInOrder) {
    SceneObject* burst = Scene::CreateObject("Burst");
    burst->AddComponent<AutoDestroyBurstParticle>()->destroyAfterSeconds = 0.5f;
    // The reference turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<SceneObject> ref = burst;
    StepSeconds(0.4);
    EXPECT_TRUE(ref);
    StepSeconds(0.2);
    EXPECT_FALSE(ref);

    ParticleController* a = Effect();
    ParticleController* b = Effect();
    // The null entry in the middle has to be skipped, or b would not play.
    ParticleControllerStatic::PlayAndDeactive({a, nullptr, b}, 0.3f);
    EXPECT_TRUE(b->GetComponent<ParticleSystem>()->isPlaying());
    StepSeconds(0.35);
    EXPECT_FALSE(a->sceneObject()->activeSelf());
    EXPECT_FALSE(b->sceneObject()->activeSelf());
}

TEST_F(ParticlesTest, SetAlphaRewritesEveryLiveParticleAndClamps) {
    SceneObject* o = Scene::CreateObject("Glow");
    auto* system = o->AddComponent<ParticleSystem>();
    system->SetStartColor(engine::Color(1, 0.5f, 0.25f, 1));
    system->Emit(5);
    struct Case {
        float alpha;
        int byte;
    };
    // Alpha is clamped to 0..1 and then truncated to a byte: 0.5 * 255 = 127.5 gives 127. Without
    // the clamp 2.0 would give 510, which wraps to 254 in a byte. Red and blue must come through
    // unchanged; blue is 64 because the start colour is rounded, from 63.75.
    for (const Case& c :
         {Case{0.5f, 127}, Case{1, 255}, Case{0, 0}, Case{1.2f, 255}, Case{-0.3f, 0}, Case{2.0f, 255}}) {
        ParticleUtils::SetAlpha(system, c.alpha);
        std::vector<engine::Particle> particles;
        ASSERT_EQ(system->GetParticles(particles), 5);
        for (const engine::Particle& p : particles) {
            EXPECT_EQ(p.startColor.a, c.byte) << c.alpha;
            EXPECT_EQ(p.startColor.r, 255);
            EXPECT_EQ(p.startColor.b, 64);
        }
    }
    // The fade goes on applying its alpha as frames pass, so particles emitted after it was added
    // get it too: 0.25 * 255 = 63.75, truncated to 63.
    o->AddComponent<ParticleFade>()->alpha = 0.25f;
    system->Emit(3);
    StepFrames(2);
    std::vector<engine::Particle> particles;
    system->GetParticles(particles);
    ASSERT_FALSE(particles.empty());
    for (const engine::Particle& p : particles) EXPECT_EQ(p.startColor.a, 63);
}

TEST_F(ParticlesTest, PooledEffectGoesBackByItselfOnce) {
    const engine::Template trail("Test/Trail", engine::Json::parse(R"({ "name": "Trail",
        "components": [ { "type": "ParticleSystem" }, { "type": "AutoDeactiveWithSimplePool", "particleSystem": "@", "deactiveAfterSeconds": 2 } ] })"));
    SceneObject* templ = Scene::Instantiate(trail, nullptr);
    SceneObject* holder = Scene::CreateObject("Holder");
    SceneObject* screen = Scene::CreateObject("Screen");
    auto pool = std::make_shared<AutoDeactiveWithSimplePool::Pool>(templ, holder->transform(), 1);

    // Init follows every take from the pool and tells the effect which pool to go back to.
    AutoDeactiveWithSimplePool* effect = pool->PoolInstantiate(screen->transform())->Init(pool);
    // Stopping the emission doesn't shorten the stay: the effect still goes back after its 2
    // seconds.
    effect->StopEmitingParticle();
    EXPECT_FALSE(effect->GetComponent<ParticleSystem>()->isEmitting());
    StepSeconds(1.9);
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(effect->sceneObject()->activeSelf());
    EXPECT_EQ(effect->transform()->parent(), holder->transform());
    EXPECT_EQ(pool->DeactiveCount(), 1);
    // Longer than another full delay: a timer still running on the hidden effect would give it
    // back a second time and log this message.
    StepSeconds(3);
    EXPECT_EQ(CountLog("Deactivating a deactivated element"), 0) << "given back once";

    effect = pool->PoolInstantiate(screen->transform())->Init(pool);
    effect->ForceDeactive();
    EXPECT_EQ(pool->DeactiveCount(), 1);
    effect = pool->PoolInstantiate(screen->transform())->Init(pool);
    // The test drops its pointer to the pool while the effect is out. With no pool to go back to,
    // the timer still has to hide the effect.
    pool.reset();
    StepSeconds(2.1);
    EXPECT_FALSE(effect->sceneObject()->activeSelf()) << "hides when its pool is gone";
}

}  // namespace
