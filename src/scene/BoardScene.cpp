/*
 * Assembles the objects a level is played with and wires them into the level controller. Build
 * works in dependency order: camera, canvases and panels come first, then the board field, then
 * the LevelManager that is pointed at them, and last the move search and the map's contents. One
 * flag, read from the world, leaves out sound, HUD and map contents, while the objects the
 * controller refers to are created either way. The returned scene holds plain pointers and frees
 * nothing, so it must not be used after its world is gone.
 */
#include "scene/BoardScene.h"

#include "board/AI.h"
#include "level/BoardEntryMask.h"
#include "level/BoardPrefabs.h"
#include "level/EventsListener.h"
#include "level/GameFieldAnim.h"
#include "level/LevelManager.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "ui/CanvasGlobalUI.h"
#include "ui/BoardSounds.h"
#include "ui/HudBuilder.h"
#include "ui/MapBuilder.h"
#include "ui/MusicBase.h"
#include "ui/ScorePopup.h"
#include "ui/SoundBase.h"

namespace sugarloop {

namespace {
// Board units per world unit: centres boards of every size on the camera.
constexpr float boardScale = 0.68f;
// Colour of score numbers and fireworks per piece colour.
constexpr std::array<Color, 6> pieceColors{{
    {0.93f, 0.22f, 0.27f, 1},
    {1.00f, 0.65f, 0.10f, 1},
    {0.30f, 0.78f, 0.29f, 1},
    {0.20f, 0.55f, 0.95f, 1},
    {0.62f, 0.35f, 0.90f, 1},
    {0.98f, 0.45f, 0.75f, 1},
}};
}  // namespace

BoardScene BoardScene::Build(World& world) {
    BoardPrefabs::Register(world);
    ScorePopup::Register(world);
    BoardScene scene;

    GameObject& eye = world.CreateObject("Main Camera");
    eye.SetLocalPosition({0, 0, -10});
    eye.tag = "MainCamera";
    scene.camera = &eye.AddComponent<Camera>();
    scene.camera->orthographicSize = 6.02f;

    const bool shown = world.ShowsCosmetics();
    if (shown) {
        world.CreateObject("SoundBase").AddComponent<SoundBase>();
        world.CreateObject("MusicBase").AddComponent<MusicBase>();
    }
    scene.canvasGlobal = &world.CreateObject("CanvasGlobal");
    scene.canvas = &world.CreateObject("Canvas");
    world.CreateObject("CanvasScore");
    // The panels the level opens by name; the menus dress them.
    for (const char* name : {"MainMenu", "MenuPlay", "MenuComplete", "MenuPause", "MenuFailed", "PreFailed", "BoostShop",
                             "LiveShop", "GemsShop", "BoostInfo", "Settings", "Tutorial", "TutorialGame", "Reward",
                             "RateUs", "NetworFailed", "Message", "Quit", "BlankLoading"}) {
        // Panels start inactive: they exist under their exact names, odd spellings included, but
        // stay hidden until something activates them.
        world.CreateObject(name, scene.canvasGlobal).SetActive(false);
    }
    // Added after the loop, so the panels are already children of this canvas when the component
    // is attached.
    scene.canvasGlobal->AddComponent<CanvasGlobalUI>();
    for (const char* name : {"PrePlay", "CompleteLabel", "PreCompleteBanner"}) world.CreateObject(name, scene.canvas).SetActive(false);

    GameObject& map = world.CreateObject("Map");
    map.SetActive(false);
    GameObject& board = world.CreateObject("Level");
    GameObject& field = world.CreateObject("GameField", &board);
    // The scale also applies to whatever sits under the field, so HeadlessBoard multiplies the
    // cell pitch by it when it turns a cell into a screen point.
    field.SetLocalScale({boardScale, boardScale, 1});
    // HeadlessBoard::IsSettled looks for this component and reports the board as moving while it
    // plays.
    field.AddComponent<Animation>();
    field.AddComponent<GameFieldAnim>();
    scene.gameField = &field;

    GameObject& controller = world.CreateObject("LevelManager");
    // The fields below are filled only after the component is attached, so code that runs during
    // AddComponent cannot rely on them yet.
    scene.level = &controller.AddComponent<LevelManager>();
    if (shown) controller.AddComponent<BoardEntryMask>();
    LevelManager& level = *scene.level;
    if (shown) controller.AddComponent<BoardSounds>(level);
    level.GameField = &field;
    level.scoresColors = pieceColors;
    level.scoresColorsOutline.fill({0.15f, 0.1f, 0.2f, 1});
    level.mapObject = &map;
    level.levelObject = &board;
    // Depends on the panel loop above having created this child.
    level.blankLoading = scene.canvasGlobal->Find("BlankLoading");
    // The points still count; only the numbers floating over the board are left out.
    level.showPopupScores = shown;
    if (shown) HudBuilder::Build(world, level);

    GameObject& gratz = world.CreateObject("Gratz", scene.canvas);
    for (const char* word : {"Nice", "Cool", "Fantastic", "Marvellous", "Incredible", "Excellent"}) {
        GameObject& compliment = world.CreateObject(word, &gratz);
        compliment.SetActive(false);
        scene.level->gratzWords.emplace_back(&compliment);
    }
    GameObject& noMatches = world.CreateObject("NoMoreMatches", scene.canvas);
    noMatches.SetActive(false);
    // Called with or without cosmetics, unlike the HUD build above.
    HudBuilder::BuildMoments(world, *scene.canvas);

    scene.ai = &world.CreateObject("AI").AddComponent<AI>();
    world.CreateObject("EventsListener").AddComponent<EventsListener>();
    // Only the contents are optional; the empty map object always exists because level.mapObject
    // points to it.
    if (shown) MapBuilder::Build(world, map, *scene.canvas);
    return scene;
}

}  // namespace sugarloop
