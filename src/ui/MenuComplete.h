#pragma once

#include "platform/Component.h"

namespace sugarloop {

// The win panel's contents: once the panel has opened, the earned stars appear one by one, each
// followed by its sound, while the score counts up to the level's score.
class MenuComplete : public Component {
public:
    static constexpr float starDelay = 0.5f;
    static constexpr int scoreStep = 500;

    // The panel opens with no star shown.
    void OnEnable() override;
    // The end of the opening: stars and score start.
    void Begin();

private:
    Routine ShowStars(int earned);
    Routine CountScore(int score);
};

}  // namespace sugarloop
