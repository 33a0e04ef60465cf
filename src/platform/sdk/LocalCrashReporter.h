#pragma once

#include <csignal>
#include <exception>
#include <string>

#include "platform/sdk/CrashReporter.h"

namespace engine::sdk {

// The embedded crash reporter. While one exists it catches what would end the program (an exception
// nobody caught, std::terminate, and the signals SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL) and
// appends a report to "crash.log" in the data folder before the program ends as it would have; the
// handlers it replaced run afterwards. Reports are one line each:
//   <Unix seconds> <fatal|error> user=<user id or -> <message>
// with the secrets of the message (receipts, tokens, transaction ids) hashed as the log hashes them
// (Redact::Text); the user id is the analytics user id and stays.
// Only one may exist at a time; destroying it puts the earlier handlers back.
class LocalCrashReporter : public ICrashReporter {
public:
    static constexpr const char* kFileName = "crash.log";

    LocalCrashReporter();
    ~LocalCrashReporter() override;
    LocalCrashReporter(const LocalCrashReporter&) = delete;
    LocalCrashReporter& operator=(const LocalCrashReporter&) = delete;

    void SetUserId(std::string_view userId) override;
    void RecordError(std::string_view message) override;

    // The report file in the data folder the reporter was made with.
    static std::string FilePath();

private:
    std::terminate_handler previousTerminate_ = nullptr;
};

}  // namespace engine::sdk
