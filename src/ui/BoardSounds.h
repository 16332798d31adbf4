#pragma once

#include "board/BoardEvents.h"
#include "platform/Component.h"

namespace sugarloop {

class LevelManager;

// Plays the sound bank's clip for each moment the level's rules announce. Sits beside the level
// controller it listens to; a scene without the sound bank stays silent.
class BoardSounds : public Component {
public:
    explicit BoardSounds(LevelManager& level) : level(level) {}

    void Awake() override;
    void OnDestroy() override;

private:
    void Play(BoardEvent moment) const;
    void PlayCompliment(int word) const;

    LevelManager& level;
    Event<BoardEvent>::Token momentsToken = 0;
    Event<int>::Token combosToken = 0;
};

}  // namespace sugarloop
