#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sugarloop {

// A multicast event carrying the number of the level the player tapped on the map.
class LevelSelectedEvent {
public:
    using Token = int;

    Token Add(std::function<void(int)> handler) {
        handlers.emplace_back(++lastToken, std::move(handler));
        return lastToken;
    }
    void Remove(Token token) {
        std::erase_if(handlers, [token](const auto& h) { return h.first == token; });
    }
    // Handlers may subscribe or unsubscribe while the event runs; they take effect next time.
    void Raise(int level) const {
        const auto snapshot = handlers;
        for (const auto& h : snapshot) h.second(level);
    }
    size_t Count() const { return handlers.size(); }

private:
    std::vector<std::pair<Token, std::function<void(int)>>> handlers;
    Token lastToken = 0;
};

}  // namespace sugarloop
