/*
 * Checks what the local crash reporter writes to its file for recorded errors, uncaught exceptions
 * and fatal signals. An entry holds its kind, the user id and the message on one line, with
 * secrets hashed. The two fatal cases run in a child process, and the parent then reads the file
 * the child left. The last test checks that the reporter's hold on the process-wide terminate
 * handler ends with its life.
 */
#include "platform/sdk/LocalCrashReporter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/sdk/Redact.h"
#include "platform/sdk/SdkTest.h"

using engine::sdk::LocalCrashReporter;

namespace {

// A file that cannot be opened reads as empty text, so a missing report shows up as a failed
// search.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An exception that leaves a thread's function ends the program through std::terminate.
void throwOnAThread() {
    // The join does not return, as the process ends first. The line break in the message tests
    // that the report still takes one line.
    std::thread([] { throw std::runtime_error("level data\ncorrupt"); }).join();
}

}  // namespace

class CrashReporterTest : public SdkTest {};

TEST_F(CrashReporterTest, RecordedErrorsCarryTheUserIdOnOneLine) {
    LocalCrashReporter reporter;
    // Without a user id the entry has "-" in its place, so the field is never left out.
    reporter.RecordError("before the id");
    // The space becomes an underscore, which keeps the id a single word in the line; line breaks
    // in messages become spaces.
    reporter.SetUserId("zephra 42");
    reporter.RecordError("saving failed\nat line 3");
    const std::string log = readAll(dataDir() / LocalCrashReporter::kFileName);
    EXPECT_NE(log.find(" error user=- before the id\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" error user=zephra_42 saving failed at line 3\n"), std::string::npos) << log;
    EXPECT_EQ(CountLog("zephra"), 0);
}

TEST_F(CrashReporterTest, SecretsInAReportAreHashedAsTheLogHashesThem) {
    using engine::sdk::Redact;
    LocalCrashReporter reporter;
    reporter.SetUserId("zephra-42");
    // Covers secrets as JSON members and as a key=value pair in the same message. The text around
    // them must stay as it was.
    reporter.RecordError(R"(purchase failed: {"receipt_json":"R-1","transactionId":"TX-2"} token=T-3)");
    const std::string log = readAll(dataDir() / LocalCrashReporter::kFileName);
    EXPECT_NE(log.find(R"( error user=zephra-42 purchase failed: {"receipt_json":")" +
                       Redact::ShortHash("R-1") + R"(","transactionId":")" + Redact::ShortHash("TX-2") +
                       R"("} token=)" + Redact::ShortHash("T-3") + "\n"),
              std::string::npos)
        << log;
}

TEST_F(CrashReporterTest, AnUncaughtExceptionIsWrittenBeforeTheProgramEnds) {
    // Forked without a new start, so the child writes into this test's data folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The block runs in the child, so its reporter and its handlers do not exist in the parent.
    // Only the file is left to check.
    EXPECT_DEATH(
        {
            LocalCrashReporter reporter;
            reporter.SetUserId("zephra-7");
            throwOnAThread();
        },
        "");
    const std::string log = readAll(dataDir() / LocalCrashReporter::kFileName);
    EXPECT_NE(log.find(" fatal user=zephra-7 uncaught exception: level data corrupt\n"), std::string::npos)
        << log;
}

TEST_F(CrashReporterTest, AFatalSignalIsWrittenBeforeTheProgramEnds) {
    // As above, the child must share this test's data folder for the parent to find its report.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(
        {
            LocalCrashReporter reporter;
            std::raise(SIGFPE);
        },
        "");
    EXPECT_NE(readAll(dataDir() / LocalCrashReporter::kFileName).find(" fatal user=- signal SIGFPE\n"),
              std::string::npos);
}

TEST_F(CrashReporterTest, DestroyingItPutsTheEarlierHandlersBack) {
    // Handlers belong to the whole process, so one left behind by a destroyed reporter would
    // affect whatever runs next.
    const std::terminate_handler before = std::get_terminate();
    {
        LocalCrashReporter reporter;
        EXPECT_NE(std::get_terminate(), before);
    }
    EXPECT_EQ(std::get_terminate(), before);
}
