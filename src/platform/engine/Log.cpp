/*
 * Passes each line to one replaceable sink while holding a mutex, so calls to the sink never
 * overlap, and replacing the sink waits for a line in progress.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

void stderrSink(LogLevel level, const std::string& text, const Object*) {
    std::fprintf(stderr, "%s %s\n", Log::LevelName(level), text.c_str());
}

Log::Sink& currentSink() {
    static Log::Sink sink = stderrSink;
    return sink;
}

}  // namespace

std::atomic<bool> Log::listening_{true};

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

// The lock is held while the sink runs, so a sink must not write to the log or replace the sink
// itself: the mutex is not recursive.
void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    if (!Listening()) return;
    std::lock_guard lock(sinkMutex());
    currentSink()(level, std::string(text), context);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : Sink(stderrSink);
    listening_.store(true, std::memory_order_relaxed);
    return previous;
}

Log::Sink Log::Silence() {
    std::lock_guard lock(sinkMutex());
    Sink previous = std::move(currentSink());
    // Still needed beside the flag: a Write that passed the Listening check just before it changed
    // ends up here.
    currentSink() = [](LogLevel, const std::string&, const Object*) {};
    listening_.store(false, std::memory_order_relaxed);
    return previous;
}

}  // namespace engine
