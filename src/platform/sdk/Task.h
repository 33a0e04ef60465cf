#pragma once

#include <cassert>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/sdk/BackgroundWorkers.h"

namespace engine::sdk {

// The result type of a task that only finishes.
struct NoResult {};

// An asynchronous operation of the SDKs: it completes once, on any thread, with a value or with an
// error text (it is then faulted). ContinueWithOnMainThread is the SDKs' main-thread dispatcher: the
// continuation runs on the main thread, through the engine's main-thread queue, on a later frame, never
// inside the call, also when the task has already completed. Copies share one state. Thread-safe.
template <class T = NoResult>
class Task {
    struct State {
        std::mutex mutex;
        bool completed = false;
        std::optional<T> value;
        std::string error;
        std::vector<std::function<void(const Task&)>> continuations;
    };

public:
    // The producer's side: completes the task it hands out. Only the first SetResult or SetError counts.
    class Source {
    public:
        Source() : state_(std::make_shared<State>()) {}
        Task task() const { return Task(state_); }
        void SetResult(T value) { complete(std::move(value), {}); }
        void SetError(std::string error) { complete(std::nullopt, std::move(error)); }

    private:
        void complete(std::optional<T> value, std::string error) {
            std::vector<std::function<void(const Task&)>> continuations;
            {
                std::lock_guard lock(state_->mutex);
                if (state_->completed) return;
                state_->completed = true;
                state_->value = std::move(value);
                state_->error = std::move(error);
                continuations.swap(state_->continuations);
            }
            for (auto& continuation : continuations) {
                MainThread::Post(
                    [task = Task(state_), continuation = std::move(continuation)] { continuation(task); });
            }
        }
        std::shared_ptr<State> state_;
    };

    // Runs `work` on the background workers; an exception it throws faults the task with its message.
    template <class Work>
    static Task Run(Work work) {
        Source source;
        BackgroundWorkers::Post([source, work = std::move(work)]() mutable {
            try {
                if constexpr (std::is_same_v<T, NoResult>) {
                    work();
                    source.SetResult(NoResult{});
                } else {
                    source.SetResult(work());
                }
            } catch (const std::exception& e) {
                source.SetError(e.what());
            } catch (...) {
                source.SetError("unknown error");
            }
        });
        return source.task();
    }
    static Task FromResult(T value) {
        Source source;
        source.SetResult(std::move(value));
        return source.task();
    }

    bool isCompleted() const {
        std::lock_guard lock(state_->mutex);
        return state_->completed;
    }
    bool isFaulted() const {
        std::lock_guard lock(state_->mutex);
        return state_->completed && !state_->value.has_value();
    }
    // Only once completed without fault.
    const T& result() const {
        std::lock_guard lock(state_->mutex);
        assert(state_->value.has_value() && "a task's result is read only after it completed without fault");
        return *state_->value;
    }
    // Empty unless faulted.
    std::string error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    void ContinueWithOnMainThread(std::function<void(const Task&)> continuation) const {
        {
            // A waiting continuation does not hold the state, so a task that never completes leaks nothing.
            std::lock_guard lock(state_->mutex);
            if (!state_->completed) {
                state_->continuations.push_back(std::move(continuation));
                return;
            }
        }
        MainThread::Post([task = *this, continuation = std::move(continuation)] { continuation(task); });
    }

private:
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace engine::sdk
