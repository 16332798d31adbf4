#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sugarloop {

// A multicast event: a lower layer raises it, the layers above subscribe. Subscribers keep the
// token to unsubscribe.
template <typename... Args>
class Event {
public:
    using Token = int;

    Token Add(std::function<void(Args...)> handler) {
        handlers.emplace_back(++lastToken, std::move(handler));
        return lastToken;
    }
    void Remove(Token token) {
        std::erase_if(handlers, [token](const auto& h) { return h.first == token; });
    }
    // Handlers may subscribe or unsubscribe while the event runs; they take effect next time.
    void Raise(Args... args) const {
        if (handlers.empty()) return;
        const auto snapshot = handlers;
        for (const auto& h : snapshot) h.second(args...);
    }
    size_t Count() const { return handlers.size(); }

private:
    std::vector<std::pair<Token, std::function<void(Args...)>>> handlers;
    Token lastToken = 0;
};

}  // namespace sugarloop
