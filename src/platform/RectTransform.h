#pragma once

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vector3.h"

namespace sugarloop {

// Places a UI object inside its parent's rectangle. Points and sizes are canvas pixels of the
// reference canvas (720×1280 in portrait, wider in landscape: UICanvas::Width), origin at the top
// left and y growing downwards.
// - Anchors are fractions of the parent's rectangle ((0,0) its top left, (1,1) its bottom right).
//   Equal anchors pin the object to one point; spread anchors stretch it with the parent.
// - The size is the anchors' span plus `sizeDelta`.
// - The object's `localPosition` (x, y) moves its pivot away from the anchors' pivot point, so
//   animations of the transform move UI too; `localScale` scales it and its children about the
//   pivot. The z coordinate and rotation are not used.
// A parent without a RectTransform is skipped; an object with none above it lies on the canvas.
class RectTransform : public Component {
public:
    static constexpr float ReferenceWidth = 720;
    static constexpr float ReferenceHeight = 1280;

    RectTransform() = default;
    // A fixed-size object pinned at `anchor` of the parent, its centre on that point.
    RectTransform(Vector3 anchor, float width, float height)
        : anchorMin(anchor), anchorMax(anchor), sizeDelta(width, height) {}
    // Fills the parent, inset by `margin` on every side.
    RectTransform& Stretch(float margin = 0);

    Vector3 anchorMin{0.5f, 0.5f};
    Vector3 anchorMax{0.5f, 0.5f};
    Vector3 pivot{0.5f, 0.5f};
    Vector3 sizeDelta{100, 100};
    // Extra scale shown while a button is held down.
    float feedbackScale = 1;

    // The rectangle before this object's own scale, in its parent's unscaled frame.
    Rect LocalRect() const;
    // Where the object is drawn, in canvas pixels, every scale above it applied.
    Rect CanvasRect() const;
    // The total scale from this object's frame to the canvas (x and y).
    Vector3 CanvasScale() const;

private:
    struct Frame {
        float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
        Rect Apply(Rect r) const { return {r.x * scaleX + offsetX, r.y * scaleY + offsetY, r.width * scaleX, r.height * scaleY}; }
    };
    static const RectTransform* ParentRect(const GameObject& object);
    // Maps this object's local frame (where its children lay out) to canvas pixels.
    Frame ChildFrame() const;
    Rect ParentLocalRect() const;
};

}  // namespace sugarloop
