#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class GameObject;

// The three star markers over the score bar: the first two stand where the one- and two-star
// scores fall on the bar (the third ends it); each marker's first child is the lit star, which
// the level shows when the score gets there.
class ScoreBarStars : public Component {
public:
    std::array<Handle<GameObject>, 3> stars;
    // The markers ride a track inset by half a marker at each end, so the third stays on the bar.
    float markerWidth = 0;

    void OnEnable() override;
    // The thresholds change with every level read, so the markers follow them.
    void Update() override;
};

}  // namespace sugarloop
