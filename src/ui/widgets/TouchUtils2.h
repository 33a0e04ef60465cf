#pragma once

// Raw questions about the touch screen, for code that has no touch source of its own.
class TouchUtils2 {
public:
    // At least one touch is down (those that end this frame included).
    static bool IsTouching();
    // The first touch began this frame.
    static bool JustTouched();
};
