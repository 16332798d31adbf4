/*
 * Computes UI layout on demand by walking up the parents. Nothing is cached, so a changed anchor,
 * position or scale shows at the next call. LocalRect resolves anchors against unscaled
 * rectangles; ChildFrame then composes the scales from the outermost parent inwards, and
 * CanvasRect applies them.
 */
#include "platform/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/UICanvas.h"

namespace sugarloop {

RectTransform& RectTransform::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Takes the margin off both sides: margin 10 in a 720-wide parent gives width 700. The inset
    // is even only with the pivot at 0.5 and no localPosition, and neither is reset here.
    sizeDelta = {-2 * margin, -2 * margin};
    return *this;
}

const RectTransform* RectTransform::ParentRect(const GameObject& object) {
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) {
        if (auto* r = p->GetComponent<RectTransform>()) return r;
    }
    return nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect(gameObject());
    if (!parent) return {0, 0, UICanvas::Width(world()), ReferenceHeight};
    return parent->LocalRect();
}

Rect RectTransform::LocalRect() const {
    const Rect p = ParentLocalRect();
    const float left = p.x + anchorMin.x * p.width;
    const float right = p.x + anchorMax.x * p.width;
    const float top = p.y + anchorMin.y * p.height;
    const float bottom = p.y + anchorMax.y * p.height;
    const float width = right - left + sizeDelta.x;
    const float height = bottom - top + sizeDelta.y;
    const Vector3 offset = gameObject().localPosition();
    // With the default anchors, pivot and size in a 720-wide parent at x 0, left and right are
    // both 360 and width is 100, so x becomes 310.
    const float pivotX = left + pivot.x * (right - left) + offset.x;
    const float pivotY = top + pivot.y * (bottom - top) + offset.y;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

RectTransform::Frame RectTransform::ChildFrame() const {
    const RectTransform* parent = ParentRect(gameObject());
    const Frame outer = parent ? parent->ChildFrame() : Frame{};
    const Rect r = LocalRect();
    const Vector3 s = gameObject().localScale();
    const float sx = s.x * feedbackScale;
    const float sy = s.y * feedbackScale;
    // Scale about the pivot inside the parent's frame, then the parent's own mapping.
    const float px = r.x + pivot.x * r.width;
    const float py = r.y + pivot.y * r.height;
    // The offset keeps the pivot still: with px 360 and sx 2 it is -360, and 360 * 2 - 360 is 360
    // again.
    Frame own{sx, sy, px - px * sx, py - py * sy};
    return {outer.scaleX * own.scaleX, outer.scaleY * own.scaleY, outer.scaleX * own.offsetX + outer.offsetX,
            outer.scaleY * own.offsetY + outer.offsetY};
}

Rect RectTransform::CanvasRect() const { return ChildFrame().Apply(LocalRect()); }

Vector3 RectTransform::CanvasScale() const {
    const Frame f = ChildFrame();
    return {f.scaleX, f.scaleY, 1};
}

}  // namespace sugarloop
