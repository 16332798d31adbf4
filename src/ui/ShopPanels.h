#pragma once

namespace sugarloop {

class World;

// The contents of the global panels around the economy and help: the life and gems shops, the
// reward panel, the booster info and the help pages. Their controllers are attached first.
class ShopPanels {
public:
    static void Build(World& world);
};

}  // namespace sugarloop
