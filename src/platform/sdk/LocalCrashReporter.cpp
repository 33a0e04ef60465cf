/*
 * Appends one line per problem to a report file, both for errors the program records itself and
 * for the signal or terminate call that ends it. The state lives in file-level variables because
 * the handlers are plain functions that get no object. The constructor fills the path and user id
 * before it installs the handlers, and the destructor puts the former handlers back. After a fatal
 * report control passes on to whoever handled the event before.
 */
#include "platform/sdk/LocalCrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cstring>
#include <ctime>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Redact.h"

namespace engine::sdk {

namespace {

// What the handlers need, prepared beforehand: a signal handler may not allocate.
char reportPath[4096];
char userId[256] = "-";
// Set by the first fatal report so that it stays the only one: the abort at the end of onTerminate
// raises SIGABRT, which would otherwise add a second line.
volatile std::sig_atomic_t reporting = 0;
bool installed = false;
std::terminate_handler chainedTerminate = nullptr;

constexpr std::array<int, 5> kSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Entry i belongs to kSignals[i].
struct sigaction previousActions[kSignals.size()];

// Cuts text that does not fit and ends it with a null: a 256-byte target keeps 255 bytes. The
// capacity must be at least 1.
void copyInto(char* target, size_t capacity, std::string_view text) {
    const size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

// Async-signal-safe: only open, write and close, and no allocation.
void writeReport(const char* kind, const char* message) {
    const int fd = open(reportPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char number[24];
    int length = 0;
    unsigned long long seconds = static_cast<unsigned long long>(time(nullptr));
    char digits[24];
    // The digits come out last first, so 120 is gathered as 0, 2, 1 and turned round below. The
    // do-while gives 0 a digit too.
    do {
        digits[length++] = static_cast<char>('0' + seconds % 10);
        seconds /= 10;
    } while (seconds > 0);
    for (int i = 0; i < length; ++i) number[i] = digits[length - 1 - i];
    const auto put = [fd](const char* text, size_t n) { (void)!write(fd, text, n); };
    put(number, size_t(length));
    put(" ", 1);
    put(kind, strlen(kind));
    put(" user=", 6);
    put(userId, strlen(userId));
    put(" ", 1);
    put(message, strlen(message));
    put("\n", 1);
    close(fd);
}

void onSignal(int signal) {
    if (!reporting) {
        reporting = 1;
        const char* name = signal == SIGSEGV   ? "signal SIGSEGV"
                           : signal == SIGABRT ? "signal SIGABRT"
                           : signal == SIGBUS  ? "signal SIGBUS"
                           : signal == SIGFPE  ? "signal SIGFPE"
                                               : "signal SIGILL";
        writeReport("fatal", name);
    }
    // Hand the signal to whoever had it before (the default action ends the program).
    for (size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
    }
    // The signal is blocked while its handler runs, so it stays pending here and reaches the
    // restored action once this handler returns.
    raise(signal);
}

[[noreturn]] void onTerminate() {
    if (!reporting) {
        reporting = 1;
        std::string what = "terminate called without an exception";
        if (const std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                what = std::string("uncaught exception: ") + e.what();
            } catch (...) {
                what = "uncaught exception of unknown type";
            }
        }
        what = Redact::Text(what);
        for (char& c : what) {
            // A null would end the line early, as writeReport measures the text with strlen.
            if (c == '\n' || c == '\r' || c == '\0') c = ' ';
        }
        writeReport("fatal", what.c_str());
    }
    if (chainedTerminate != nullptr) chainedTerminate();
    // Reached when there is no earlier handler or when it returns, since a terminate handler must
    // not return.
    std::abort();
}

}  // namespace

std::string LocalCrashReporter::FilePath() {
    return reportPath;
}

LocalCrashReporter::LocalCrashReporter() {
    assert(!installed && "only one crash reporter at a time");
    installed = true;
    const std::string path = Files::Combine(Files::persistentDataPath(), kFileName);
    copyInto(reportPath, sizeof(reportPath), path);
    copyInto(userId, sizeof(userId), "-");
    reporting = 0;
    // The folder is made now because writeReport creates only the file.
    Files::CreateDirectory(Files::persistentDataPath());
    previousTerminate_ = std::set_terminate(&onTerminate);
    chainedTerminate = previousTerminate_;
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previousActions[i]);
}

LocalCrashReporter::~LocalCrashReporter() {
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previousActions[i], nullptr);
    std::set_terminate(previousTerminate_);
    chainedTerminate = nullptr;
    installed = false;
}

void LocalCrashReporter::SetUserId(std::string_view id) {
    // An empty id goes back to the placeholder, so the user field of a report is not left blank.
    copyInto(userId, sizeof(userId), id.empty() ? std::string_view("-") : id);
    // Spaces and line breaks would break the one-line report format.
    for (char* c = userId; *c != '\0'; ++c) {
        if (*c == ' ' || *c == '\n' || *c == '\r') *c = '_';
    }
    Log::Info("[CrashReporter] User id set: " + Redact::Secret(id));
}

// Leaves `reporting` alone, so errors can be recorded repeatedly and a later crash is still
// reported.
void LocalCrashReporter::RecordError(std::string_view message) {
    std::string line = Redact::Text(message);
    for (char& c : line) {
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    }
    writeReport("error", line.c_str());
}

}  // namespace engine::sdk
