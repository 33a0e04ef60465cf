/*
 * Simulates and draws one list of particles, particles_, which emission appends to, simulate ages
 * and moves, and DrawWorld only reads. Each Update drops the expired particles, moves the rest,
 * and then lets advanceCycle work out which bursts and how many particles of the steady rate are
 * due; both go through Emit, which enforces the limit. Play and Stop mainly switch flags that the
 * next step acts on. For order, depth and camera the system defers to the nearest hosting drawable
 * above it, looked up afresh on each call.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

namespace {

// Must stay above zero: advanceCycle subtracts the duration until the time falls below it, which
// would never end with a duration of 0.
constexpr float kMinimumDuration = 0.05f;
// How far in front of its canvas a system under one draws, so that it comes after the canvas.
constexpr float kInFrontOfCanvas = 0.001f;

// Loaded on first use and kept by the static pointer from then on. DrawWorld copes with a null
// result by drawing without a bitmap.
const Sprite* defaultSprite() {
    static const std::shared_ptr<Sprite> round = Resources::Load<Sprite>("sprites/circle");
    return round.get();
}

}  // namespace

// Equal bounds return at once without using up a random number. The bounds may come in either
// order: [3, 1] picks between 1 and 3.
float ParticleRange::Pick() const {
    return min == max ? min : Random::Range(std::min(min, max), std::max(min, max));
}

template <class Each>
void ParticleSystem::forSystems(bool withChildren, Each each) {
    if (!withChildren) {
        each(*this);
        return;
    }
    for (ParticleSystem* system : sceneObject()->GetComponentsInChildren<ParticleSystem>(true)) each(*system);
}

void ParticleSystem::Play(bool withChildren) {
    forSystems(withChildren, [](ParticleSystem& s) {
        // Set before the early return, so a system whose emission has ended but whose particles
        // still live starts a new cycle here, while one still emitting keeps its time, debt and
        // burst position.
        s.playing_ = true;
        if (s.emitting_) return;
        s.emitting_ = true;
        s.time_ = 0;
        s.emissionDebt_ = 0;
        s.nextBurst_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    forSystems(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = s.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    forSystems(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Particles over the limit are dropped, not postponed. A count of 0 or less emits nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < settings_.maxParticles; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    Vector3 from, direction;
    if (settings_.shape == Shape::Circle) {
        const float turn = Random::Range(0.0f, 2 * kPi);
        direction = {std::cos(turn), std::sin(turn), 0};
        // The square root spreads particles evenly over the disc's area; without it they would
        // crowd the centre. A random value of 0.25 gives half the radius, and the inner
        // half-radius disc holds a quarter of the area.
        from = direction * (settings_.radius * std::sqrt(Random::Value()));
    } else {
        // Tilts local up to either side by at most half the opening: an angle of 30 gives -15 to
        // 15 degrees.
        const float tilt = Random::Range(-settings_.angle / 2, settings_.angle / 2) * kDeg2Rad;
        direction = {-std::sin(tilt), std::cos(tilt), 0};
        from = {Random::Range(-settings_.radius, settings_.radius), 0, 0};
    }
    Particle p;
    p.velocity = direction * settings_.startSpeed.Pick();
    p.position = from;
    // World particles are converted once, here, so moving the object later leaves them behind.
    // Local ones stay in object space until DrawWorld transforms them.
    if (settings_.space == SimulationSpace::World) {
        p.position = transform()->TransformPoint(from);
        p.velocity = transform()->TransformVector(p.velocity);
    }
    // A negative pick becomes 0, and such a particle is removed on the next step.
    p.startLifetime = p.remainingLifetime = std::max(settings_.startLifetime.Pick(), 0.0f);
    p.startSize = settings_.startSize.Pick();
    p.startColor = Color32::From(Color::Lerp(settings_.startColor, settings_.startColorMax, Random::Value()));
    particles_.push_back(p);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    particles_.assign(
        particles.begin(),
        particles.begin() + std::min<size_t>(particles.size(), static_cast<size_t>(settings_.maxParticles)));
}

void ParticleSystem::SetDuration(float seconds) {
    settings_.duration = std::max(seconds, kMinimumDuration);
}

void ParticleSystem::SetStartColor(Color lo, Color hi) {
    settings_.startColor = lo;
    settings_.startColorMax = hi;
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    settings_.emissionRate = std::max(perSecond, 0.0f);
}

void ParticleSystem::SetBursts(std::vector<ParticleBurst> bursts) {
    // advanceCycle stops at the first burst that is not due yet, so the list has to be in time
    // order. Bursts at equal times keep their given order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    settings_.bursts = std::move(bursts);
    // The position in the list carries over to the new bursts, so replacing them in mid-cycle does
    // not fire again those before it. The clamp keeps the index within a shorter list.
    nextBurst_ = std::min(nextBurst_, settings_.bursts.size());
}

void ParticleSystem::SetMaxParticles(int count) {
    settings_.maxParticles = std::max(count, 0);
    // Cuts from the end of the list, where emitOne appends.
    if (particleCount() > settings_.maxParticles)
        particles_.resize(static_cast<size_t>(settings_.maxParticles));
}

void ParticleSystem::Update() {
    simulate(Time::deltaTime());
}

// Ageing and moving come before emission, so a new particle is first drawn where it was emitted
// and loses no lifetime in that step. None of this depends on playing_, so particles from a bare
// Emit call also move and die.
void ParticleSystem::simulate(float delta) {
    std::erase_if(particles_, [delta](Particle& p) {
        p.remainingLifetime -= delta;
        return p.remainingLifetime <= 0;
    });
    if (!particles_.empty()) {
        // Gravity pulls towards world down, in the units of the simulation space.
        const Vector3 down = transform()->InverseTransformDirection({0, -settings_.gravity, 0});
        // World velocities are in world units while gravity is given in local ones, so the pull
        // goes back through the transform to pick up the object's scale.
        const Vector3 pull =
            settings_.space == SimulationSpace::World ? transform()->TransformVector(down) : down;
        for (Particle& p : particles_) {
            // The velocity changes first and the new one moves the particle: from rest, a pull of
            // -10 over 0.1 s gives a velocity of -1 and a move of -0.1 in the same step.
            p.velocity += pull * delta;
            p.position += p.velocity * delta;
        }
    }
    if (emitting_) advanceCycle(delta);
    // Checked after emission, so a system that has just emitted goes on playing. A looping one
    // gets here only after Stop, as its cycle never clears emitting_.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::advanceCycle(float delta) {
    time_ += delta;
    // Fractions carry over between steps: at 20 per second and steps of 0.016 s the debt grows by
    // 0.32, so the fourth step reaches 1.28, emits one and keeps 0.28.
    emissionDebt_ += static_cast<double>(settings_.emissionRate) * delta;
    // One pass per cycle touched, so a long frame skips no bursts. With a duration of 1 and a time
    // of 2.5, two passes fire every remaining burst up to 1, and the third fires those up to 0.5.
    for (;;) {
        const float reached = std::min(time_, settings_.duration);
        while (nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= reached) {
            Emit(settings_.bursts[nextBurst_++].count);
        }
        if (time_ < settings_.duration) break;
        if (!settings_.loop) {
            time_ = settings_.duration;
            emitting_ = false;
            break;
        }
        time_ -= settings_.duration;
        nextBurst_ = 0;
    }
    // The small margin keeps a rate that should come out whole from losing a particle to rounding.
    const double due = std::floor(emissionDebt_ + 1e-6);
    // The margin can round up a debt just under a whole number, which would leave a tiny negative
    // remainder; the clamp makes it 0.
    emissionDebt_ = std::max(emissionDebt_ - due, 0.0);
    Emit(static_cast<int>(due));
}

// The search starts at the system's own object and climbs to the root, so the closest host wins.
// Null means the system stands on its own.
const WorldDrawable* ParticleSystem::host() const {
    for (const SceneObject* o = sceneObject(); o; o = o->parent()) {
        for (int i = 0; i < o->componentCount(); ++i) {
            const auto* drawable = dynamic_cast<const WorldDrawable*>(o->componentAt(i));
            if (drawable && drawable->hostsDrawablesBelow()) return drawable;
        }
    }
    return nullptr;
}

int ParticleSystem::sortingOrder() const {
    if (settings_.sortingOrder) return *settings_.sortingOrder;
    const WorldDrawable* above = host();
    return above ? above->sortingOrder() : 0;
}

float ParticleSystem::depth() const {
    const WorldDrawable* above = host();
    return above ? above->depth() - kInFrontOfCanvas : transform()->position().z;
}

Camera* ParticleSystem::drawingCamera() const {
    const WorldDrawable* above = host();
    return above ? above->drawingCamera() : WorldDrawable::drawingCamera();
}

void ParticleSystem::DrawWorld(Renderer& renderer, const Affine2D& worldToPixels) {
    if (particles_.empty() || !renderer.producesPixels()) return;
    const Sprite* sprite = settings_.sprite ? settings_.sprite.get() : defaultSprite();
    const Transform& t = *transform();
    // Only the x scale counts, so particles stay square under uneven scaling, and its absolute
    // value keeps mirrored objects from flipping them.
    const float sizeScale = std::fabs(t.lossyScale().x);
    const bool local = settings_.space == SimulationSpace::Local;

    float largest = 0;
    for (const Particle& p : particles_)
        largest = std::max(largest, p.startSize * std::max(1.0f, settings_.endSize));
    const float pixelsPerUnit = worldToPixels.UniformScale();
    const Bitmap* bitmap =
        sprite ? sprite->BitmapFor(largest * sizeScale * pixelsPerUnit / std::max(sprite->size().x, 1.0f))
               : nullptr;

    // Texture v runs downwards while world y runs upwards, so the lower corners, listed first,
    // take v = 1.
    static constexpr Vector2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Particle& p : particles_) {
        // Runs from 0 at birth to 1 at death; a zero lifetime counts as fully aged, which avoids
        // the division. With 0.5 of 2 seconds left the age is 0.75, and an endSize of 3 then gives
        // 2.5 times the start size.
        const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
        const float half = p.startSize * LerpUnclamped(1, settings_.endSize, age) * sizeScale / 2;
        const Vector3 at = local ? t.TransformPoint(p.position) : p.position;
        const Vector2 corners[4] = {
            worldToPixels({at.x - half, at.y - half}), worldToPixels({at.x + half, at.y - half}),
            worldToPixels({at.x + half, at.y + half}), worldToPixels({at.x - half, at.y + half})};
        const Color tint = Color::Lerp(Color::white(), settings_.endColor, age);
        renderer.DrawQuad(bitmap, corners, kUvs, Color32::From(p.startColor.ToColor() * tint));
    }
}

void ParticleSystem::OnEnable() {
    RegisterDrawable();
    // Only this system is started, and OnDisable likewise stops only this one, leaving any below
    // to their own callbacks.
    if (settings_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    UnregisterDrawable();
    Stop(false, StopBehavior::StopEmittingAndClear);
}

bool ParticleSystem::readRange(const TemplateProps& props, std::string_view key, ParticleRange& out) {
    // The raw type is tested first, so a list falls through to the second read. A single number
    // sets both bounds.
    if (float value = 0; props.Has(key) && props.Raw(key)->is_number() && props.Read(key, value)) {
        out = value;
        return true;
    }
    std::vector<float> bounds;
    if (!props.Read(key, bounds)) return false;
    if (bounds.size() != 2) {
        props.Error(key, "expected a number or [min, max]");
        return false;
    }
    out = {bounds[0], bounds[1]};
    return true;
}

bool ParticleSystem::readBursts(const TemplateProps& props, std::string_view key,
                                std::vector<ParticleBurst>& out) {
    std::vector<std::vector<float>> pairs;
    if (!props.Read(key, pairs)) return false;
    std::vector<ParticleBurst> bursts;
    for (const auto& pair : pairs) {
        if (pair.size() != 2 || pair[0] < 0 || pair[1] < 0) {
            props.Error(key, "expected [[time, count], ...]");
            // Reading ends at the first bad pair but still succeeds with those before it: [[0,
            // 30], [1, -5], [2, 10]] yields only the burst of 30.
            break;
        }
        // The count loses its fraction: 2.9 becomes 2.
        bursts.push_back({pair[0], static_cast<int>(pair[1])});
    }
    out = std::move(bursts);
    return true;
}

}  // namespace engine
