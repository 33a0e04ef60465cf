#include "platform/ui/InputScript.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"

namespace {

using InputScriptTest = EngineTest;

// Each refused line names itself and says what is wrong with it, and nothing of the script is kept.
TEST_F(InputScriptTest, ALineThatHoldsMoreOrOtherThanItsCommandTakesIsRefusedWithTheReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap 10 20 30 extra", "tap takes X Y"},
        {"tap 10", "tap takes X Y"},
        {"tap 10 nan", "\"nan\" is not a number"},
        {"wait 0x10", "\"0x10\" is not a number"},
        {"wait 1,5", "\"1,5\" is not a number"},
        {"wait 2 s", "wait takes SECONDS"},
        {"wait 1e12", "a duration must be from 0 to 3600 seconds"},
        {"swipe 1 2 3 4 -1", "a duration must be from 0 to 3600 seconds"},
        {"swipe 1 2 3 4 5 6", "swipe takes X1 Y1 X2 Y2 [SECONDS]"},
        {"scroll 1 2", "scroll takes X Y NOTCHES"},
        {"back now", "back takes nothing"},
        {"key Shift",
         "key takes one of Escape, Backspace, Delete, Return, Left, Right, Home, End, Tab, Space"},
        {"key Return Return", "key takes one of"},
        {"type   # only a comment", "type takes a text"},
        {"jump 1 2", "no command \"jump\""},
    };
    for (const auto& [line, reason] : cases) {
        engine::InputScript script;
        std::string error;
        EXPECT_FALSE(script.Load(std::string("tap 1 2\n\n") + line + "\n", error)) << line;
        const std::string cut = std::string(line).substr(0, std::string(line).find('#'));
        const std::string shown = cut.substr(0, cut.find_last_not_of(' ') + 1);
        EXPECT_EQ(error.rfind("line 3: cannot read \"" + shown + "\": " + reason, 0), 0u) << error;
        EXPECT_EQ(script.Run(), 0) << line;
    }
}

TEST_F(InputScriptTest, AByteOrderMarkBlanksAndCommentsAreSkipped) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Load("\xEF\xBB\xBFtap 10 20\r\n  wait 0.5   # half a second\r\n\n\tswipe 1 2 3.5 -4\n", error))
        << error;
    // A tap is two frames, half a second thirty, a quarter-second swipe fifteen moves and two more.
    EXPECT_EQ(script.Run(), 2 + 30 + 17);
}

}  // namespace
