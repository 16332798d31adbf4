#pragma once

#include "platform/Component.h"
#include "ui/LevelSelectedEvent.h"

namespace sugarloop {

// Opens the start panel for the level the player chose on the map. Listens to the map's
// level-selected event while its object is active.
class MapLevelClick : public Component {
public:
    ~MapLevelClick() override;

    void OnEnable() override;
    void OnDisable() override;

    // Ignored while the pointer is on other UI or any global panel is open; otherwise the level
    // becomes "OpenLevel", is loaded, and "MenuPlay" opens with the map's scrolling off.
    void OnLevelClicked(int level);

private:
    void Unsubscribe();
    LevelSelectedEvent::Token token = 0;
};

}  // namespace sugarloop
