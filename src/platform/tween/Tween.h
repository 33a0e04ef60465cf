#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

// The tweening library: value tweens on any setter, sequences of them, delayed calls.
//
// Time: every tween advances only in `Manager::Update` (scaled and unscaled seconds). A tween made now
// is first advanced by the next update, never inside the call that makes it, so a delay or a duration
// of 0 runs on the next update. Values: a tween reads its start value from its getter when it starts
// (after its delay), writes an interpolated value on every update and exactly its end value when it
// completes. Targets: a tween can carry a target key (the engine object it animates) for kill-by-target
// and a guard (is the target still there?) checked before every write and callback; a tween whose
// guard fails is dropped without further writes or callbacks. Callbacks: an exception escaping a
// callback or a setter is logged (engine::Log) and the library goes on.
namespace tween {

using Callback = std::function<void()>;
// Identifies what a tween belongs to (the engine object it animates); compared by address only.
using TargetKey = const void*;

enum class LoopType {
    Restart,  // every loop plays from the start to the end
    Yoyo,     // odd loops play backwards
};

class Tween;
class Sequence;

namespace detail {

// The shared state of a tween or a sequence. Library-internal: use the handles below.
class Core : public std::enable_shared_from_this<Core> {
public:
    enum class State { Active, Completed, Killed, Dropped };

    virtual ~Core() = default;

    // Settings; fixed once the tween has started.
    float delay = 0;     // seconds before the first loop
    float duration = 0;  // seconds, one loop
    int loops = 1;       // -1: forever (counts as one loop inside a sequence)
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    Ease ease = Ease::Linear;
    EaseFunction easeFunction;  // used instead of `ease` when set
    TargetKey target = nullptr;
    std::function<bool()> guard;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    State state = State::Active;  // meaningful on a root (a tween the manager runs)
    bool paused = false;
    bool nested = false;  // owned by a sequence, which moves it
    std::weak_ptr<Core> parent;
    double position = 0;  // seconds since the start of the delay, all loops
    bool started = false;
    bool ended = false;  // at the end of its last loop
    bool lost = false;   // its guard failed
    int loop = 0;        // current loop
    double local = 0;    // seconds into the current loop, in play order
    bool fromStart = true;
    bool busy = false;  // a root inside its own advance or completion
    bool completeRequested = false;
    bool completing = false;  // inside Complete

    // The root's state is active and this tween's target is still there.
    bool Alive() const;
    // Whether this tween, or a tween inside it, has this target.
    virtual bool Targets(TargetKey key) const { return target == key; }
    const Core& Root() const;
    // Seconds from the start of the delay to the end of the last loop (one loop when forever).
    double Span() const;
    float EasedProgress(float t) const;

    // Root operations, called by the manager and the handles.
    void Advance(double seconds);
    void Complete();
    void Kill();
    void Drop();
    // Clears every function this tween holds, so that captured objects are freed.
    virtual void Release();

    // Moves to `to` seconds since the start of the delay, clamped to [0, Span()] unless looping
    // forever. `silent` writes values but runs no callbacks.
    void Seek(double to, bool silent);
    // Runs a callback guarded against exceptions; false when this tween is no longer alive afterwards.
    bool Invoke(const Callback& callback, const char* what);
    // False (and marks the tween lost) when the guard says the target is gone.
    bool CheckGuard();

protected:
    virtual void Startup() {}
    // Moves within one loop from `from` to `to` seconds in forward time (`to` < `from` plays back).
    // `fromStart`: `from` is the very start of the loop, so events at `from` are reached too.
    virtual void Render(double from, double to, bool fromStart, bool silent) = 0;
    // Puts everything a restart loop changes back to its state at the start of a loop.
    virtual void Rewind() {}

private:
    void RenderLoop(int index, double from, double to, bool silent);
    void Finish();
};

template <class T>
T Interpolate(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

// A tween of one value of type T (float, Vector2, Vector3, Color).
template <class T>
class Tweener final : public Core {
public:
    std::function<T()> getter;  // empty: `start` is given
    std::function<void(T)> setter;
    T start{};
    T end{};
    // When set, works out the end from the start value read when the tween starts (relative tweens,
    // rotations the short way).
    std::function<T(const T&)> resolveEnd;

    void Release() override {
        Core::Release();
        getter = nullptr;
        setter = nullptr;
        resolveEnd = nullptr;
    }

protected:
    void Startup() override;
    void Render(double, double to, bool, bool) override;
};

// A tween that writes nothing: delayed calls.
class Wait final : public Core {
protected:
    void Render(double, double, bool, bool) override {}
};

class SequenceCore final : public Core {
public:
    struct Item {
        double at = 0;                // seconds from the start of the sequence
        std::shared_ptr<Core> tween;  // empty for a callback
        Callback callback;
    };
    std::vector<Item> items;  // sorted by `at` (stable) when the sequence starts
    double lastAt = 0;        // start of the item added last, where Join puts the next one

    void Add(double at, std::shared_ptr<Core> tween, Callback callback);
    bool Targets(TargetKey key) const override;
    void Release() override;

protected:
    void Startup() override;
    void Render(double from, double to, bool fromStart, bool silent) override;
    void Rewind() override;
};

void LogFailure(const char* what, const char* error);

// Makes and registers a value tween; the public factories and the engine shortcuts call it.
template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T start, T end, float duration,
           std::function<T(const T&)> resolveEnd = nullptr);

// Runs `work`; an exception escaping it is logged as the failure of `what` and goes no further.
template <class Work>
void RunLogged(const char* what, Work&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        LogFailure(what, e.what());
    } catch (...) {
        LogFailure(what, "unknown exception");
    }
}

template <class T>
void Tweener<T>::Startup() {
    if (getter) RunLogged("getter", [this] { start = getter(); });
    if (resolveEnd) end = resolveEnd(start);
}

template <class T>
void Tweener<T>::Render(double, double to, bool, bool) {
    if (!setter || !CheckGuard()) return;
    T value;
    if (duration <= 0 || to >= duration) {
        value = end;
    } else if (to <= 0) {
        value = start;
    } else {
        value = Interpolate(start, end, EasedProgress(static_cast<float>(to / duration)));
    }
    RunLogged("setter", [&] { setter(value); });
}

}  // namespace detail

// Settings and control shared by tweens and sequences. Settings return the handle so that calls
// chain; timing settings (delay, loops, ease) are ignored once the tween has started. An empty
// handle ignores everything and answers false. Control (pause, complete, kill) acts on tweens the
// manager runs; a tween inside a sequence is moved by its sequence and ignores them.
template <class Self>
class Handle {
public:
    bool IsSet() const { return core_ != nullptr; }
    explicit operator bool() const { return IsSet(); }
    // Not yet completed, killed or dropped (for a tween inside a sequence: its sequence is active).
    bool IsActive() const { return core_ && core_->Alive(); }
    // Active and not paused.
    bool IsPlaying() const { return IsActive() && !core_->Root().paused; }
    // Reached the end of its last loop.
    bool IsComplete() const { return core_ && core_->ended; }

    Self& SetDelay(float seconds) {
        if (Configurable()) core_->delay = seconds > 0 ? seconds : 0;
        return self();
    }
    // `loops` -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (Configurable()) {
            core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            core_->loopType = type;
        }
        return self();
    }
    Self& SetEase(Ease ease) {
        if (Configurable()) {
            core_->ease = ease;
            core_->easeFunction = nullptr;
        }
        return self();
    }
    Self& SetEase(EaseFunction curve) {
        if (Configurable()) core_->easeFunction = std::move(curve);
        return self();
    }
    // Advance on unscaled time (ignore the time scale). Only a tween the manager runs reads it.
    Self& SetUnscaled(bool unscaled = true) {
        if (core_) core_->unscaled = unscaled;
        return self();
    }
    Self& SetTarget(TargetKey target) {
        if (core_) core_->target = target;
        return self();
    }
    // `alive` answers whether the target still exists; checked before every write and callback.
    Self& SetGuard(std::function<bool()> alive) {
        if (core_) core_->guard = std::move(alive);
        return self();
    }

    // When the delay has passed and the first loop begins.
    Self& OnStart(Callback callback) { return Set(&detail::Core::onStart, std::move(callback)); }
    // After every write.
    Self& OnUpdate(Callback callback) { return Set(&detail::Core::onUpdate, std::move(callback)); }
    // At the end of every loop but the last.
    Self& OnStepComplete(Callback callback) {
        return Set(&detail::Core::onStepComplete, std::move(callback));
    }
    // At the end of the last loop, after the end value is written; replaces an earlier one.
    Self& OnComplete(Callback callback) { return Set(&detail::Core::onComplete, std::move(callback)); }
    // When the tween leaves the library: killed, or completed (after its completion callback).
    Self& OnKill(Callback callback) { return Set(&detail::Core::onKill, std::move(callback)); }

    void Pause() {
        if (Controllable()) core_->paused = true;
    }
    void Play() {
        if (Controllable()) core_->paused = false;
    }
    // Jumps to the end (the end of the current loop when looping forever), writes the end value, runs
    // the completion callback and removes the tween.
    void Complete() {
        if (Controllable()) core_->Complete();
    }
    // Removes the tween where it is, without its completion callback (with it when `complete`).
    void Kill(bool complete = false) {
        if (!Controllable()) return;
        if (complete) {
            core_->Complete();
        } else {
            core_->Kill();
        }
    }

    // Seconds of one loop.
    float Duration() const { return core_ ? core_->duration : 0.0f; }
    float Delay() const { return core_ ? core_->delay : 0.0f; }
    // Seconds played since the delay ended, all loops.
    float Elapsed() const {
        return core_ ? static_cast<float>(std::max(0.0, core_->position - core_->delay)) : 0.0f;
    }
    TargetKey Target() const { return core_ ? core_->target : nullptr; }
    const std::shared_ptr<detail::Core>& Core() const { return core_; }

protected:
    Handle() = default;
    explicit Handle(std::shared_ptr<detail::Core> core) : core_(std::move(core)) {}

    Self& self() { return static_cast<Self&>(*this); }
    bool Configurable() const { return core_ && !core_->started; }
    bool Controllable() const { return core_ && !core_->nested; }
    Self& Set(Callback detail::Core::*slot, Callback callback) {
        if (core_) (*core_).*slot = std::move(callback);
        return self();
    }

    std::shared_ptr<detail::Core> core_;
};

// A handle of a value tween or a delayed call. Copies share one tween.
class Tween : public Handle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::Core> core) : Handle(std::move(core)) {}
    bool operator==(const Tween& other) const { return core_ == other.core_; }
};

// A timeline of tweens and callbacks. Items are placed while the sequence has not started; a tween
// placed in a sequence must be fresh (not started, not in another sequence) and is from then on moved
// only by the sequence. Items that end together are played in the order they were placed.
class Sequence : public Handle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::Core> core) : Handle(std::move(core)) {}

    // At the end of the sequence so far.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    // At the start of the item placed last.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    // At `at` seconds from the start.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& Insert(float at, const Sequence& sequence);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float at, Callback callback);
    Sequence& AppendInterval(float seconds);

    operator Tween() const { return Tween(core_); }  // NOLINT: a sequence is usable wherever a tween is

private:
    void Place(double at, const std::shared_ptr<detail::Core>& tween);
    detail::SequenceCore* Timeline() const;
};

// A tween from the getter's value at the start to `end` over `duration` seconds.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter,
         engine::Vector2 end, float duration);
Tween To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
         engine::Vector3 end, float duration);
Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color end,
         float duration);
// A tween from `start` to `end` over `duration` seconds.
Tween FromTo(std::function<void(float)> setter, float start, float end, float duration);
Tween FromTo(std::function<void(engine::Vector2)> setter, engine::Vector2 start, engine::Vector2 end,
             float duration);
Tween FromTo(std::function<void(engine::Vector3)> setter, engine::Vector3 start, engine::Vector3 end,
             float duration);
Tween FromTo(std::function<void(engine::Color)> setter, engine::Color start, engine::Color end,
             float duration);
// A tween from the getter's value at the start to that value plus `offset`.
Tween By(std::function<float()> getter, std::function<void(float)> setter, float offset, float duration);
Tween By(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter,
         engine::Vector2 offset, float duration);
Tween By(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
         engine::Vector3 offset, float duration);
// Runs `callback` (may be empty) once, `delay` seconds from now; 0 runs it on the next update.
Tween DelayedCall(float delay, Callback callback, bool unscaled = false);
Sequence NewSequence();

}  // namespace tween
