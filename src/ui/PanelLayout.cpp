#include "ui/PanelLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

namespace sugarloop {

namespace {
// Rounding in the layout arithmetic is not an overflow.
constexpr float tolerance = 0.5f;

void Walk(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
    for (const GameObject* child : object.Children()) {
        visit(*child);
        Walk(*child, visit);
    }
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
}

// How far the part must move (x, y) to stand inside the frame, once it fits.
Vector3 Nudge(Rect part, Rect frame) {
    const auto along = [](float low, float high, float min, float max) {
        if (low < min) return min - low;
        if (high > max) return max - high;
        return 0.0f;
    };
    return {along(part.x, part.Right(), frame.x, frame.Right()), along(part.y, part.Bottom(), frame.y, frame.Bottom()), 0};
}
}  // namespace

bool PanelLayout::IsFrame(const GameObject& object) {
    const auto* image = object.GetComponent<Image>();
    if (!image || !object.GetComponent<RectTransform>()) return false;
    return image->sprite.starts_with("panel") || image->sprite.starts_with("button_") || image->sprite.starts_with("card_");
}

const GameObject* PanelLayout::FrameOf(const GameObject& object) {
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) {
        if (IsFrame(*p)) return p;
    }
    return nullptr;
}

Rect PanelLayout::Unscaled(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->LocalRect() : Rect{};
}

void PanelLayout::KeepInside(GameObject& panel) {
    std::vector<GameObject*> parts;
    Walk(panel, [&](const GameObject& object) { parts.push_back(const_cast<GameObject*>(&object)); });
    // Parents first, so a part is placed against where its frame finally stands.
    for (GameObject* part : parts) {
        auto* rect = part->GetComponent<RectTransform>();
        const GameObject* frame = FrameOf(*part);
        if (!rect || !frame || rect->anchorMin.x != rect->anchorMax.x || rect->anchorMin.y != rect->anchorMax.y) continue;
        const Rect bounds = Unscaled(*frame);
        const Rect own = rect->LocalRect();
        // Larger than its frame: the part is shown smaller, about its centre.
        const float fit = std::min({1.0f, bounds.width / own.width, bounds.height / own.height});
        if (fit < 1) {
            rect->sizeDelta = {rect->sizeDelta.x * fit, rect->sizeDelta.y * fit, 0};
        }
        const Vector3 move = Nudge(rect->LocalRect(), bounds);
        part->localPosition = {part->localPosition.x + move.x, part->localPosition.y + move.y, part->localPosition.z};
    }
}

std::vector<std::string> PanelLayout::Overflows(const GameObject& panel) {
    std::vector<std::string> faults;
    Walk(panel, [&](const GameObject& part) {
        const GameObject* frame = FrameOf(part);
        if (!frame || !part.GetComponent<RectTransform>() || &part == frame) return;
        const Rect own = Unscaled(part), bounds = Unscaled(*frame);
        if (own.x < bounds.x - tolerance || own.y < bounds.y - tolerance || own.Right() > bounds.Right() + tolerance ||
            own.Bottom() > bounds.Bottom() + tolerance) {
            faults.push_back(PathOf(part) + ": outside " + frame->name);
        }
    });
    return faults;
}

}  // namespace sugarloop
