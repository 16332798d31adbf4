#include "ui/PanelLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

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

// `part` stands below `group`.
bool Within(const GameObject& part, const GameObject& group) {
    for (const GameObject* p = part.Parent(); p; p = p->Parent()) {
        if (p == &group) return true;
    }
    return false;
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

float PanelLayout::Padding(const GameObject& frame) {
    // A card's pink border and the white line inside it, and a little air; a button's or a row's
    // outline and the round of its ends. Canvas pixels at the size the frame art is drawn on
    // every card.
    const std::string& sprite = frame.GetComponent<Image>()->sprite;
    if (sprite.starts_with("panel")) return 52;
    return sprite.starts_with("button_") ? 8 : 12;
}

bool PanelLayout::Writes(const GameObject& part) {
    if (part.GetComponent<Text>()) return true;
    if (!IsFrame(part)) return false;
    bool labelled = false;
    Walk(part, [&](const GameObject& object) { labelled = labelled || object.GetComponent<Text>(); });
    return labelled;
}

Rect PanelLayout::Room(const GameObject& part, const GameObject& frame) {
    const Rect bounds = Unscaled(frame);
    if (!Writes(part)) return bounds;
    const float inset = std::min({Padding(frame), bounds.width / 4, bounds.height / 4});
    return {bounds.x + inset, bounds.y + inset, bounds.width - 2 * inset, bounds.height - 2 * inset};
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
        if (!rect || !frame) continue;
        const Rect bounds = Room(*part, *frame);
        const Rect own = rect->LocalRect();
        // Larger than its room: the part is shown smaller, about its centre; a label only in the
        // direction it is too large, so that it keeps its type where it can. Sizes change by the
        // same amount whether the part has a size of its own or stretches with its parent.
        float fitX = std::min(1.0f, bounds.width / own.width), fitY = std::min(1.0f, bounds.height / own.height);
        if (!part->GetComponent<Text>()) fitX = fitY = std::min(fitX, fitY);
        rect->sizeDelta = {rect->sizeDelta.x - own.width * (1 - fitX), rect->sizeDelta.y - own.height * (1 - fitY), 0};
        const Vector3 move = Nudge(rect->LocalRect(), bounds);
        part->SetLocalPosition({part->localPosition().x + move.x, part->localPosition().y + move.y, part->localPosition().z});
    }
}

std::vector<std::string> PanelLayout::Overflows(const GameObject& panel) {
    std::vector<std::string> faults;
    Walk(panel, [&](const GameObject& part) {
        const GameObject* frame = FrameOf(part);
        if (!frame || !part.GetComponent<RectTransform>() || &part == frame) return;
        const Rect own = Unscaled(part), bounds = Room(part, *frame);
        if (own.x < bounds.x - tolerance || own.y < bounds.y - tolerance || own.Right() > bounds.Right() + tolerance ||
            own.Bottom() > bounds.Bottom() + tolerance) {
            faults.push_back(PathOf(part) + (Writes(part) ? ": on the border of " : ": outside ") + frame->name);
        }
    });
    // Writing on a button cannot be read: of the parts shown together on one frame, no label or
    // labelled button covers a labelled button. (Labels beside labels may share the air of
    // their boxes.)
    std::vector<const GameObject*> writing;
    Walk(panel, [&](const GameObject& part) {
        if (part.activeInHierarchy() && FrameOf(part) && part.GetComponent<RectTransform>() && Writes(part)) writing.push_back(&part);
    });
    for (size_t i = 0; i < writing.size(); ++i) {
        for (size_t j = i + 1; j < writing.size(); ++j) {
            const GameObject &a = *writing[i], &b = *writing[j];
            if (FrameOf(a) != FrameOf(b) || Within(b, a) || (!IsFrame(a) && !IsFrame(b))) continue;
            const Rect one = Unscaled(a), other = Unscaled(b);
            const float across = std::min(one.Right(), other.Right()) - std::max(one.x, other.x);
            const float down = std::min(one.Bottom(), other.Bottom()) - std::max(one.y, other.y);
            if (across > tolerance && down > tolerance) faults.push_back(PathOf(b) + ": over " + a.name);
        }
    }
    return faults;
}

}  // namespace sugarloop
