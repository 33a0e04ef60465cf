/*
 * Turns script text into steps and plays them as input on the headless runner. Load takes a line
 * through two stages: readStep parses its words into a Step, then follow checks the step against
 * whether the pointer is down and fills in points the line does not give. Steps are kept only once
 * the whole text has passed, so Run plays them without checking again. pressedAt_ carries the held
 * point from one Load to the next, so the order of the loads matters.
 */
#include "platform/ui/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Input.h"

namespace engine {

namespace {
// Longer waits and swipes are taken for mistakes: their frame counts would not fit an int.
constexpr double kMaxSeconds = 3600;

// A carriage return counts as blank, so text with CRLF line ends reads the same. A newline is left
// out because Load has split the lines on it first.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into `line` and hold only while its text does. A run of blanks yields no
// empty word, so the result is empty exactly when the line is blank.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Script text as a message quotes it: a control byte (a NUL among them, which would end the message
// where it is printed) as "\xNN".
std::string shown(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative without the cast and pass
        // the test below, and UTF-8 letters would be quoted as control bytes. Byte 0x1b comes out
        // as "\x1b": its high half is 1, its low half 11, the digit 'b'.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out.append("\\x").append(1, kDigits[byte >> 4]).append(1, kDigits[byte & 0xf]);
        } else {
            out += c;
        }
    }
    return out;
}

// A whole word as a finite decimal number ("0x10", "1e", "inf" and "2,5" are not); the reason
// otherwise.
template <class T>
std::string number(std::string_view word, T& out) {
    const char* const last = word.data() + word.size();
    const auto [end, error] = std::from_chars(word.data(), last, out);
    // The parse has to reach the end of the word before the range is blamed: "1e999" is out of
    // range, but "1e999x" is not a number.
    if (end == last && error == std::errc::result_out_of_range)
        return "\"" + shown(word) + "\" is out of range";
    // from_chars stops after the 0 of "0x10", which the end test catches; it accepts "inf" and
    // "nan" whole, which isfinite turns away.
    if (error == std::errc() && end == last && std::isfinite(out)) return {};
    return "\"" + shown(word) + "\" is not a number";
}

// Reads the numbers of a command into `targets`; the reason for the failure otherwise.
template <class... T>
std::string numbers(const std::vector<std::string_view>& args, size_t from, T&... targets) {
    // The caller must have checked the word count, as args[i] is read without a bounds check. Once
    // a word fails, the later ones are not parsed, so the reason names the first bad word.
    size_t i = from;
    std::string reason;
    const auto read = [&](auto& target) {
        if (reason.empty()) reason = number(args[i], target);
        ++i;
    };
    (read(targets), ...);
    return reason;
}

std::string duration(double seconds) {
    return seconds >= 0 && seconds <= kMaxSeconds ? std::string()
                                                  : "a duration must be from 0 to 3600 seconds";
}

constexpr std::pair<std::string_view, Key> kKeyNames[] = {
    {"Escape", Key::Escape}, {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Return", Key::Return},
    {"Left", Key::Left},     {"Right", Key::Right},         {"Home", Key::Home},     {"End", Key::End},
    {"Tab", Key::Tab},       {"Space", Key::Space}};

// Reads one line's command into `step`; the reason it cannot otherwise.
std::string readStep(std::string_view line, InputScript::Step& step) {
    using Kind = InputScript::Step::Kind;
    // Load passes on only lines with at least one word, which args[0] relies on.
    const std::vector<std::string_view> args = words(line);
    const std::string_view command = args[0];
    const size_t count = args.size() - 1;
    if (command == "tap") {
        step.kind = Kind::Tap;
        if (count != 2) return "tap takes X Y";
        return numbers(args, 1, step.from.x, step.from.y);
    }
    if (command == "swipe") {
        step.kind = Kind::Swipe;
        step.seconds = 0.25;
        if (count != 4 && count != 5) return "swipe takes X1 Y1 X2 Y2 [SECONDS]";
        std::string reason = numbers(args, 1, step.from.x, step.from.y, step.to.x, step.to.y);
        // The command is args[0], so the fifth number sits at index 5: "0.5" in "swipe 0 0 100 0
        // 0.5".
        if (reason.empty() && count == 5) reason = numbers(args, 5, step.seconds);
        return reason.empty() ? duration(step.seconds) : reason;
    }
    if (command == "wait") {
        step.kind = Kind::Wait;
        if (count != 1) return "wait takes SECONDS";
        const std::string reason = numbers(args, 1, step.seconds);
        return reason.empty() ? duration(step.seconds) : reason;
    }
    if (command == "scroll") {
        step.kind = Kind::Scroll;
        if (count != 3) return "scroll takes X Y NOTCHES";
        return numbers(args, 1, step.from.x, step.from.y, step.notches);
    }
    if (command == "back") {
        step.kind = Kind::Key;
        step.key = Key::Escape;
        return count == 0 ? std::string() : "back takes nothing";
    }
    if (command == "key") {
        step.kind = Kind::Key;
        for (const auto& [name, key] : kKeyNames) {
            if (count == 1 && args[1] == name) {
                step.key = key;
                return {};
            }
        }
        std::string names;
        for (const auto& [name, key] : kKeyNames) names += (names.empty() ? "" : ", ") + std::string(name);
        return "key takes one of " + names;
    }
    if (command == "press") {
        step.kind = Kind::Press;
        if (count != 2) return "press takes X Y";
        // The point goes into `to`, not `from` as for a tap; follow and Run read it there.
        return numbers(args, 1, step.to.x, step.to.y);
    }
    if (command == "move") {
        step.kind = Kind::Move;
        // Zero seconds makes RunMove take a single step. The start stays unset here, since only
        // follow knows where the pointer is held.
        step.seconds = 0;
        if (count != 2 && count != 3) return "move takes X Y [SECONDS]";
        std::string reason = numbers(args, 1, step.to.x, step.to.y);
        if (reason.empty() && count == 3) reason = numbers(args, 3, step.seconds);
        return reason.empty() ? duration(step.seconds) : reason;
    }
    if (command == "release") {
        step.kind = Kind::Release;
        return count == 0 ? std::string() : "release takes nothing";
    }
    if (command == "type") {
        // The text is cut from the line itself, not joined from the words, so blanks inside it
        // stay as written. The search finds the command, as only blanks can stand before it. Load
        // has already cut the line at '#', so a typed text cannot contain one.
        step.kind = Kind::Type;
        // The rest of the line after the command and the blanks that follow it, blanks at its end cut.
        std::string_view text = line.substr(line.find("type") + 4);
        while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
        while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
        step.text = std::string(text);
        return text.empty() ? "type takes a text" : std::string();
    }
    return "no command \"" + shown(command) + "\"";
}

// Checks a step against the pointer's state and carries the state on; fills in where a move starts
// and where a release happens.
std::string follow(InputScript::Step& step, std::optional<Vector2>& held) {
    using Kind = InputScript::Step::Kind;
    switch (step.kind) {
        case Kind::Tap:
        case Kind::Swipe:
        case Kind::Press:
            if (held) return "the pointer is still pressed; release it first";
            if (step.kind == Kind::Press) held = step.to;
            return {};
        case Kind::Move:
            if (!held) return "move needs a press before it";
            // The old point must be read before it is replaced. After "press 10 10" and "move 50
            // 10", a "move 50 90" starts at (50, 10).
            step.from = *held;
            held = step.to;
            return {};
        case Kind::Release:
            if (!held) return "release needs a press before it";
            step.to = *held;
            held.reset();
            return {};
        default:
            return {};
    }
}

}  // namespace

bool InputScript::Load(const std::string& text, std::string& error) {
    std::string_view rest(text);
    // A byte-order mark that an editor put first.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    // Steps and the held point are collected in locals, so a line that fails leaves steps_ and
    // pressedAt_ as they were.
    std::vector<Step> steps;
    // Where the pointer is held down, while it is; a script carries on from the end of the one before.
    std::optional<Vector2> held = pressedAt_;
    // Blank and comment lines are counted too, so the number in an error is the line's place in
    // the text.
    for (int number = 1; !rest.empty(); ++number) {
        const size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        // The last line may lack a newline. Without the npos test, npos + 1 would wrap to 0 and
        // the same text would be read forever.
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        line = line.substr(0, line.find('#'));
        if (words(line).empty()) continue;
        Step step{};
        std::string reason = readStep(line, step);
        if (reason.empty()) reason = follow(step, held);
        if (!reason.empty()) {
            while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
            error = "line " + std::to_string(number) + ": cannot read \"" + shown(line) + "\": " + reason;
            return false;
        }
        steps.push_back(std::move(step));
    }
    steps_.insert(steps_.end(), steps.begin(), steps.end());
    pressedAt_ = held;
    return true;
}

int InputScript::RunTap(Vector2 design) {
    InputFeed::PointerDown(0, InputFeed::DesignToScreen(design));
    HeadlessRunner::RunFrames(1);
    InputFeed::PointerUp(0, InputFeed::DesignToScreen(design));
    HeadlessRunner::RunFrames(1);
    return 2;
}

int InputScript::RunSwipe(Vector2 from, Vector2 to, double seconds) {
    return RunPress(from) + RunMove(from, to, seconds) + RunRelease(to);
}

int InputScript::RunPress(Vector2 design) {
    InputFeed::PointerDown(0, InputFeed::DesignToScreen(design));
    HeadlessRunner::RunFrames(1);
    return 1;
}

int InputScript::RunMove(Vector2 from, Vector2 to, double seconds) {
    // Counted at 60 frames a second and rounded to the nearest: 0.25 s gives 15 steps. The floor
    // of 1 lets a move of zero seconds still reach its end.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1/steps, as the pointer is already at `from`, and is exactly 1 in the last
        // step, so the move ends at `to`.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        InputFeed::PointerMove(0, InputFeed::DesignToScreen(Vector2::LerpUnclamped(from, to, t)));
        HeadlessRunner::RunFrames(1);
    }
    return steps;
}

int InputScript::RunRelease(Vector2 design) {
    InputFeed::PointerUp(0, InputFeed::DesignToScreen(design));
    HeadlessRunner::RunFrames(1);
    return 1;
}

int InputScript::RunKey(Key key) {
    InputFeed::KeyDown(key);
    HeadlessRunner::RunFrames(1);
    InputFeed::KeyUp(key);
    HeadlessRunner::RunFrames(1);
    return 2;
}

int InputScript::Run() const {
    int frames = 0;
    for (const Step& s : steps_) {
        switch (s.kind) {
            case Step::Kind::Tap:
                frames += RunTap(s.from);
                break;
            case Step::Kind::Swipe:
                frames += RunSwipe(s.from, s.to, s.seconds);
                break;
            case Step::Kind::Wait: {
                // Rounded up, where RunMove rounds to the nearest: 0.51 s is 30.6 and gives 31
                // frames. Taking off 1e-9 keeps a product that lands a hair above a whole number
                // from costing an extra frame. A wait of 0 runs none.
                const int n = static_cast<int>(std::ceil(s.seconds * 60 - 1e-9));
                HeadlessRunner::RunFrames(n);
                frames += n;
                break;
            }
            case Step::Kind::Scroll:
                InputFeed::PointerMove(0, InputFeed::DesignToScreen(s.from));
                InputFeed::Scroll({0, s.notches});
                HeadlessRunner::RunFrames(1);
                frames += 1;
                break;
            case Step::Kind::Key:
                frames += RunKey(s.key);
                break;
            case Step::Kind::Type:
                InputFeed::TextInput(s.text);
                HeadlessRunner::RunFrames(1);
                frames += 1;
                break;
            case Step::Kind::Press:
                frames += RunPress(s.to);
                break;
            case Step::Kind::Move:
                frames += RunMove(s.from, s.to, s.seconds);
                break;
            case Step::Kind::Release:
                frames += RunRelease(s.to);
                break;
        }
    }
    return frames;
}

}  // namespace engine
