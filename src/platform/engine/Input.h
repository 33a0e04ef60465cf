#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class Key { Escape, Backspace, Delete, Return, Left, Right, Home, End, Tab, Space };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One pointer (a finger, or the mouse as pointer 0) as this frame sees it. Positions are screen
// pixels from the bottom-left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The input the window or the headless runner hands in, one event at a time, in the order it
// happened. Events are applied at the start of the next frame (before Update), at most one phase
// change per pointer per frame: a press and a release that arrive in one frame are seen on two frames,
// so that every press is seen, and moves that follow a press wait for the frame after it, so that the
// press is seen where it landed. Main thread only.
class InputFeed {
public:
    static void PointerDown(int id, Vector2 screen);
    static void PointerMove(int id, Vector2 screen);
    static void PointerUp(int id, Vector2 screen);
    // The system took the pointer away (counts as a release that clicks nothing).
    static void PointerCancel(int id);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    // The system repeats a held key (its auto-repeat); ignored for a key that is not held.
    static void KeyRepeat(Key key);
    // The mouse wheel turned by `notches`: y > 0 away from the user, x > 0 to the right.
    static void Scroll(Vector2 notches);
    // Typed text (UTF-8), for focused input fields.
    static void TextInput(const std::string& text);
    // A design point (1080 x 1920 reference, origin bottom-left, y up) in screen pixels, by the rule the
    // game's canvas scalers follow: match width on screens longer than 16:9, else height; centred.
    static Vector2 DesignToScreen(Vector2 design);
    // Drops queued events and the current state: a fresh start for tests.
    static void Reset();
};

// What the game reads: pointers, keys and typed text of this frame.
class Input {
public:
    // Pointers down this frame (those that ended this frame included).
    static int touchCount();
    // Throws std::out_of_range for an index outside [0, touchCount).
    static const Touch& GetTouch(int index);
    // The first pointer's position (the last one known when none is down).
    static Vector2 pointerPosition();
    static bool pointerDown();
    static bool pointerPressedThisFrame();
    static bool pointerReleasedThisFrame();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // The key went down this frame or the system repeated it: what text editing acts on.
    static bool GetKeyPressed(Key key);
    // The back key (Escape) went down this frame.
    static bool BackKeyDown() { return GetKeyDown(Key::Escape); }
    // Takes this frame's press (or repeat) of the key as handled: GetKeyDown and GetKeyPressed answer
    // false for it for the rest of the frame, so that one press does not act twice.
    static void UseKey(Key key);
    // Text typed this frame.
    static const std::string& inputString();
    // Wheel notches turned this frame (see InputFeed::Scroll).
    static Vector2 scrollDelta();

    // Applies the queued events for a new frame: a frame hook of FramePhase::BeforeUpdate at
    // kBeginFrameOrder runs it, so hooks after that order (pointer routing) see this frame's input.
    static void BeginFrame();
    static constexpr int kBeginFrameOrder = -500;
};

}  // namespace engine
