#pragma once

#include "platform/Component.h"

namespace sugarloop {

// The handler of buttons on the map and the HUD that open panels. A button named "FaceBook" or
// "Share" also hides itself while the social buttons are disabled.
class GUIEvents : public Component {
public:
    // The main menu's settings button: closing the settings reopens the main menu.
    void Settings();
    // The map's settings button.
    void Settings1();
    void Pause();
    void MainMenu();
    // Shows this button's own "Loading" child.
    void Play();
    void GetFreeGems();
    void CrossPromotion();
    void MapLevelLocation();

    void Update() override;

private:
    void OpenSettings();
};

}  // namespace sugarloop
