#pragma once

#include <array>

#include "level/GameStateEvents.h"
#include "platform/Component.h"

namespace sugarloop {

// Listens to the eight level events while active: the place to hang reactions to them.
class EventsListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    // How many events arrived, in the order of the events (map, enter, loaded, menu play,
    // complete, start play, win, lose).
    std::array<int, 8> heard{};

private:
    std::array<GameStateEvents::Token, 8> tokens{};
    bool listening = false;
};

}  // namespace sugarloop
