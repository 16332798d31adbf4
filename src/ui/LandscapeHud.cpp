#include "ui/LandscapeHud.h"

#include <algorithm>
#include <array>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UICanvas.h"
#include "platform/World.h"

namespace sugarloop {

namespace {
// The gap between the two bars of the column.
constexpr float columnGap = 40;
// Of the canvas's height, what the widest board may fill at most.
constexpr float boardShare = 0.8f;
constexpr std::array<const char*, 2> bars{"TopBar", "InGameBoosts"};
}  // namespace

float LandscapeHud::BoardCentreX(float canvasWidth) {
    if (canvasWidth < landscapeWidth) return canvasWidth / 2;
    return (canvasWidth - columnWidth - 2 * columnMargin) / 2;
}

void LandscapeHud::LateUpdate() {
    World& w = world();
    const float width = UICanvas::Width(w);
    const bool landscape = width >= landscapeWidth;
    if (width != placedFor) Place(landscape, width);
    if (Camera* camera = w.MainCamera()) Frame(*camera, landscape, width);
}

void LandscapeHud::Frame(Camera& camera, bool landscape, float canvasWidth) {
    if (landscape && camera.minimumWidth > 0) {
        if (!framed) portraitSize = camera.orthographicSize;
        framed = true;
        // The widest board as large as the room left of the column and a share of the height allow.
        const float room = 2 * BoardCentreX(canvasWidth);
        camera.orthographicSize = std::max(camera.minimumWidth * RectTransform::ReferenceHeight / (2 * room),
                                           camera.minimumWidth / (2 * boardShare));
    } else if (framed) {
        camera.orthographicSize = portraitSize;
        framed = false;
    }
    // The board stays at the world's middle: the camera looks beside it, so that the board lands
    // in the room left of the column.
    const World& w = world();
    const float canvasPerUnit = camera.PixelsPerUnit() * RectTransform::ReferenceHeight / static_cast<float>(w.screenHeight);
    GameObject& eye = camera.gameObject();
    eye.SetLocalPosition({(canvasWidth / 2 - BoardCentreX(canvasWidth)) / canvasPerUnit, eye.localPosition().y, eye.localPosition().z});
}

void LandscapeHud::Place(bool landscape, float canvasWidth) {
    placedFor = canvasWidth;
    GameObject& canvas = gameObject();
    std::array<RectTransform*, 2> rects{};
    for (size_t k = 0; k < bars.size(); ++k) {
        GameObject* bar = canvas.Find(bars[k]);
        rects[k] = bar ? bar->GetComponent<RectTransform>() : nullptr;
        if (!rects[k]) return;
        if (!recorded) portrait[k] = {rects[k]->anchorMin, bar->localPosition()};
    }
    recorded = true;
    // The column: both bars one above the other, the pair centred on the canvas's height.
    const float top = rects[0]->sizeDelta.y, bottom = rects[1]->sizeDelta.y;
    const float stackTop = (RectTransform::ReferenceHeight - top - columnGap - bottom) / 2;
    const std::array<Placement, 2> column{{{{1, 0}, {-(columnMargin + columnWidth / 2), stackTop + top / 2}},
                                           {{1, 0}, {-(columnMargin + columnWidth / 2), stackTop + top + columnGap + bottom / 2}}}};
    for (size_t k = 0; k < bars.size(); ++k) {
        const Placement& place = landscape ? column[k] : portrait[k];
        rects[k]->anchorMin = rects[k]->anchorMax = place.anchor;
        rects[k]->gameObject().SetLocalPosition(place.centre);
    }
    // What is shown over the board stands over the board's middle.
    const float boardX = BoardCentreX(canvasWidth) / canvasWidth;
    for (const char* name : {"PrePlay", "CompleteLabel", "PreCompleteBanner", "NoMoreMatches"}) {
        GameObject* shown = canvas.Find(name);
        if (auto* rect = shown ? shown->GetComponent<RectTransform>() : nullptr) rect->anchorMin.x = rect->anchorMax.x = boardX;
    }
    GameObject* words = canvas.Find("Gratz");
    if (auto* rect = words ? words->GetComponent<RectTransform>() : nullptr) rect->anchorMax.x = 2 * boardX;
}

}  // namespace sugarloop
