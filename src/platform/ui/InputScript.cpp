#include "platform/ui/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Input.h"

namespace engine {

namespace {
// Longer waits and swipes are taken for mistakes: their frame counts would not fit an int.
constexpr double kMaxSeconds = 3600;

bool Duration(double seconds) {
    return seconds >= 0 && seconds <= kMaxSeconds;
}
}  // namespace

bool InputScript::Load(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string command;
        if (!(in >> command)) continue;
        Step step{};
        bool ok = false;
        if (command == "tap") {
            step.kind = Step::Kind::Tap;
            ok = static_cast<bool>(in >> step.from.x >> step.from.y);
        } else if (command == "swipe") {
            step.kind = Step::Kind::Swipe;
            ok = static_cast<bool>(in >> step.from.x >> step.from.y >> step.to.x >> step.to.y);
            if (ok && !(in >> step.seconds)) step.seconds = 0.25;
            ok = ok && Duration(step.seconds);
        } else if (command == "wait") {
            step.kind = Step::Kind::Wait;
            ok = static_cast<bool>(in >> step.seconds) && Duration(step.seconds);
        } else if (command == "scroll") {
            step.kind = Step::Kind::Scroll;
            ok = static_cast<bool>(in >> step.from.x >> step.from.y >> step.notches) &&
                 std::isfinite(step.notches);
        } else if (command == "back") {
            step.kind = Step::Kind::Key;
            ok = true;
        } else if (command == "key") {
            static const std::pair<std::string_view, Key> kNames[] = {
                {"Escape", Key::Escape}, {"Backspace", Key::Backspace},
                {"Delete", Key::Delete}, {"Return", Key::Return},
                {"Left", Key::Left},     {"Right", Key::Right},
                {"Home", Key::Home},     {"End", Key::End},
                {"Tab", Key::Tab},       {"Space", Key::Space}};
            std::string name;
            in >> name;
            step.kind = Step::Kind::Key;
            for (const auto& [known, key] : kNames) {
                if (name == known) {
                    step.key = key;
                    ok = true;
                }
            }
        } else if (command == "type") {
            step.kind = Step::Kind::Type;
            std::getline(in >> std::ws, step.text);
            while (!step.text.empty() && std::isspace(static_cast<unsigned char>(step.text.back())))
                step.text.pop_back();
            ok = !step.text.empty();
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        steps_.push_back(step);
    }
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
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    InputFeed::PointerDown(0, InputFeed::DesignToScreen(from));
    HeadlessRunner::RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        InputFeed::PointerMove(0, InputFeed::DesignToScreen(Vector2::LerpUnclamped(from, to, t)));
        HeadlessRunner::RunFrames(1);
    }
    InputFeed::PointerUp(0, InputFeed::DesignToScreen(to));
    HeadlessRunner::RunFrames(1);
    return steps + 2;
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
        }
    }
    return frames;
}

}  // namespace engine
