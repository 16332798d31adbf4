#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace sugarloop {

class Camera;

// Lays the level out across a landscape canvas: the top bar and the booster bar stacked in a
// column at the right; the board centred in the room left of it, the widest board filling that
// room (the camera looks to the right of the board and closer in); and the moments shown over the
// board (intro, compliments, banners) centred on it. A canvas too narrow for a column beside the
// board keeps the portrait layout. Sits on "Canvas" and follows the canvas when the window changes
// shape.
class LandscapeHud : public Component {
public:
    // The narrowest canvas with room for the board beside the column.
    static constexpr float landscapeWidth = 1700;
    // The column's width and its margin from the right edge.
    static constexpr float columnWidth = 700;
    static constexpr float columnMargin = 30;

    void LateUpdate() override;

    // Where the board's middle lies across the canvas, in canvas pixels.
    static float BoardCentreX(float canvasWidth);

private:
    // Where the builder put a bar, restored when the canvas turns portrait again.
    struct Placement {
        Vector3 anchor, centre;
    };
    void Place(bool landscape, float canvasWidth);
    void Frame(Camera& camera, bool landscape, float canvasWidth);
    float placedFor = 0;
    // The camera's size before landscape framing took over, given back in portrait.
    bool framed = false;
    float portraitSize = 0;
    bool recorded = false;
    std::array<Placement, 2> portrait{};
};

}  // namespace sugarloop
