#pragma once

#include <string>
#include <vector>

#include "platform/Rect.h"

namespace sugarloop {

class GameObject;

// The layout rule of every panel: a part stays inside the frame it sits on, and what shows writing
// (a label, a button with one) also keeps clear of the frame's border (its padding), so no text
// touches the frame's edge; pictures, such as the round close button, may sit on it. A frame is an
// object that draws a card or a button picture; a part is any laid-out object below it, down to
// the next frame. Groups without a picture of their own pass their parts on to the frame above them.
class PanelLayout {
public:
    // Moves each part that crosses its frame's edge back inside, and shrinks one that is larger
    // than its frame, so that a panel built or changed carelessly still shows whole.
    // A label too wide or too high is made narrower or lower only, so it wraps or shrinks its type.
    static void KeepInside(GameObject& panel);
    // The parts of the panel (active or not) that stand outside their frame, and the labels and
    // labelled buttons shown over a labelled button, as "path: why" lines; empty when the panel
    // obeys the rule.
    static std::vector<std::string> Overflows(const GameObject& panel);

    static bool IsFrame(const GameObject& object);
    // How far inside the frame's edge a label must stand: the width of its picture's border.
    static float Padding(const GameObject& frame);
    // The nearest frame above the object, or null.
    static const GameObject* FrameOf(const GameObject& object);
    // The object's rectangle before any scale, in the coordinates its frame's rectangle uses.
    static Rect Unscaled(const GameObject& object);
    // A label, or a button or row that holds one.
    static bool Writes(const GameObject& part);
    // Where the part may stand: its frame's rectangle, less the padding where it writes.
    static Rect Room(const GameObject& part, const GameObject& frame);
};

}  // namespace sugarloop
