#pragma once

#include <functional>
#include <new>
#include <type_traits>

namespace engine {

// The run-time state of the engine and of the layers above it, in one place. Every piece of state a
// system keeps between calls (the scene, the frame clock, queued input and gestures, tweens, delayed
// calls, installed services, caches, the screen utilities' banner values, ...) is a store of the
// context: `EngineContext::Store<MyState>()` instead of a function-local static. One call, Reset,
// makes every store fresh, so that a test, a headless run and a restart begin from the same state.
//
// What the host chooses stays: the data folder, the resource root, the log sink, the clock, the
// random source's seed, the renderer and the audio back end, and everything wired when the program
// starts (component and asset types, frame hooks, hooks between layers). The SDK services are state:
// a host that installs its own installs them again after a reset. Unsaved preferences are dropped;
// a restart that keeps them quits first (Application::NotifyQuit saves them).
class EngineContext {
public:
    // Frees the scene first (OnDisable and OnDestroy run while every store is still as it was), then
    // makes every store fresh in the order they were first used, then runs the reset hooks. Refused
    // (an error line) from inside a frame. Main thread only.
    static void Reset();

    // The one T of the context, made on first use. Reset makes it fresh in place, so a reference to it
    // stays valid for the life of the program: T's own OnContextReset() when it has one (a store that
    // other threads reach takes its lock there; a store whose contents need an orderly end ends them),
    // else T is destroyed and made again with its default constructor. T is default-constructible; a store is
    // never freed, so that it can be used while the program's other statics are destroyed.
    template <class T>
    static T& Store() {
        static T& store = adopt<T>();
        return store;
    }

    // Runs after every store is fresh, on each Reset: for a layer that must apply what the host chose
    // again (the renderer's size to the screen). Added once, when the program starts.
    static void AddResetHook(std::function<void()> hook);

private:
    template <class T>
    static T& adopt() {
        T* store = new T();
        addStore([store] {
            if constexpr (requires { store->OnContextReset(); }) {
                store->OnContextReset();
            } else {
                store->~T();
                ::new (static_cast<void*>(store)) T();
            }
        });
        return *store;
    }
    static void addStore(std::function<void()> reset);
};

}  // namespace engine
