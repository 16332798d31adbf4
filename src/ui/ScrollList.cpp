/*
 * Scrolls a column of rows by dragging. Each Update reads the pointer, lets the scroller coast and
 * then places the rows, so they are laid out with this frame's offset. The scroller holds the
 * offset, which is 0 at the top and negative further down.
 */
#include "ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UICanvas.h"
#include "platform/UIEventSystem.h"
#include "platform/World.h"

namespace sugarloop {

namespace {
bool Within(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->Parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}
}  // namespace

void ScrollList::Update() {
    const float seconds = world().clock.deltaTime;
    TrackPointer(seconds);
    scroller.Coast(seconds);
    LayOut();
}

void ScrollList::TrackPointer(float seconds) {
    const Input& input = world().input;
    const Vector3 point = UICanvas::ScreenToCanvas(world(), input.mousePosition());
    if (input.GetMouseButtonDown()) {
        // Only a press that lands on the list itself or its rows, not on a panel over it.
        tracking = UIEventSystem::Current && Within(UIEventSystem::Current->Raycast(point), gameObject());
        dragging = false;
        pressPoint = point;
        lastY = point.y;
        if (tracking) scroller.Press();
        // The press frame only records where the finger landed; a drag can start from the next
        // frame on.
        return;
    }
    if (!tracking) return;
    if (!dragging && std::abs(point.y - pressPoint.y) > tapSlop) {
        dragging = true;
        // The row under the finger had already received the press, so it is withdrawn once the
        // movement counts as a drag.
        if (UIEventSystem::Current) UIEventSystem::Current->CancelPress();
    }
    // The rows move in the list's own pixels, which differ from the canvas's while the panel is scaled.
    const auto* area = gameObject().GetComponent<RectTransform>();
    const float scale = area ? area->CanvasScale().y : 1;
    // At a panel scale of 0.5, a finger movement of 10 canvas pixels moves the rows by 20 of their
    // own.
    if (dragging) scroller.DragBy((point.y - lastY) / (scale > 0 ? scale : 1), seconds);
    // Followed even within the tap slop, so a starting drag moves the rows by one frame's step and
    // not by the whole distance since the press.
    lastY = point.y;
    // A button that is no longer held also ends the drag, in case the frame of its release was not
    // seen here.
    if (input.GetMouseButtonUp() || !input.GetMouseButton()) {
        tracking = false;
        scroller.Release();
    }
}

void ScrollList::LayOut() {
    GameObject* column = content.Get();
    const auto* area = gameObject().GetComponent<RectTransform>();
    if (!column || !area) return;
    const float viewHeight = area->LocalRect().height;
    std::vector<GameObject*> rows;
    for (GameObject* child : column->Children()) {
        // Destroyed children can still be listed; counting them would leave gaps and lengthen the
        // range.
        if (!child->IsDestroyed()) rows.push_back(child);
    }
    const float excess = std::max(0.0f, rowHeight * static_cast<float>(rows.size()) - viewHeight);
    // Eight rows of 100 in a view of 500 give a range of -300 to 0. At -300 the last row stands at
    // -200 + 700 - 300 = 200, its lower edge on the view's edge at 250.
    scroller.SetRange(-excess, 0);
    const float top = -viewHeight / 2 + rowHeight / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        const float y = top + rowHeight * static_cast<float>(i) + scroller.Offset();
        rows[i]->SetLocalPosition({rows[i]->localPosition().x, y, rows[i]->localPosition().z});
        // Wholly inside, with a hair of slack for rounding.
        rows[i]->SetActive(std::abs(y) + rowHeight / 2 <= viewHeight / 2 + 0.5f);
    }
}

}  // namespace sugarloop
