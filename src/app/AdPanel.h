#pragma once

#include "platform/Component.h"

namespace sugarloop {

class GameObject;
class LocalAdvertising;
class Text;
class World;

// The advertisement of the local stand-in as the player sees it: a full-screen card marked as an
// advertisement, with its countdown, and a close button once the countdown allows.
class AdPanel : public Component {
public:
    explicit AdPanel(LocalAdvertising& sdk) : sdk(sdk) {}

    // Builds the card under `canvas` (drawn over everything) and returns its controller.
    static AdPanel& Build(World& world, GameObject& canvas, LocalAdvertising& sdk);

    void Update() override;

private:
    LocalAdvertising& sdk;
    GameObject* card = nullptr;
    GameObject* closeButton = nullptr;
    Text* title = nullptr;
    Text* countdown = nullptr;
};

}  // namespace sugarloop
