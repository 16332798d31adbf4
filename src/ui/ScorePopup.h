#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace sugarloop {

class World;

// A floating score over the board: the number is placed where the points were won and drifts
// upwards as it fades. The level puts it at a world position; from its first frame it stays
// over that point on screen, drawn with the UI so it reads over the pieces.
class ScorePopup : public Component {
public:
    // Registers the popup's object template, "Prefabs/PopupScore", that the level instantiates.
    static void Register(World& world);

    // Canvas pixels it rises over its short life, and that life in seconds.
    float rise = 46;
    float life = 0.3f;

    void Start() override;
    void Update() override;

private:
    void Place();

    Vector3 worldPoint;
    float age = 0;
};

}  // namespace sugarloop
