#include "ui/MapBuilder.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/World.h"
#include "platform/Text.h"
#include "ui/LevelsMap.h"
#include "ui/LoadingData.h"
#include "ui/LoadingProgress.h"
#include "ui/LoadingTask.h"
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

LoadingProgress& MapBuilder::BuildLoading(World& world, GameObject& canvas,
                                          std::function<std::unique_ptr<LoadingTask>(std::string_view scene)> loadScene) {
    GameObject& screen = world.CreateObject("Loading", &canvas);
    screen.AddComponent<RectTransform>().Stretch();
    // Takes the pointer so nothing under the loading screen can be pressed.
    screen.AddComponent<Image>("game_background").raycastTarget = true;

    GameObject& frame = world.CreateObject("Bar", &screen);
    frame.AddComponent<RectTransform>(Vector3{0.5f, 0.78f, 0}, 520, 56);
    frame.AddComponent<Image>("score_bar_frame");
    GameObject& fill = world.CreateObject("Mask", &frame);
    fill.AddComponent<RectTransform>().Stretch(6);
    auto& mask = fill.AddComponent<Image>("score_bar_fill");
    mask.fill = Image::Fill::Horizontal;

    GameObject& label = world.CreateObject("Status", &screen);
    label.AddComponent<RectTransform>(Vector3{0.5f, 0.85f, 0}, 600, 70);
    auto& status = label.AddComponent<Text>("", 44);
    status.outlineColor = {0.45f, 0.1f, 0.3f, 1};
    status.outlineWidth = 3;

    GameObject& title = world.CreateObject("Title", &screen);
    title.AddComponent<RectTransform>(Vector3{0.5f, 0.3f, 0}, 640, 160);
    auto& name = title.AddComponent<Text>("Sugarloop", 96);
    name.outlineColor = {0.45f, 0.1f, 0.3f, 1};
    name.outlineWidth = 5;
    GameObject& dummy = world.CreateObject("DummyLoad", &screen);
    dummy.AddComponent<RectTransform>(Vector3{0.5f, 0.92f, 0}, 600, 50);
    dummy.AddComponent<Text>("Getting the sweets ready...", 30);
    dummy.SetActive(false);

    auto& loading = screen.AddComponent<LoadingProgress>();
    loading.loadingStatus = &status;
    loading.loadingMask = &mask;
    loading.dummyLoad = &dummy;
    loading.loadScene = std::move(loadScene);
    world.CreateObject("loadingDataCS", &screen).AddComponent<LoadingData>();
    return loading;
}

}  // namespace sugarloop
