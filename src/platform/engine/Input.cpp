/*
 * Collects input events in a queue and turns them, once per frame, into a snapshot that the
 * getters read. The feed methods only append; the first event also registers the frame hook
 * through which BeginFrame runs. BeginFrame clears what belonged to the previous frame, then
 * applies events from the front until one would change the same pointer or key a second time. That
 * event and all behind it stay queued for the next frame, so the order of arrival is kept. Between
 * two calls of BeginFrame the snapshot changes only through UseKey and Reset.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <deque>
#include <set>
#include <stdexcept>

#include "platform/engine/EngineContext.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Screen.h"

namespace engine {

namespace {

// One record serves all kinds: `position` holds the wheel notches for Scroll, and `key` means
// something only for the three key kinds.
struct Event {
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, KeyRepeat, Scroll, Text };
    Kind kind = Kind::Move;
    int id = 0;
    Vector2 position;
    Key key = Key::Escape;
    std::string text;
};

// `held`, `touches` and `lastPosition` carry over from frame to frame; the other results are
// rebuilt by each BeginFrame. `touches` keeps the order of pressing, so its front is the primary
// pointer.
struct InputState {
    std::deque<Event> queue;
    std::vector<Touch> touches;
    std::set<Key> held, down, up, repeated;
    std::string typed;
    Vector2 scrolled;
    Vector2 lastPosition;
    bool primaryPressed = false, primaryReleased = false;
};

InputState& State() {
    return EngineContext::Store<InputState>();
}

void EnsureHooked() {
    // The flag lives outside InputState, because Reset replaces that state while the hook stays
    // registered. A second hook would run BeginFrame twice in a frame, and the second run would
    // wipe the presses the first had just applied.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    FrameLoop::AddHook(
        FramePhase::BeforeUpdate, [] { Input::BeginFrame(); }, Input::kBeginFrameOrder);
}

Event Make(Event::Kind kind, int id, Vector2 position, Key key = Key::Escape, std::string text = {}) {
    Event e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    e.key = key;
    e.text = std::move(text);
    return e;
}

void Push(Event e) {
    EnsureHooked();
    State().queue.push_back(std::move(e));
}

// The pointer returned is good only until `touches` gains or loses an element.
Touch* Find(int id) {
    for (Touch& t : State().touches) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

}  // namespace

void InputFeed::PointerDown(int id, Vector2 screen) {
    Push(Make(Event::Kind::Down, id, screen));
}
void InputFeed::PointerMove(int id, Vector2 screen) {
    Push(Make(Event::Kind::Move, id, screen));
}
void InputFeed::PointerUp(int id, Vector2 screen) {
    Push(Make(Event::Kind::Up, id, screen));
}
void InputFeed::PointerCancel(int id) {
    Push(Make(Event::Kind::Cancel, id, {}));
}
void InputFeed::KeyDown(Key key) {
    Push(Make(Event::Kind::KeyDown, 0, {}, key));
}
void InputFeed::KeyUp(Key key) {
    Push(Make(Event::Kind::KeyUp, 0, {}, key));
}
void InputFeed::KeyRepeat(Key key) {
    Push(Make(Event::Kind::KeyRepeat, 0, {}, key));
}
void InputFeed::Scroll(Vector2 notches) {
    Push(Make(Event::Kind::Scroll, 0, notches));
}
void InputFeed::TextInput(const std::string& text) {
    Push(Make(Event::Kind::Text, 0, {}, Key::Escape, text));
}

// On a 1080 x 2400 screen the ratio 2.22 exceeds 16:9, so the scale is 1080 / 1080 = 1: the design
// centre (540, 960) lands on (540, 1200) and the design origin on (0, 240).
Vector2 InputFeed::DesignToScreen(Vector2 design) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float scale = h / w > 16.0f / 9.0f ? w / 1080.0f : h / 1920.0f;
    return {(design.x - 540.0f) * scale + w * 0.5f, (design.y - 960.0f) * scale + h * 0.5f};
}

void InputFeed::Reset() {
    State() = InputState{};
}

void Input::BeginFrame() {
    InputState& s = State();
    // Pointers that ended last frame are gone; the others start this frame stationary.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.down.clear();
    s.up.clear();
    s.repeated.clear();
    s.typed.clear();
    s.scrolled = {};
    s.primaryPressed = s.primaryReleased = false;
    std::set<int> changed;  // pointers whose phase changed this frame
    std::set<Key> keysChanged;
    while (!s.queue.empty()) {
        const Event& e = s.queue.front();
        const bool pointer =
            e.kind == Event::Kind::Down || e.kind == Event::Kind::Up || e.kind == Event::Kind::Cancel;
        // Stops rather than skips, so later events of other pointers wait too and nothing
        // overtakes. Down, Up, Down of one pointer in the queue take three frames.
        if (pointer && changed.count(e.id)) break;
        // A move right after a press waits for the next frame, so that the press is seen where it
        // landed.
        if (e.kind == Event::Kind::Move && changed.count(e.id)) {
            if (const Touch* t = Find(e.id); t && t->phase == TouchPhase::Began) break;
        }
        const bool keyEvent = e.kind == Event::Kind::KeyDown || e.kind == Event::Kind::KeyUp ||
                              e.kind == Event::Kind::KeyRepeat;
        // A repeat or release that arrives together with its key's press is therefore seen one
        // frame later.
        if (keyEvent && keysChanged.count(e.key)) break;
        switch (e.kind) {
            case Event::Kind::Down:
                // A Down for a pointer that is already down adds no second touch, which keeps ids
                // unique for Find, but it still counts as this frame's change.
                if (!Find(e.id)) s.touches.push_back({e.id, e.position, {}, TouchPhase::Began});
                changed.insert(e.id);
                break;
            case Event::Kind::Move:
                if (Touch* t = Find(e.id)) {
                    // Summed, as several moves may be applied in one frame: from x = 10, moves to
                    // 15 and 22 give a delta of 12.
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    // Only a stationary touch becomes Moved, so a move that follows a release in
                    // the same frame does not hide the Ended phase.
                    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                } else if (e.id == 0) {
                    s.lastPosition = e.position;  // a mouse moving with no button down
                }
                break;
            case Event::Kind::Up:
            case Event::Kind::Cancel:
                if (Touch* t = Find(e.id)) {
                    // A release carries its own position and so includes the last stretch of
                    // movement; a cancel carries none, and the touch stays where it was.
                    if (e.kind == Event::Kind::Up) {
                        t->deltaPosition += e.position - t->position;
                        t->position = e.position;
                    }
                    t->phase = e.kind == Event::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                changed.insert(e.id);
                break;
            case Event::Kind::KeyDown:
                // A second KeyDown without a KeyUp between finds the key in `held` and is not
                // reported as a new press.
                if (s.held.insert(e.key).second) s.down.insert(e.key);
                keysChanged.insert(e.key);
                break;
            case Event::Kind::KeyUp:
                if (s.held.erase(e.key)) s.up.insert(e.key);
                keysChanged.insert(e.key);
                break;
            case Event::Kind::KeyRepeat:
                if (s.held.count(e.key)) {
                    s.repeated.insert(e.key);
                    // Marked only when the repeat counted, so an ignored repeat does not hold back
                    // a KeyDown behind it.
                    keysChanged.insert(e.key);
                }
                break;
            case Event::Kind::Scroll:
                s.scrolled += e.position;
                break;
            case Event::Kind::Text:
                s.typed += e.text;
                break;
        }
        // `e` refers to the front element, so it is removed only after its last use.
        s.queue.pop_front();
    }
    // With no touch left, `lastPosition` keeps its value. When the first of two pointers goes, the
    // second becomes primary on the next frame without a press being reported, since its phase is
    // no longer Began.
    if (!s.touches.empty()) {
        const Touch& first = s.touches.front();
        s.lastPosition = first.position;
        s.primaryPressed = first.phase == TouchPhase::Began;
        s.primaryReleased = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
    }
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

// The reference is into the snapshot and must not be kept past the frame: the next BeginFrame
// erases and adds touches.
const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) throw std::out_of_range("Input::GetTouch: index out of range");
    return State().touches[static_cast<size_t>(index)];
}

Vector2 Input::pointerPosition() {
    return State().lastPosition;
}
// Still true on the frame in which the last pointer ends, because that touch is erased only by the
// next BeginFrame.
bool Input::pointerDown() {
    return !State().touches.empty();
}
bool Input::pointerPressedThisFrame() {
    return State().primaryPressed;
}
bool Input::pointerReleasedThisFrame() {
    return State().primaryReleased;
}
bool Input::GetKey(Key key) {
    return State().held.count(key) > 0;
}
bool Input::GetKeyDown(Key key) {
    return State().down.count(key) > 0;
}
bool Input::GetKeyUp(Key key) {
    return State().up.count(key) > 0;
}
bool Input::GetKeyPressed(Key key) {
    return State().down.count(key) > 0 || State().repeated.count(key) > 0;
}
// `held` is left alone, so GetKey goes on answering true while the key is down.
void Input::UseKey(Key key) {
    State().down.erase(key);
    State().repeated.erase(key);
}
const std::string& Input::inputString() {
    return State().typed;
}
Vector2 Input::scrollDelta() {
    return State().scrolled;
}

}  // namespace engine
