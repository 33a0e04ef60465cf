#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// A script of pointer gestures and waits for the headless runner (--input FILE), one command a line,
// coordinates in design units (1080 x 1920, origin bottom-left, y up), '#' starting a comment:
//   tap X Y
//   swipe X1 Y1 X2 Y2 [SECONDS]      (0.25 s when left out)
//   wait SECONDS
//   back                              (the back key)
class InputScript {
public:
    struct Step {
        enum class Kind { Tap, Swipe, Wait, Back } kind;
        Vector2 from, to;
        double seconds = 0;
    };

    // False, with the line and the reason in `error`, for a line it cannot read.
    bool Load(const std::string& text, std::string& error);
    // Runs the script frame by frame through the headless runner; returns the frames run.
    int Run() const;

    // One gesture through the headless runner: press (one frame), moves over `seconds` (one per
    // frame), release (one frame). Each returns the frames run.
    static int RunTap(Vector2 design);
    static int RunSwipe(Vector2 from, Vector2 to, double seconds);

private:
    std::vector<Step> steps_;
};

}  // namespace engine
