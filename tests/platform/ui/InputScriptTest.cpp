#include "platform/ui/InputScript.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Input.h"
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
        {"press 1", "press takes X Y"},
        {"move 1 2 0.5 9", "move takes X Y [SECONDS]"},
        {"release now", "release takes nothing"},
        {"move 1 2", "move needs a press before it"},
        {"release", "release needs a press before it"},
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

// A gesture in parts: the pointer stays down from the press to the release, moves carry on from where
// it is, and a gesture may be left pressed (a frame in the middle of a swipe), even across scripts.
TEST_F(InputScriptTest, PressMoveAndReleaseHoldThePointerInBetween) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load("press 100 200\nmove 300 200 0.1\nmove 300 400\n", error)) << error;
    EXPECT_EQ(script.Run(), 1 + 6 + 1);
    EXPECT_TRUE(engine::Input::pointerDown());
    const engine::Vector2 at = engine::Input::pointerPosition();
    const engine::Vector2 expected = engine::InputFeed::DesignToScreen({300, 400});
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);

    // Still pressed: a second press, tap or swipe is refused, a release is not.
    for (const char* line : {"press 1 2", "tap 1 2", "swipe 1 2 3 4"}) {
        EXPECT_FALSE(script.Load(line, error)) << line;
        EXPECT_NE(error.find("the pointer is still pressed; release it first"), std::string::npos) << error;
    }
    ASSERT_TRUE(script.Load("release\ntap 5 5\n", error)) << error;
}

TEST_F(InputScriptTest, ASwipeIsAPressMovesAndARelease) {
    engine::InputScript parts, swipe;
    std::string error;
    ASSERT_TRUE(parts.Load("press 0 0\nmove 540 960 0.25\nrelease\n", error)) << error;
    ASSERT_TRUE(swipe.Load("swipe 0 0 540 960\n", error)) << error;
    EXPECT_EQ(parts.Run(), swipe.Run());
    StepFrames(1);
    EXPECT_FALSE(engine::Input::pointerDown());
}

}  // namespace
