/*
 * Drives a particle system through emission, bursts, ageing, motion, parent and child control,
 * template loading and drawing. The fixture supplies a stopped system with plain settings; a test
 * changes what it needs, starts it with Play() or Emit(), steps the manual clock and reads the
 * particles back. Time passes only through the step calls, at 1/60 s a frame, so counts and
 * positions can be worked out exactly. The last test draws into an offscreen renderer and judges
 * the pixels instead.
 */
#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = Scene::CreateObject("Sparks");
        system = object->AddComponent<ParticleSystem>();
        system->Stop();  // plays on awake by default; each test starts it
        // With no rate and no speed, particles appear and move only as a test sets up. The 10 s
        // lifetime outlasts the time stepped in the tests that keep it, so none of their particles
        // expires unasked.
        system->SetEmissionRate(0);
        system->SetStartLifetime(10);
        system->SetStartSpeed(0);
        system->SetLoop(false);
        system->SetDuration(5);
    }

    // Returns a snapshot: changing it does not touch the system until it is handed to
    // SetParticles().
    std::vector<Particle> particles() const {
        std::vector<Particle> out;
        system->GetParticles(out);
        return out;
    }

    SceneObject* object = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, TheRateEmitsOverFramesOnTheManualClock) {
    system->SetEmissionRate(30);
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0) << "emission happens as time passes";
    // At 30 a second each frame earns half a particle, and the fraction carries over: none after
    // one frame, one after two, 30 after 60.
    StepFrames(1);
    EXPECT_EQ(system->particleCount(), 0);
    StepFrames(1);
    EXPECT_EQ(system->particleCount(), 1);
    StepFrames(58);
    EXPECT_EQ(system->particleCount(), 30);
    EXPECT_NEAR(system->time(), 1, 1e-4);

    system->SetEmissionRate(0);
    StepSeconds(1);
    EXPECT_EQ(system->particleCount(), 30);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesInEveryCycle) {
    system->SetLoop(true);
    system->SetDuration(1);
    // The bursts are deliberately out of time order, and the one at 2 s lies beyond the 1 s cycle.
    // The count goes to 5 at the start, 15 after the burst at 0.5 s and 20 when the next cycle
    // begins.
    system->SetBursts({{0.5f, 10}, {0, 5}, {2, 99}});
    system->Play();
    StepFrames(1);
    EXPECT_EQ(system->particleCount(), 5);
    StepSeconds(0.5);
    EXPECT_EQ(system->particleCount(), 15);
    StepSeconds(0.5);
    EXPECT_EQ(system->particleCount(), 20) << "the second cycle's burst at 0; none past the duration";
    EXPECT_TRUE(system->isEmitting());

    // The new limit leaves the 20 live particles alone; of the next burst of 10 only 2 still fit.
    system->SetMaxParticles(22);
    EXPECT_EQ(system->particleCount(), 20);
    StepSeconds(0.5);
    EXPECT_EQ(system->particleCount(), 22) << "a burst stops at the limit";
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndAFinishedSystemStops) {
    system->SetDuration(0.2f);
    // The two values are a range from which each particle gets its own lifetime.
    system->SetStartLifetime({0.5f, 1});
    system->SetBursts({{0, 50}});
    system->Play();
    StepFrames(1);
    ASSERT_EQ(system->particleCount(), 50);
    for (const Particle& p : particles()) {
        EXPECT_GE(p.startLifetime, 0.5f);
        EXPECT_LE(p.startLifetime, 1);
        EXPECT_NEAR(p.remainingLifetime, p.startLifetime, 1e-6) << "aged from the frame after its birth";
    }
    // About 0.77 s have now passed: emission ended at 0.2 s, and the lifetimes lie between 0.5 and
    // 1 s, so some particles are gone and others remain.
    StepSeconds(0.75);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying()) << "until its last particle has gone";
    const int left = system->particleCount();
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 50);
    // At about 1.27 s even the longest lifetime of 1 s is over.
    StepSeconds(0.5);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, RewrittenParticlesLiveOnWithTheirNewValues) {
    system->SetBursts({{0, 3}});
    system->Play();
    StepFrames(1);
    std::vector<Particle> live = particles();
    ASSERT_EQ(live.size(), 3u);
    for (Particle& p : live) {
        p.startColor.a = 127;
        p.position = {1, 2, 0};
        // 60 units a second over a frame of 1/60 s is one unit, which takes x from 1 to 2 below.
        p.velocity = {60, 0, 0};
    }
    // A particle with no time left still counts after SetParticles(); it is removed when the next
    // frame runs.
    live[2].remainingLifetime = 0;
    system->SetParticles(live);
    EXPECT_EQ(system->particleCount(), 3);

    StepFrames(1);
    const std::vector<Particle> after = particles();
    ASSERT_EQ(after.size(), 2u) << "the one without lifetime died";
    for (const Particle& p : after) {
        EXPECT_EQ(p.startColor.a, 127);
        EXPECT_EQ(p.startColor.r, 255);
        EXPECT_NEAR(p.position.x, 2, 1e-4) << "moved by its velocity for one frame";
        EXPECT_EQ(p.position.y, 2);
    }
}

TEST_F(ParticleSystemTest, GravityAndTheShapeSetTheMotion) {
    system->SetGravity(9.8f);
    system->SetShape(ParticleSystem::Shape::Cone);
    system->SetAngle(0);
    system->SetRadius(0);
    system->SetStartSpeed(4);
    // Emit() works without Play(), and the particle is simulated all the same. After one second
    // its upward speed of 4 has become 4 - 9.8 = -5.8.
    system->Emit(1);
    StepSeconds(1);
    const Particle p = particles().at(0);
    EXPECT_NEAR(p.velocity.y, 4 - 9.8f, 1e-3) << "a cone of no opening emits straight up";
    EXPECT_NEAR(p.velocity.x, 0, 1e-5);

    // Removes the cone's particle, so that the loop below sees only those of the disc.
    system->Clear();
    system->SetShape(ParticleSystem::Shape::Circle);
    system->SetRadius(2);
    system->SetGravity(0);
    system->Emit(40);
    // No frame has run since Emit(), so these are the positions and velocities at birth.
    for (const Particle& q : particles()) {
        EXPECT_LE(q.position.magnitude(), 2 + 1e-4);
        EXPECT_NEAR(q.velocity.magnitude(), 4, 1e-4);
        // Close to the centre the position is too short to give a reliable outward direction.
        if (q.position.magnitude() > 0.01f) {
            EXPECT_GT(Vector3::Dot(q.position, q.velocity), 0) << "a disc emits outwards";
        }
    }
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindWhenTheEmitterMovesLocalOnesFollow) {
    object->transform()->SetPosition({10, 0, 0});
    // The scale of 2 doubles the start speed of 1 for a world particle, hence the velocity of 2
    // below.
    object->transform()->SetLocalScale({2, 2, 1});
    system->SetShape(ParticleSystem::Shape::Cone);
    system->SetAngle(0);
    system->SetRadius(0);
    system->SetStartSpeed(1);
    system->SetSimulationSpace(ParticleSystem::SimulationSpace::World);
    system->Emit(1);
    const Particle world = particles().at(0);
    EXPECT_EQ(world.position, Vector3(10, 0, 0));
    EXPECT_NEAR(world.velocity.y, 2, 1e-5) << "speeds are in the emitter's units";

    // The first particle stays alive across the change of space, so both kinds exist side by side.
    system->SetSimulationSpace(ParticleSystem::SimulationSpace::Local);
    system->Emit(1);
    EXPECT_EQ(particles().at(1).position, Vector3(0, 0, 0));
    object->transform()->SetPosition({-5, 0, 0});
    StepFrames(1);
    // Neither x changes when the emitter moves: 10 is a place in the world, while 0 is relative to
    // the emitter, so that particle travels with it. Their velocity is along y and does not
    // disturb x.
    EXPECT_NEAR(particles().at(0).position.x, 10, 1e-5);
    EXPECT_NEAR(particles().at(1).position.x, 0, 1e-5);
}

TEST_F(ParticleSystemTest, StopClearAndChildSystems) {
    SceneObject* child = Scene::CreateObject("Trail", object->transform());
    auto* trail = child->AddComponent<ParticleSystem>();
    for (ParticleSystem* s : {system, trail}) {
        // The child would otherwise play on awake, and its playing below would prove nothing about
        // the parent's Play().
        s->Stop();
        s->SetLoop(true);
        s->SetEmissionRate(60);
        s->SetStartLifetime(10);
    }
    system->Play();
    EXPECT_TRUE(trail->isPlaying()) << "children play with their parent";
    StepSeconds(0.5);
    EXPECT_EQ(trail->particleCount(), 30);

    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    StepSeconds(0.5);
    EXPECT_EQ(system->particleCount(), 30) << "stopped emitting; the particles live on";

    // Passing false leaves the children out, so the trail keeps its 30. Those 30 also show that
    // the plain Stop() above reached the child, since half a second more would have added another
    // 30.
    system->Clear(false);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(trail->particleCount(), 30);
    // Only the child is started here, so that stopping the parent has a playing child to reach.
    trail->Play(false);
    system->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(trail->particleCount(), 0);

    // Gives the stopped trail particles to lose when its parent object is deactivated.
    trail->Emit(5);
    object->SetActive(false);
    EXPECT_EQ(trail->particleCount(), 0) << "deactivating clears";
    object->SetActive(true);
    EXPECT_TRUE(trail->isPlaying()) << "and activating plays again when it plays on awake";
}

TEST_F(ParticleSystemTest, TemplateSettings) {
    // The first component is well formed; the second has a range with one value, an unknown shape
    // and a burst without a count. Each mistake is logged once, and the component is still
    // created.
    const char* json = R"({"name": "Burst", "components": [{"type": "ParticleSystem", "duration": 2,
        "loop": false, "startLifetime": [0.5, 1.5], "startSpeed": 3, "startSize": [0.1, 0.3],
        "startColor": "#FFC94D", "endColor": "#FFFFFF00", "endSize": 0.5, "gravity": 2,
        "emissionRate": 0, "bursts": [[0, 12]], "maxParticles": 40, "simulationSpace": "World",
        "shape": "Cone", "radius": 0.5, "angle": 60, "sprite": "icon_star", "sortingOrder": 3},
        {"type": "ParticleSystem", "startSize": [1], "shape": "Square", "bursts": [[0]]}]})";
    SceneObject* built = Scene::Instantiate(Template("Test/Burst", Json::parse(json)), nullptr);
    auto systems = built->GetComponents<ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u);
    ParticleSystem& s = *systems[0];
    EXPECT_EQ(s.duration(), 2);
    EXPECT_FALSE(s.loop());
    EXPECT_EQ(s.startLifetime().min, 0.5f);
    EXPECT_EQ(s.startLifetime().max, 1.5f);
    // A single number fills both ends of a range, and a single colour likewise sets
    // startColorMax().
    EXPECT_EQ(s.startSpeed().max, 3);
    EXPECT_EQ(s.startColorMax(), s.startColor());
    EXPECT_EQ(s.endColor().a, 0);
    EXPECT_EQ(s.maxParticles(), 40);
    EXPECT_EQ(s.simulationSpace(), ParticleSystem::SimulationSpace::World);
    EXPECT_EQ(s.shape(), ParticleSystem::Shape::Cone);
    EXPECT_EQ(s.sortingOrder(), 3);
    ASSERT_TRUE(s.sprite());
    // The bare sprite name is looked up under sprites/.
    EXPECT_EQ(s.sprite()->path(), "sprites/icon_star");
    StepFrames(1);
    EXPECT_EQ(s.particleCount(), 12) << "it played on awake";
    EXPECT_EQ(CountLog(LogLevel::Error, "ParticleSystem.startSize: expected a number or [min, max]"), 1);
    EXPECT_EQ(CountLog(LogLevel::Error, "ParticleSystem.shape"), 1);
    EXPECT_EQ(CountLog(LogLevel::Error, "ParticleSystem.bursts: expected [[time, count], ...]"), 1);
}

// A burst under the demo canvas, drawn offscreen at half the design size.
TEST_F(ParticleSystemTest, ABurstInThePicture) {
    OffscreenRenderer renderer(540, 960);
    Display::SetRenderer(&renderer);
    auto* cameraObject = Scene::CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();
    auto templ = Resources::Load<Template>("Demo/ParticleBurst");
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ->Validate(), std::vector<std::string>{});
    SceneObject* root = Scene::Instantiate(*templ, nullptr);
    StepSeconds(0.3);
    renderer.SavePng("particle_burst.png");
    // The picture stays in the local renderer once it is off the display, so the count below still
    // reads the last frame.
    Display::SetRenderer(nullptr);

    auto* burst = root->Find("Burst")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(burst);
    EXPECT_GT(burst->particleCount(), 40);
    // The background is dark ink; the sparks are light. Count the lit pixels above and below the
    // emitter at the middle of the screen (y 480).
    int above = 0, below = 0;
    // Every second pixel is sampled in both directions, so the 200 lit samples required below
    // stand for roughly 800 pixels. Rows count downwards, so y below 480 is the upper half.
    for (int y = 0; y < 960; y += 2) {
        for (int x = 0; x < 540; x += 2) {
            if (((renderer.Pixel(x, y) >> 8) & 0xFF) > 0x90) (y < 480 ? above : below)++;
        }
    }
    EXPECT_GT(above + below, 200);
    // Light on both sides of the emitter shows that the sparks spread and do not all go one way.
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
}

}  // namespace
