#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

// One live particle, as GetParticles hands it out and SetParticles takes it back. Positions and
// velocities are in the system's simulation space: its object's local space, or world space.
struct Particle {
    Vector3 position;
    // Units per second.
    Vector3 velocity;
    // Seconds left; the particle dies when it reaches 0.
    float remainingLifetime = 0;
    // Seconds it was given when emitted.
    float startLifetime = 0;
    // Diameter in the system's units, before the size over lifetime.
    float startSize = 0;
    Color32 startColor;
};

// A number drawn for each particle, uniformly between two bounds (equal bounds give a constant).
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as one
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick() const;
};

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

// Emits, moves and draws small sprites. While it plays, each cycle of `duration` seconds emits
// `emissionRate` particles per second and its bursts at their times; a looping system starts the next
// cycle at once, one that plays once stops emitting after a cycle and stops playing when its last
// particle has died. Each particle is emitted from the shape (a disc moving outwards, or a cone's base
// moving up within its angle, in the object's local axes) with a lifetime, speed, size and colour drawn
// from the start ranges, falls with gravity (units per second squared, towards world down), and
// turns towards `endColor` (a tint) and `endSize` (a factor) as it ages. Sizes, speeds, the shape and
// gravity are in the object's local units, so a system under a canvas works in design units.
// Time is the scaled frame time; the simulation runs in Update while the component is enabled.
// Drawn in the camera pass, each particle a square of its size facing the camera, textured with the
// sprite (a round one by default). Under a canvas it draws with the canvas's camera, just in front
// of it, at the canvas's sorting order unless it has one of its own; under an overlay canvas it is
// not drawn. Disabling the component (or its object) stops it and clears its particles; enabling it
// plays it when playOnAwake is set. Template settings (ranges as a number or [min, max]):
//   { "type": "ParticleSystem", "duration": 1, "loop": true, "playOnAwake": true, "startLifetime": 1,
//     "startSpeed": 1, "startSize": 0.2, "startColor": "#FFFFFF", "startColorMax": "#FFFFFF",
//     "endColor": "#FFFFFF", "endSize": 1, "gravity": 0, "emissionRate": 20, "bursts": [[0, 30]],
//     "maxParticles": 500, "simulationSpace": "Local", "shape": "Circle", "radius": 0, "angle": 30,
//     "sprite": "circle", "sortingOrder": 0 }
// (the values shown are the defaults, but for bursts, none by default, and the sorting order).
class ParticleSystem final : public Component, public WorldDrawable {
    ENGINE_TYPE_NAME(ParticleSystem)

public:
    enum class SimulationSpace { Local, World };
    enum class Shape { Circle, Cone };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    // Starts a cycle from time 0 unless the system is emitting already; particles alive stay. With
    // children, every particle system below does the same.
    void Play(bool withChildren = true);
    // Ends emission; the particles alive live out their lifetimes, or go at once with
    // StopEmittingAndClear.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle; emission goes on.
    void Clear(bool withChildren = true);
    // Emits `count` particles now (up to maxParticles), playing or not.
    void Emit(int count);

    // Between Play and Stop, or until a system that plays once has finished its cycle and its last
    // particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Copies the live particles into `out` (resized) and returns their number.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles (the first maxParticles of them); one whose remaining lifetime is 0
    // or less dies on the next step.
    void SetParticles(std::span<const Particle> particles);

    // Seconds, at least 0.05.
    float duration() const { return settings_.duration; }
    void SetDuration(float seconds);
    bool loop() const { return settings_.loop; }
    void SetLoop(bool loop) { settings_.loop = loop; }
    bool playOnAwake() const { return settings_.playOnAwake; }
    void SetPlayOnAwake(bool value) { settings_.playOnAwake = value; }
    ParticleRange startLifetime() const { return settings_.startLifetime; }
    void SetStartLifetime(ParticleRange seconds) { settings_.startLifetime = seconds; }
    ParticleRange startSpeed() const { return settings_.startSpeed; }
    void SetStartSpeed(ParticleRange speed) { settings_.startSpeed = speed; }
    ParticleRange startSize() const { return settings_.startSize; }
    void SetStartSize(ParticleRange size) { settings_.startSize = size; }
    // Each particle's colour is drawn between the two (equal by default).
    Color startColor() const { return settings_.startColor; }
    Color startColorMax() const { return settings_.startColorMax; }
    void SetStartColor(Color color) { settings_.startColor = settings_.startColorMax = color; }
    void SetStartColor(Color lo, Color hi);
    // The tint a particle reaches at the end of its life (white: none).
    Color endColor() const { return settings_.endColor; }
    void SetEndColor(Color color) { settings_.endColor = color; }
    // The factor on a particle's size at the end of its life.
    float endSize() const { return settings_.endSize; }
    void SetEndSize(float factor) { settings_.endSize = factor; }
    float gravity() const { return settings_.gravity; }
    void SetGravity(float unitsPerSecondSquared) { settings_.gravity = unitsPerSecondSquared; }
    // Particles per second while emitting; negative rates are taken as 0.
    float emissionRate() const { return settings_.emissionRate; }
    void SetEmissionRate(float perSecond);
    const std::vector<ParticleBurst>& bursts() const { return settings_.bursts; }
    // Sorted by time; bursts past the duration never fire.
    void SetBursts(std::vector<ParticleBurst> bursts);
    int maxParticles() const { return settings_.maxParticles; }
    // At least 0; particles beyond the new limit go.
    void SetMaxParticles(int count);
    SimulationSpace simulationSpace() const { return settings_.space; }
    // Takes effect for particles emitted from then on.
    void SetSimulationSpace(SimulationSpace space) { settings_.space = space; }
    Shape shape() const { return settings_.shape; }
    void SetShape(Shape shape) { settings_.shape = shape; }
    // The disc's radius, or half the width of the cone's base.
    float radius() const { return settings_.radius; }
    void SetRadius(float radius) { settings_.radius = radius; }
    // The cone's full opening, degrees.
    float angle() const { return settings_.angle; }
    void SetAngle(float degrees) { settings_.angle = degrees; }
    const std::shared_ptr<Sprite>& sprite() const { return settings_.sprite; }
    // Null draws the default round sprite.
    void SetSprite(std::shared_ptr<Sprite> sprite) { settings_.sprite = std::move(sprite); }
    void SetSortingOrder(std::optional<int> order) { settings_.sortingOrder = order; }

    // WorldDrawable.
    int sortingOrder() const override;
    float depth() const override;
    void DrawWorld(Renderer& renderer, const Affine2D& worldToPixels) override;
    Camera* drawingCamera() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Each>
    void forSystems(bool withChildren, Each each);
    // Ages, moves and emits for `delta` seconds.
    void simulate(float delta);
    void advanceCycle(float delta);
    void emitOne();
    // The nearest drawable above (or beside) it that hosts the drawables below it: a canvas.
    const WorldDrawable* host() const;

    // What the system is set to; copies take all of it.
    struct Settings {
        float duration = 1;
        bool loop = true;
        bool playOnAwake = true;
        ParticleRange startLifetime = 1;
        ParticleRange startSpeed = 1;
        ParticleRange startSize = 0.2f;
        Color startColor = Color::white();
        Color startColorMax = Color::white();
        Color endColor = Color::white();
        float endSize = 1;
        float gravity = 0;
        float emissionRate = 20;
        std::vector<ParticleBurst> bursts;
        int maxParticles = 500;
        SimulationSpace space = SimulationSpace::Local;
        Shape shape = Shape::Circle;
        float radius = 0;
        float angle = 30;
        std::shared_ptr<Sprite> sprite;
        std::optional<int> sortingOrder;
    };
    Settings settings_;

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;           // seconds into the cycle
    double emissionDebt_ = 0;  // particles owed to the rate, below one
    size_t nextBurst_ = 0;     // the first burst of this cycle that has not fired
    std::vector<Particle> particles_;

    static constexpr std::pair<std::string_view, SimulationSpace> kSpaceNames[] = {
        {"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}};
    static constexpr std::pair<std::string_view, Shape> kShapeNames[] = {{"Circle", Shape::Circle},
                                                                         {"Cone", Shape::Cone}};
    // A number or [min, max].
    static bool readRange(const TemplateProps& props, std::string_view key, ParticleRange& out);
    // [[time, count], ...]; the bursts before a bad one are kept.
    static bool readBursts(const TemplateProps& props, std::string_view key, std::vector<ParticleBurst>& out);

    ENGINE_COMPONENT_FIELDS(ParticleSystem, Component) {
        ENGINE_FIELD(settings_.duration, "duration", field::Through(&ParticleSystem::SetDuration));
        ENGINE_FIELD(settings_.loop, "loop");
        ENGINE_FIELD(settings_.playOnAwake, "playOnAwake");
        ENGINE_FIELD(settings_.startLifetime, "startLifetime", field::ReadWith(&ParticleSystem::readRange));
        ENGINE_FIELD(settings_.startSpeed, "startSpeed", field::ReadWith(&ParticleSystem::readRange));
        ENGINE_FIELD(settings_.startSize, "startSize", field::ReadWith(&ParticleSystem::readRange));
        // One colour sets both ends of the range; "startColorMax", read next, may set the upper one.
        ENGINE_FIELD(
            settings_.startColor, "startColor",
            field::Through([](ParticleSystem& system, Color color) { system.SetStartColor(color); }));
        ENGINE_FIELD(settings_.startColorMax, "startColorMax");
        ENGINE_FIELD(settings_.endColor, "endColor");
        ENGINE_FIELD(settings_.endSize, "endSize");
        ENGINE_FIELD(settings_.gravity, "gravity");
        ENGINE_FIELD(settings_.emissionRate, "emissionRate",
                     field::Through(&ParticleSystem::SetEmissionRate));
        ENGINE_FIELD(settings_.bursts, "bursts", field::ReadWith(&ParticleSystem::readBursts),
                     field::Through(&ParticleSystem::SetBursts));
        ENGINE_FIELD(settings_.maxParticles, "maxParticles",
                     field::Through(&ParticleSystem::SetMaxParticles));
        ENGINE_FIELD(settings_.space, "simulationSpace", field::Names(kSpaceNames));
        ENGINE_FIELD(settings_.shape, "shape", field::Names(kShapeNames));
        ENGINE_FIELD(settings_.radius, "radius");
        ENGINE_FIELD(settings_.angle, "angle");
        ENGINE_FIELD(settings_.sprite, "sprite", field::Asset("sprites"));
        ENGINE_FIELD(settings_.sortingOrder, "sortingOrder");
    }
};

}  // namespace engine
