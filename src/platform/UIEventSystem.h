#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Selectable.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

class GameObject;

// Gives the pointer to the UI: a press goes to the topmost active object under it that takes the
// pointer (an interactable Selectable, or an Image marked as raycast target); the release clicks
// that Selectable if the pointer is still over it. One per scene.
class UIEventSystem : public Component {
public:
    static WorldLocal<UIEventSystem*> Current;

    // The world may go away without destroying its objects one by one, so the destructor lets go.
    ~UIEventSystem() override;
    void Awake() override;
    void Update() override;

    // Whether the last press landed on UI, so that the board can leave it alone.
    bool PressTakenByUI() const { return pressTaken; }
    // The topmost object under a canvas point that takes the pointer, or null.
    GameObject* Raycast(Vector3 canvasPoint) const;
    // The press under way clicks nothing when it ends (a list dragged under the finger took it).
    void CancelPress();

private:
    Handle<Selectable> pressedTarget;
    bool pressTaken = false;
};

}  // namespace sugarloop
