/*
 * Holds the playback engine behind tweens and sequences, along with the factories that create
 * them. Manager calls Advance on each root once per update; Advance moves the position through
 * Seek, which splits the step into loops, renders each part and fires the callbacks. A sequence
 * renders by calling Seek on its items, so nested tweens are driven by their parent and ignore
 * Advance, Complete and Kill. Callbacks may kill or complete the tween that is running, so the
 * code tests Alive after each step that can run one and unwinds when it is false. Ending a tween
 * only changes its state; Manager releases it later.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"
#include "platform/tween/Manager.h"

namespace tween {
namespace detail {

void LogFailure(const char* what, const char* error) {
    engine::Log::Error(std::string("[Tween] ") + what + " failed: " + error);
}

// A nested tween has no say of its own beyond `lost`: the root's state decides. A pending
// completion also counts as not alive, which makes the current step unwind so that Advance can
// serve the request. `hold` keeps each parent alive while the raw pointer to it is in use.
bool Core::Alive() const {
    const Core* core = this;
    std::shared_ptr<Core> hold;
    while (true) {
        if (core->lost) return false;
        if (!core->nested) return core->state == State::Active && !core->completeRequested;
        hold = core->parent.lock();
        if (!hold) return false;
        core = hold.get();
    }
}

// Stops at the highest parent that still exists. The reference does not keep that core alive; its
// owner must.
const Core& Core::Root() const {
    const Core* core = this;
    while (core->nested) {
        const auto parentCore = core->parent.lock();
        if (!parentCore) break;
        core = parentCore.get();
    }
    return *core;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. Endless looping
// counts as a single pass, which gives a sequence a finite length to reserve.
double Core::Span() const {
    return delay + static_cast<double>(duration) * (loops < 0 ? 1 : loops);
}

float Core::EasedProgress(float t) const {
    return easeFunction ? easeFunction(t) : Evaluate(ease, t);
}

// Losing the target is final. `present` starts as false, so a guard that never gets to assign it
// counts as gone. A nested tween is only marked lost, and the sequence around it stays alive.
bool Core::CheckGuard() {
    if (lost) return false;
    if (!guard) return true;
    bool present = false;
    RunLogged("guard", [&] { present = guard(); });
    if (present) return true;
    lost = true;
    if (!nested && state == State::Active) state = State::Dropped;
    return false;
}

// Returns whether the tween may go on, so callers in the middle of a step must stop on false. The
// guard is tested first because a callback may use the target.
bool Core::Invoke(const Callback& callback, const char* what) {
    if (callback) {
        if (!CheckGuard()) return false;
        // A copy, because the callback may replace itself on this tween.
        const Callback call = callback;
        RunLogged(what, call);
    }
    return Alive();
}

// Odd yoyo loops are mirrored: with duration 2, moving from 0.5 to 0.8 in loop 1 renders 1.5 to
// 1.2. `fromStart` lets a sequence fire callbacks placed exactly at its start, and holds for one
// render only.
void Core::RenderLoop(int index, double from, double to, bool silent) {
    const bool backwards = loopType == LoopType::Yoyo && index % 2 == 1;
    if (backwards) {
        Render(duration - from, duration - to, false, silent);
    } else {
        Render(from, to, fromStart, silent);
    }
    fromStart = false;
}

void Core::Seek(double to, bool silent) {
    // Only a root can loop forever; inside a sequence an endless tween plays once, in line with
    // Span.
    const bool forever = loops < 0 && !nested;
    const int count = forever ? -1 : (loops < 0 ? 1 : loops);
    to = std::max(to, 0.0);
    if (!forever) to = std::min(to, Span());
    position = to;

    const double t = to - delay;
    if (t < 0 && !started) return;
    if (!started) {
        if (!CheckGuard()) return;
        // Set before OnStart runs, so that a callback trying to add items to its own sequence
        // already meets the started check and gets the exception.
        started = true;
        loop = 0;
        local = 0;
        fromStart = true;
        Startup();
        if (!silent && !Invoke(onStart, "OnStart")) return;
    }

    int targetLoop = 0;
    double targetLocal = 0;
    bool atEnd = false;
    if (t < 0) {
        // Played back into the delay, inside a sequence: show the start.
    } else if (duration <= 0) {
        // Without a length there is no loop to compute: a finite tween is at its end at once,
        // while an endless one stays in loop 0 and never ends.
        targetLoop = count < 0 ? 0 : count - 1;
        atEnd = count >= 0;
    } else if (count >= 0 && t >= static_cast<double>(duration) * count) {
        // The end stays at the full length of the last loop. The division below would give the
        // start of a loop that does not exist.
        targetLoop = count - 1;
        targetLocal = duration;
        atEnd = true;
    } else {
        const double whole = std::floor(t / duration);
        // Limited before the cast, because converting a double too large for int is undefined.
        targetLoop = whole >= INT_MAX ? INT_MAX - 1 : static_cast<int>(whole);
        targetLocal = std::min(t - whole * duration, static_cast<double>(duration));
    }

    // Crossing a great many loops in one step (a tiny loop): skip all but the last few, keeping the
    // parity that decides a yoyo's direction.
    if (targetLoop - loop > 64) {
        // From loop 0 to 100 this jumps by 98 and plays loops 98 and 99 in full. The jump is
        // always even, and the skipped loops fire no callbacks.
        loop += (targetLoop - loop - 2) & ~1;
        local = 0;
    }
    while (loop < targetLoop) {
        // Finishes each loop that was passed before entering the next. The last loop does not come
        // through here, so 3 loops give two OnStepComplete calls and then OnComplete.
        RenderLoop(loop, local, duration, silent);
        if (!Alive()) return;
        if (!silent && !Invoke(onStepComplete, "OnStepComplete")) return;
        ++loop;
        local = 0;
        if (loopType == LoopType::Restart) {
            Rewind();
            // Lets callbacks at time 0 of a sequence fire again in the new loop.
            fromStart = true;
        }
    }
    // Backward movement, as when an enclosing sequence plays in reverse: each loop is taken to its
    // start, and the one before it is entered from its end.
    while (loop > targetLoop) {
        RenderLoop(loop, local, 0, silent);
        if (!Alive()) return;
        --loop;
        local = duration;
    }
    RenderLoop(loop, local, targetLocal, silent);
    local = targetLocal;
    if (!Alive()) return;
    if (!silent && !Invoke(onUpdate, "OnUpdate")) return;
    if (!atEnd) {
        // Leaving the end rearms OnComplete; staying there does not repeat it.
        ended = false;
    } else if (!ended) {
        ended = true;
        if (!silent) Invoke(onComplete, "OnComplete");
    }
}

void Core::Advance(double seconds) {
    if (state != State::Active || paused || nested) return;
    if (!CheckGuard()) return;
    // While this is set, Complete only records a request, so a callback cannot start a second Seek
    // inside this one.
    busy = true;
    Seek(position + seconds, false);
    busy = false;
    // A callback may have killed or dropped the tween during the step, and then it must not be
    // finished as well.
    if (state != State::Active) return;
    if (completeRequested) {
        completeRequested = false;
        Complete();
    } else if (ended) {
        Finish();
    }
}

void Core::Complete() {
    if (state != State::Active || nested || completing) return;
    if (busy) {
        // Asked from inside its own advance: finished by Advance once the current step returns.
        completeRequested = true;
        return;
    }
    if (!CheckGuard()) return;
    // Requests made by its own callbacks on the way to the end are already being served.
    busy = completing = true;
    completeRequested = false;
    if (!ended) {
        // Ends an endless tween with its current loop: in loop 4 the count becomes 5. This has to
        // come before Seek, which would otherwise see no end to reach.
        if (loops < 0) loops = loop + 1;
        Seek(Span(), false);
    }
    busy = false;
    if (state == State::Active) Finish();
}

// The state changes before OnKill runs, so another Kill from that callback returns at once.
// OnComplete is not called.
void Core::Kill() {
    if (state != State::Active || nested) return;
    state = State::Killed;
    Invoke(onKill, "OnKill");
}

void Core::Drop() {
    if (state == State::Active) state = State::Dropped;
}

// OnKill also follows a normal completion, after OnComplete, so it suits cleanup needed on either
// path.
void Core::Finish() {
    state = State::Completed;
    Invoke(onKill, "OnKill");
}

// Callbacks may hold a handle to this very tween; clearing them breaks such a cycle and frees
// whatever they captured.
void Core::Release() {
    guard = nullptr;
    easeFunction = nullptr;
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

// The end is computed before the tween is moved into the list. The duration only grows: after a 2
// second item at 0, a 1 second item at 0.5 leaves it at 2 but sets `lastAt` to 0.5, where the next
// Join goes.
void SequenceCore::Add(double at, std::shared_ptr<Core> tween, Callback callback) {
    const double end = at + (tween ? tween->Span() : 0.0);
    items.push_back(Item{at, std::move(tween), std::move(callback)});
    lastAt = at;
    duration = static_cast<float>(std::max<double>(duration, end));
}

bool SequenceCore::Targets(TargetKey key) const {
    if (Core::Targets(key)) return true;
    return std::any_of(items.begin(), items.end(),
                       [key](const Item& item) { return item.tween && item.tween->Targets(key); });
}

void SequenceCore::Release() {
    Core::Release();
    for (Item& item : items) {
        if (item.tween) item.tween->Release();
    }
    items.clear();
}

// Items may be inserted in any order, but Render walks them by time. The stable sort keeps items
// with equal times in the order they were added.
void SequenceCore::Startup() {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void SequenceCore::Render(double from, double to, bool fromStart, bool silent) {
    if (to >= from) {
        for (Item& item : items) {
            if (!item.tween) {
                const bool reached = (from < item.at || (fromStart && item.at == from)) && item.at <= to;
                if (reached && !silent && !Invoke(item.callback, "sequence callback")) return;
                continue;
            }
            const double span = item.tween->Span();
            const double end = item.at + span;
            // A tween ending exactly at `from` is still visited if it has not ended, which a
            // zero-length one at the start of the sequence needs.
            if (to < item.at || from > end || (from == end && item.tween->ended)) continue;
            // An overshoot lands on the item's end: with a start at 1 and a span of 0.5, a step to
            // 1.7 seeks to 0.5, not 0.7.
            item.tween->Seek(std::min(to - item.at, span), silent);
            if (!Alive()) return;
        }
        return;
    }
    // Going backward, the latest item comes first and the interval includes `to` but not `from`,
    // so a callback at the turning point is not repeated.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Item& item = *it;
        if (!item.tween) {
            const bool reached = to <= item.at && item.at < from;
            if (reached && !silent && !Invoke(item.callback, "sequence callback")) return;
            continue;
        }
        const double end = item.at + item.tween->Span();
        if (to > end || (from <= item.at && item.tween->position <= 0)) continue;
        item.tween->Seek(std::max(to - item.at, 0.0), silent);
        if (!Alive()) return;
    }
}

void SequenceCore::Rewind() {
    // Latest first, so that where two items share a property the earliest one's start value shows.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // An item that has not started has written nothing, so there is nothing to restore.
        if (!it->tween || !it->tween->started) continue;
        it->tween->Seek(0, true);
        // A zero-length tween is at its end even at time 0, so the silent seek marks it ended;
        // without this it would not complete again in the next loop.
        it->tween->ended = false;
    }
}

// The default ease is read now, so changing it later does not affect this tween. A negative
// duration becomes 0.
template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T start, T end, float duration,
           std::function<T(const T&)> resolveEnd) {
    auto core = std::make_shared<detail::Tweener<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->start = start;
    core->end = end;
    core->resolveEnd = std::move(resolveEnd);
    core->duration = std::max(duration, 0.0f);
    core->ease = Manager::DefaultEase();
    Manager::Register(core);
    return Tween(core);
}

// The template body lives in this file, so other files can link only to the types instantiated
// here. Shortcuts.cpp needs these three.
template Tween Make<float>(std::function<float()>, std::function<void(float)>, float, float, float,
                           std::function<float(const float&)>);
template Tween Make<engine::Vector2>(std::function<engine::Vector2()>, std::function<void(engine::Vector2)>,
                                     engine::Vector2, engine::Vector2, float,
                                     std::function<engine::Vector2(const engine::Vector2&)>);
template Tween Make<engine::Vector3>(std::function<engine::Vector3()>, std::function<void(engine::Vector3)>,
                                     engine::Vector3, engine::Vector3, float,
                                     std::function<engine::Vector3(const engine::Vector3&)>);

}  // namespace detail

using detail::Make;

// Null for an empty handle or a core that is not a sequence; the building methods then change
// nothing.
detail::SequenceCore* Sequence::Timeline() const {
    return dynamic_cast<detail::SequenceCore*>(core_.get());
}

void Sequence::Place(double at, const std::shared_ptr<detail::Core>& tween) {
    detail::SequenceCore* timeline = Timeline();
    if (!timeline) return;
    if (timeline->started || timeline->nested) {
        throw std::logic_error(
            "tween: a sequence cannot change once it has started or joined another sequence");
    }
    // A tween belongs to at most one sequence and must not have run yet, since its time is
    // measured from its place there. A sequence cannot contain itself.
    if (!tween || tween == core_ || tween->nested || tween->started ||
        tween->state != detail::Core::State::Active) {
        throw std::logic_error("tween: only a fresh tween can be placed in a sequence");
    }
    // From here the sequence drives the tween: Manager no longer counts it as a root and removes
    // it from its list at the next update, leaving the sequence's item to own it.
    tween->nested = true;
    tween->parent = core_;
    timeline->Add(std::max(at, 0.0), tween, {});
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Timeline()) Place(Timeline()->duration, tween.Core());
    return *this;
}
Sequence& Sequence::Append(const Sequence& sequence) {
    return Append(Tween(sequence));
}

// Starts with the item added last, wherever that was, while Append starts at the end of the
// longest item or interval.
Sequence& Sequence::Join(const Tween& tween) {
    if (Timeline()) Place(Timeline()->lastAt, tween.Core());
    return *this;
}
Sequence& Sequence::Join(const Sequence& sequence) {
    return Join(Tween(sequence));
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    Place(at, tween.Core());
    return *this;
}
Sequence& Sequence::Insert(float at, const Sequence& sequence) {
    return Insert(at, Tween(sequence));
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (Timeline()) InsertCallback(Timeline()->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback) {
    detail::SequenceCore* timeline = Timeline();
    if (!timeline) return *this;
    if (timeline->started || timeline->nested) {
        throw std::logic_error(
            "tween: a sequence cannot change once it has started or joined another sequence");
    }
    timeline->Add(std::max(at, 0.0f), nullptr, std::move(callback));
    return *this;
}

// Only the duration grows, so the next Append starts later but a Join still lines up with the last
// item. After the start, or once nested, the call has no effect.
Sequence& Sequence::AppendInterval(float seconds) {
    detail::SequenceCore* timeline = Timeline();
    if (timeline && !timeline->started && !timeline->nested) timeline->duration += std::max(seconds, 0.0f);
    return *this;
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Make<float>(std::move(getter), std::move(setter), 0, end, duration);
}
Tween To(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter,
         engine::Vector2 end, float duration) {
    return Make<engine::Vector2>(std::move(getter), std::move(setter), {}, end, duration);
}
Tween To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
         engine::Vector3 end, float duration) {
    return Make<engine::Vector3>(std::move(getter), std::move(setter), {}, end, duration);
}
Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color end,
         float duration) {
    return Make<engine::Color>(std::move(getter), std::move(setter), {}, end, duration);
}

// Having no getter, it uses the given start instead of reading the current value.
Tween FromTo(std::function<void(float)> setter, float start, float end, float duration) {
    return Make<float>(nullptr, std::move(setter), start, end, duration);
}
Tween FromTo(std::function<void(engine::Vector2)> setter, engine::Vector2 start, engine::Vector2 end,
             float duration) {
    return Make<engine::Vector2>(nullptr, std::move(setter), start, end, duration);
}
Tween FromTo(std::function<void(engine::Vector3)> setter, engine::Vector3 start, engine::Vector3 end,
             float duration) {
    return Make<engine::Vector3>(nullptr, std::move(setter), start, end, duration);
}
Tween FromTo(std::function<void(engine::Color)> setter, engine::Color start, engine::Color end,
             float duration) {
    return Make<engine::Color>(nullptr, std::move(setter), start, end, duration);
}

// The offset stands in as the end until the start value is known: starting at 3, an offset of 2
// ends at 5.
Tween By(std::function<float()> getter, std::function<void(float)> setter, float offset, float duration) {
    return Make<float>(std::move(getter), std::move(setter), 0, offset, duration,
                       [offset](const float& from) { return from + offset; });
}
Tween By(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter,
         engine::Vector2 offset, float duration) {
    return Make<engine::Vector2>(std::move(getter), std::move(setter), {}, offset, duration,
                                 [offset](const engine::Vector2& from) { return from + offset; });
}
Tween By(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
         engine::Vector3 offset, float duration) {
    return Make<engine::Vector3>(std::move(getter), std::move(setter), {}, offset, duration,
                                 [offset](const engine::Vector3& from) { return from + offset; });
}

// The wait is the tween's duration and the call its OnComplete, so Kill cancels the call and
// Complete runs it early. With a delay of 0 it runs in a later Manager::Update, not inside this
// function.
Tween DelayedCall(float delay, Callback callback, bool unscaled) {
    auto core = std::make_shared<detail::Wait>();
    core->duration = std::max(delay, 0.0f);
    core->unscaled = unscaled;
    core->onComplete = std::move(callback);
    Manager::Register(core);
    return Tween(core);
}

// Registered while still empty, so it should be filled before the next Manager::Update; once that
// starts it, adding a tween or callback throws.
Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    Manager::Register(core);
    return Sequence(core);
}

}  // namespace tween
