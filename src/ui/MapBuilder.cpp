#include "ui/MapBuilder.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/World.h"
#include "ui/LevelsMap.h"
#include "ui/MapLevelClick.h"

namespace sugarloop {

LevelsMap& MapBuilder::Build(World& world, GameObject& map, GameObject& canvas) {
    // Drawn after the in-level HUD of the same canvas, so the map covers it; the global panels
    // stay on top. Hidden until the map object is shown.
    GameObject& view = world.CreateObject("MapView", &canvas);
    view.AddComponent<RectTransform>().Stretch();
    view.AddComponent<Image>().color = {0.5f, 0.84f, 0.56f, 1};
    view.SetActive(false);

    auto& levels = map.AddComponent<LevelsMap>();
    levels.view = &view;
    map.AddComponent<MapLevelClick>();
    return levels;
}

}  // namespace sugarloop
