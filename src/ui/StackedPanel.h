#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class GameObject;

// A panel another one has opened over (the help pages over the main menu, the life shop over a
// level's start panel): while it is covered, its close buttons step back so that only the top
// panel offers one, and its shade too, so the screen is dimmed once, the same as under any panel.
class StackedPanel : public Component {
public:
    std::vector<Handle<GameObject>> closeButtons;

    void Update() override;
    void OnDisable() override;

private:
    void Cover(bool covered);
    bool Covered() const;

    bool shownCovered = false;
};

}  // namespace sugarloop
