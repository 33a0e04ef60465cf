#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace engine {

// A script of pointer gestures, keys and waits for the headless runner (--input FILE), one command a
// line, coordinates in design units (1080 x 1920, origin bottom-left, y up), '#' starting a comment;
// numbers are decimal ("12", "-3.5", "1e2"), durations from 0 to an hour, and a line holds exactly
// what its command takes; a byte-order mark before the first line is skipped:
//   tap X Y
//   swipe X1 Y1 X2 Y2 [SECONDS]      (0.25 s when left out)
//   press X Y                         (the pointer goes down and stays down)
//   move X Y [SECONDS]                (the pressed pointer moves there, one step a frame; one frame when
//                                      left out)
//   release                           (the pressed pointer goes up where it is)
//   wait SECONDS
//   scroll X Y NOTCHES                (the mouse moved to X Y and its wheel turned; > 0 away from
//                                      the user)
//   back                              (the back key)
//   type TEXT                         (the rest of the line, typed in one frame, for input fields)
//   key NAME                          (pressed and released: Escape, Backspace, Delete, Return, Left,
//                                      Right, Home, End, Tab or Space)
class InputScript {
public:
    struct Step {
        enum class Kind { Tap, Swipe, Wait, Scroll, Key, Type, Press, Move, Release } kind;
        Vector2 from, to;
        double seconds = 0;
        float notches = 0;
        engine::Key key = engine::Key::Escape;
        std::string text;
    };

    // False, with the line and the reason in `error` ("line 3: cannot read \"wait 0x10\": \"0x10\" is
    // not a number"; "\"1e300\" is out of range" for a number its value cannot hold), for a line it
    // cannot read; the control bytes of the line (a NUL among them) are quoted as "\xNN". Nothing of the
    // text is kept then. A move or a release
    // needs the pointer pressed, a press, tap or swipe needs it up; a script may end pressed (to see a
    // frame in the middle of a gesture).
    bool Load(const std::string& text, std::string& error);
    // Runs the script frame by frame through the headless runner; returns the frames run.
    int Run() const;

    // One gesture through the headless runner: press (one frame), moves over `seconds` (one per
    // frame), release (one frame). Each returns the frames run.
    static int RunTap(Vector2 design);
    static int RunSwipe(Vector2 from, Vector2 to, double seconds);
    // Its parts: the pointer down at a point (one frame); moved from one point to another, one step a
    // frame over `seconds` (at least one step); up at a point (one frame).
    static int RunPress(Vector2 design);
    static int RunMove(Vector2 from, Vector2 to, double seconds);
    static int RunRelease(Vector2 design);
    // A key going down (one frame) and up (one frame).
    static int RunKey(Key key);

private:
    std::vector<Step> steps_;
    // Where the last loaded line left the pointer held down; none when it is up.
    std::optional<Vector2> pressedAt_;
};

}  // namespace engine
