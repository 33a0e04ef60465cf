#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

// The engine's log: every line of the game ends here. By default lines go to stderr, prefixed with
// their level; tests and tools replace the sink. Writing is thread-safe: lines from worker threads are
// delivered whole, one at a time.
class Log {
public:
    // `context` is the object the line is about, or null; it is valid only during the call.
    using Sink = std::function<void(LogLevel level, const std::string& text, const Object* context)>;

    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);
    static void Info(std::string_view text, const Object* context = nullptr) {
        Write(LogLevel::Info, text, context);
    }
    static void Warning(std::string_view text, const Object* context = nullptr) {
        Write(LogLevel::Warning, text, context);
    }
    static void Error(std::string_view text, const Object* context = nullptr) {
        Write(LogLevel::Error, text, context);
    }

    // Installs a sink and returns the one it replaces. An empty sink restores the stderr sink.
    static Sink SetSink(Sink sink);
    // Drops every line until a sink is set again (benchmarks, tools that want no output), and returns
    // the sink it replaces.
    static Sink Silence();
    // Whether a sink takes the lines (false while silenced): a caller may skip building a costly line
    // that nobody reads.
    static bool Listening() { return listening_.load(std::memory_order_relaxed); }

    static const char* LevelName(LogLevel level);

private:
    static std::atomic<bool> listening_;
};

}  // namespace engine
