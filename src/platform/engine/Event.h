#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in subscription order. Raising copies the list first, so a listener may
// subscribe or unsubscribe (itself or others) while it runs: the change applies to the next raise.
// An exception thrown by a listener goes to the caller of Raise and skips the listeners after it.
// Main thread only.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    // Identifies one subscription; 0 is never handed out.
    using Token = uint64_t;

    Token Subscribe(Listener listener) {
        const Token token = ++lastToken_;
        listeners_.emplace_back(token, std::move(listener));
        return token;
    }
    // Removes the subscription; an unknown or 0 token is ignored.
    void Unsubscribe(Token token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }
    void Clear() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Raise(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            if (entry.second) entry.second(args...);
        }
    }

private:
    std::vector<std::pair<Token, Listener>> listeners_;
    Token lastToken_ = 0;
};

}  // namespace engine
