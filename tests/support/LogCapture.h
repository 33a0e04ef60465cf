#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

namespace testing_support {

// Catches every line written to the engine's log for the life of the scope, then puts the previous
// sink back.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
        const engine::Object* context;
    };

    LogCapture() {
        previous_ = engine::Log::SetSink(
            [this](engine::LogLevel level, const std::string& text, const engine::Object* context) {
                std::lock_guard lock(mutex_);
                lines_.push_back({level, text, context});
            });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // The texts of all lines, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : Lines()) texts.push_back(line.text);
        return texts;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    engine::Log::Sink previous_;
};

}  // namespace testing_support
