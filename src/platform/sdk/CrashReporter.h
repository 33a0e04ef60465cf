#pragma once

#include <string_view>

namespace engine::sdk {

// The crash reporter: knows who plays, and reports errors. Main thread only.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    // The user id written with every later report.
    virtual void SetUserId(std::string_view userId) = 0;
    // Reports an error the game caught and went on from.
    virtual void RecordError(std::string_view message) = 0;
};

}  // namespace engine::sdk
