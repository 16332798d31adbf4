/*
 * Works out one scale and one offset when constructed, then converts points and rectangles between
 * window and canvas with them.
 */
#include "platform/Letterbox.h"

#include <algorithm>

namespace sugarloop {

Letterbox::Letterbox(int windowWidth, int windowHeight, float referenceWidth, float referenceHeight) {
    // At least one pixel, so that a window of size 0 never gives a scale of 0, by which
    // WindowToReference divides.
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    // The tighter side decides: a 500 x 800 canvas in a 1000 x 800 window gets min(2, 1) = 1,
    // leaving bars 250 wide at left and right.
    scale = std::min(w / referenceWidth, h / referenceHeight);
    content.width = referenceWidth * scale;
    content.height = referenceHeight * scale;
    content.x = (w - content.width) / 2;
    content.y = (h - content.height) / 2;
}

Vector3 Letterbox::WindowToReference(float x, float y) const {
    return {(x - content.x) / scale, (y - content.y) / scale, 0};
}

Vector3 Letterbox::ReferenceToWindow(Vector3 p) const {
    return {content.x + p.x * scale, content.y + p.y * scale, 0};
}

Rect Letterbox::ReferenceToWindow(Rect r) const {
    const Vector3 origin = ReferenceToWindow(Vector3{r.x, r.y, 0});
    return {origin.x, origin.y, r.width * scale, r.height * scale};
}

}  // namespace sugarloop
