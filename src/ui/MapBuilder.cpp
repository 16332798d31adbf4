/*
 * Builds two pieces of screen furniture: the level map's view with its top bar, and the full-size
 * loading screen. For the map, a hidden view goes under the canvas and is filled with the bar,
 * then the map object gets the components that drive it, so the logic sits on one object and the
 * pictures on another. The loading screen is assembled child by child and then handed to a single
 * LoadingProgress. No state is kept here; button handlers and components hold pointers or
 * references to the objects made, which therefore have to live as long as their users.
 */
#include "ui/MapBuilder.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/World.h"
#include "platform/Text.h"
#include "player/LIFESAddCounter.h"
#include "ui/CanvasGlobalUI.h"
#include "ui/Counter_.h"
#include "ui/GUIEvents.h"
#include "ui/LevelsMap.h"
#include "ui/LoadingData.h"
#include "ui/LoadingProgress.h"
#include "ui/LoadingTask.h"
#include "ui/MapLevelClick.h"
#include "ui/UiNode.h"

namespace sugarloop {

// The returned LevelsMap sits on `map`, while what it shows sits under `canvas`; its `view`
// pointer is the only link made here between the two.
LevelsMap& MapBuilder::Build(World& world, GameObject& map, GameObject& canvas) {
    // Drawn after the in-level HUD of the same canvas, so the map covers it; the global panels
    // stay on top. Hidden until the map object is shown.
    GameObject& view = world.CreateObject("MapView", &canvas);
    view.AddComponent<RectTransform>().Stretch();
    view.AddComponent<Image>().color = {0.5f, 0.84f, 0.56f, 1};
    view.SetActive(false);

    BuildBar(world, view);

    auto& levels = map.AddComponent<LevelsMap>();
    levels.view = &view;
    map.AddComponent<MapLevelClick>();
    return levels;
}

void MapBuilder::BuildBar(World& world, GameObject& view) {
    constexpr Vector3 topLeft{0, 0};
    constexpr Vector3 topRight{1, 0};
    // As wide as the canvas: its buttons stand at the window's edges.
    GameObject& bar = UiNode::Make(world, "MapBar", view, {0.5f, 0}, 720, 120, {0, 60, 0});
    // With the anchors at 0 and 1 the width follows the parent, and sizeDelta.x is then only the
    // excess over it. It has to be zeroed, or the 720 passed to Make would be added to the full
    // width.
    auto& across = *bar.GetComponent<RectTransform>();
    across.anchorMin.x = 0;
    across.anchorMax.x = 1;
    across.sizeDelta.x = 0;
    // Turns a CanvasGlobalUI method into a click handler. Only the method pointer is captured and
    // Instance is looked up at each press, so the bar can be built before the global UI exists,
    // and a press without one does nothing.
    const auto shop = [](void (CanvasGlobalUI::*open)()) {
        return [open] {
            if (CanvasGlobalUI::Instance) (CanvasGlobalUI::Instance->*open)();
        };
    };
    // Lives with the time to the next one; gems; each with a plus that opens its shop.
    GameObject& lives = UiNode::Make(world, "LivesBox", bar, topLeft, 230, 86, {130, 60, 0});
    UiNode::Picture(lives, "panel");
    UiNode::Picture(UiNode::Make(world, "Icon", lives, {0, 0.5f}, 70, 70, {30, 0, 0}), "icon_life");
    UiNode::Label(UiNode::Make(world, "Lifes", lives, {0, 0.5f}, 50, 60, {32, 2, 0}), "", 34).gameObject().AddComponent<Counter_>();
    GameObject& timer = UiNode::Make(world, "Timer", lives, {0.5f, 0.5f}, 120, 50, {12, 0, 0});
    UiNode::Label(timer, "", 30);
    timer.AddComponent<LIFESAddCounter>();
    // The x offset 115 is half the box's width of 230, as 95 is half of 190 for the gems below, so
    // resizing a box means moving its plus as well.
    UiNode::IconButton(world, "AddLife", lives, {115, 0, 0}, 56, "icon_plus", shop(&CanvasGlobalUI::BuyLifeShop));
    GameObject& gems = UiNode::Make(world, "GemsBox", bar, topLeft, 190, 86, {400, 60, 0});
    UiNode::Picture(gems, "panel");
    UiNode::Picture(UiNode::Make(world, "Icon", gems, {0, 0.5f}, 64, 64, {30, 0, 0}), "icon_gem");
    UiNode::Label(UiNode::Make(world, "Gems", gems, {0.5f, 0.5f}, 90, 60, {5, 0, 0}), "", 36).gameObject().AddComponent<Counter_>();
    UiNode::IconButton(world, "AddGems", gems, {95, 0, 0}, 56, "icon_plus", shop(&CanvasGlobalUI::BuyGems));
    // The settings opened from here do not bring the main menu back when they close.
    GameObject& settings = UiNode::Make(world, "SettingsButton", bar, topRight, 88, 88, {-150, 60, 0});
    UiNode::Picture(settings, "icon_settings");
    // The click handler keeps a reference to this component. Both sit on the same object, so the
    // GUIEvents must not be removed while the button can still be pressed.
    auto& settingsEvents = settings.AddComponent<GUIEvents>();
    settings.AddComponent<Button>([&settingsEvents] { settingsEvents.Settings1(); });
    GameObject& menu = UiNode::Make(world, "MenuButton", bar, topRight, 88, 88, {-55, 60, 0});
    UiNode::Picture(menu, "icon_menu");
    auto& menuEvents = menu.AddComponent<GUIEvents>();
    menu.AddComponent<Button>([&menuEvents] { menuEvents.MainMenu(); });
}

LoadingProgress& MapBuilder::BuildLoading(World& world, GameObject& canvas,
                                          std::function<std::unique_ptr<LoadingTask>(std::string_view scene)> loadScene,
                                          bool loadNextFrame) {
    GameObject& screen = world.CreateObject("Loading", &canvas);
    screen.AddComponent<RectTransform>().Stretch();
    // Takes the pointer so nothing under the loading screen can be pressed.
    screen.AddComponent<Image>("game_background").raycastTarget = true;

    // Shown when loading starts.
    GameObject& picture = world.CreateObject("LoadingImage", &screen);
    picture.AddComponent<RectTransform>(Vector3{0.5f, 0.55f, 0}, 440, 440);
    picture.AddComponent<Image>("loading_candy");
    picture.SetActive(false);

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

    // What it drives is passed as plain pointers to descendants of this same screen, so they go
    // away together with it. The picture and the extra line are handed over inactive, so it is up
    // to the component to show them.
    auto& loading = screen.AddComponent<LoadingProgress>();
    loading.loadingStatus = &status;
    loading.loadingMask = &mask;
    loading.dummyLoad = &dummy;
    loading.loadingImage = &picture;
    loading.doLoadNextFrame = loadNextFrame;
    loading.loadScene = std::move(loadScene);
    world.CreateObject("loadingDataCS", &screen).AddComponent<LoadingData>();
    return loading;
}

}  // namespace sugarloop
