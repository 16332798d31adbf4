#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector3.h"
#include "ui/MapScroller.h"

namespace sugarloop {

class GameObject;

// A vertical list inside the object's rectangle: the children of `content` stand in a column,
// one `rowHeight` apart from the top, and move under the player's finger. Rows that do not fit
// wholly inside the rectangle are hidden, as nothing is drawn clipped. A drag takes the press
// from the row under the finger, so scrolling never ticks a row. The object takes presses (an
// Image marked as raycast target), so a press between rows scrolls too.
class ScrollList : public Component {
public:
    Handle<GameObject> content;
    float rowHeight = 100;
    // A press that moves less than this is a tap on a row, not a drag.
    float tapSlop = 16;

    MapScroller scroller;

    void Update() override;

    // How far the column has moved up, 0 at the top.
    float Scrolled() const { return -scroller.Offset(); }

private:
    void TrackPointer(float seconds);
    void LayOut();

    bool tracking = false;
    bool dragging = false;
    Vector3 pressPoint;
    float lastY = 0;
};

}  // namespace sugarloop
