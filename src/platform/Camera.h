#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace sugarloop {

// Orthographic camera: `orthographicSize` is half the visible height in world units. Screen
// points are pixels with the origin at the top left; world y grows upwards.
class Camera : public Component {
public:
    float orthographicSize = 5;
    // The view is at least this wide in world units: a narrow screen shows more height rather
    // than cutting off the sides. 0: no minimum.
    float minimumWidth = 0;

    void Awake() override;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    float PixelsPerUnit() const;
    // Half the height actually shown, after the minimum width.
    float HalfHeight() const;
};

}  // namespace sugarloop
