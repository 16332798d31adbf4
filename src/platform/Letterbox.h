#pragma once

#include "platform/Rect.h"
#include "platform/Vector3.h"

namespace sugarloop {

// Fits the reference canvas into a window of any shape: scaled uniformly as large as it fits and
// centred, with bars on the two sides that are left over.
class Letterbox {
public:
    Letterbox(int windowWidth, int windowHeight, float referenceWidth, float referenceHeight);

    float Scale() const { return scale; }
    // Where the canvas lands in the window, in window pixels.
    Rect Content() const { return content; }
    Vector3 WindowToReference(float x, float y) const;
    Vector3 ReferenceToWindow(Vector3 reference) const;
    Rect ReferenceToWindow(Rect reference) const;

private:
    float scale;
    Rect content;
};

}  // namespace sugarloop
