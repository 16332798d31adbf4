#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class Item;

// Relays the end of an explosion effect's animation to the piece it was shown for.
class ItemAnimEvents : public Component {
public:
    ItemAnimEvents() : Component(DataOnly{}) {}
    Handle<Item> item;
    bool HandleMessage(std::string_view message) override;
};

}  // namespace sugarloop
