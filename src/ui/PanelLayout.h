#pragma once

#include <string>
#include <vector>

#include "platform/Rect.h"

namespace sugarloop {

class GameObject;

// The layout rule of every panel: a part stays inside the frame it sits on. A frame is an object
// that draws a card or a button picture; a part is any laid-out object below it, down to the next
// frame. Groups without a picture of their own pass their parts on to the frame above them.
class PanelLayout {
public:
    // Moves each part that crosses its frame's edge back inside, and shrinks one that is larger
    // than its frame, so that a panel built or changed carelessly still shows whole.
    static void KeepInside(GameObject& panel);
    // The parts of the panel (active or not) that stand outside their frame, as "path: why"
    // lines; empty when the panel obeys the rule.
    static std::vector<std::string> Overflows(const GameObject& panel);

    static bool IsFrame(const GameObject& object);
    // The nearest frame above the object, or null.
    static const GameObject* FrameOf(const GameObject& object);
    // The object's rectangle before any scale, in the coordinates its frame's rectangle uses.
    static Rect Unscaled(const GameObject& object);
};

}  // namespace sugarloop
