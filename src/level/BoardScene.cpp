/*
 * Builds the object tree of the game scene and connects it. Templates are registered first, then
 * come the camera, sound, canvases and hidden panels, then the board and the LevelManager, whose
 * fields are filled with pointers to those objects. BuildHud adds the goal, star, score and
 * booster objects to the same LevelManager. The returned BoardScene holds plain pointers to the
 * main objects, which belong to the world. No frame is run here, so the caller gets a fully wired
 * scene before its first step.
 */
#include "level/BoardScene.h"

#include "board/AI.h"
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
#include "ui/BoostIcon.h"
#include "ui/MusicBase.h"
#include "ui/ProgressBarScript.h"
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

namespace {
// Goal panels, star effects, score bar and the in-level booster buttons.
void BuildHud(World& world, GameObject& canvas, LevelManager& level) {
    // The panels hang under the canvas, and the level receives pointers to them, so the canvas and
    // the LevelManager must both exist before this runs.
    GameObject& ingredients = world.CreateObject("Ingredients", &canvas);
    // Creates Ingr1 to Ingr4 with renderers that have no picture yet.
    for (int k = 1; k <= 4; ++k) world.CreateObject("Ingr" + std::to_string(k), &ingredients).AddComponent<SpriteRenderer>();
    level.ingrObject = &ingredients;
    level.blocksObject = &world.CreateObject("Blocks", &canvas);
    level.scoreTargetObject = &world.CreateObject("ScoreTarget", &canvas);
    for (int k = 0; k < 3; ++k) {
        // Names count from 1 and slots from 0: Star1 is starAnims[0]. The stars start hidden.
        GameObject& star = world.CreateObject("Star" + std::to_string(k + 1), &canvas);
        star.SetActive(false);
        level.starAnims[static_cast<size_t>(k)] = &star;
    }
    GameObject& bar = world.CreateObject("ScoreBar", &canvas);
    bar.AddComponent<Image>("score_bar_fill").fill = Image::Fill::Horizontal;
    level.progressBar = &bar.AddComponent<ProgressBarScript>();
    // Ingredients 1 and 2 sit at the index of their own number, and the loop below puts colour c
    // at 3 + c, so colour 4 is at index 7. Another ingredient added here would shift the colours.
    level.ingrediendSprites = {"", "ingredient_1", "ingredient_2"};
    for (int colour = 0; colour < 6; ++colour) level.ingrediendSprites.push_back("piece_" + std::to_string(colour));

    GameObject& boosts = world.CreateObject("InGameBoosts", &canvas);
    for (BoostType type : {BoostType::ExtraMoves, BoostType::ExtraTime, BoostType::Bomb, BoostType::Hand, BoostType::Random_color}) {
        // The name contains the numeric value of the BoostType, so renumbering the enum renames
        // the buttons. The order of the list above is the order in InGameBoosts.
        GameObject& button = world.CreateObject("Boost" + std::to_string(static_cast<int>(type)), &boosts);
        level.InGameBoosts.emplace_back(&button.AddComponent<BoostIcon>(type));
    }
}
}  // namespace

BoardScene BoardScene::Build(World& world) {
    // Comes first so that the templates are in place for whatever the scene creates afterwards.
    BoardPrefabs::Register(world);
    BoardScene scene;

    GameObject& eye = world.CreateObject("Main Camera");
    eye.localPosition = {0, 0, -10};
    eye.tag = "MainCamera";
    scene.camera = &eye.AddComponent<Camera>();
    scene.camera->orthographicSize = 6.02f;

    world.CreateObject("SoundBase").AddComponent<SoundBase>();
    world.CreateObject("MusicBase").AddComponent<MusicBase>();
    scene.canvasGlobal = &world.CreateObject("CanvasGlobal");
    scene.canvas = &world.CreateObject("Canvas");
    world.CreateObject("CanvasScore");
    // The panels the level opens by name; the menus dress them.
    for (const char* name : {"MainMenu", "MenuPlay", "MenuComplete", "MenuPause", "MenuFailed", "PreFailed", "BoostShop",
                             "LiveShop", "GemsShop", "BlankLoading"}) {
        // Hidden as soon as it is created, so no panel shows until something activates it.
        world.CreateObject(name, scene.canvasGlobal).SetActive(false);
    }
    for (const char* name : {"PrePlay", "CompleteLabel", "PreCompleteBanner"}) world.CreateObject(name, scene.canvas).SetActive(false);

    GameObject& map = world.CreateObject("Map");
    // The map starts hidden while the "Level" object next to it stays active.
    map.SetActive(false);
    GameObject& board = world.CreateObject("Level");
    GameObject& field = world.CreateObject("GameField", &board);
    // Positions inside the field are in board units and shrink by this factor in the world: a cell
    // 2 units high covers 1.36. BoardEntryMask reads the same scale back when it works out the
    // board's top edge.
    field.localScale = {boardScale, boardScale, 1};
    field.AddComponent<Animation>();
    field.AddComponent<GameFieldAnim>();
    scene.gameField = &field;

    GameObject& controller = world.CreateObject("LevelManager");
    scene.level = &controller.AddComponent<LevelManager>();
    // The component is added with its scene fields unset; the assignments from here on must be
    // finished before the world takes its first step.
    LevelManager& level = *scene.level;
    level.GameField = &field;
    level.scoresColors = pieceColors;
    level.scoresColorsOutline.fill({0.15f, 0.1f, 0.2f, 1});
    level.mapObject = &map;
    level.levelObject = &board;
    // Looked up by name, so this depends on the panel loop above having created "BlankLoading"
    // already.
    level.blankLoading = scene.canvasGlobal->Find("BlankLoading");
    BuildHud(world, *scene.canvas, level);
    GameObject& empty = world.CreateObject("emptyBoostIcon", &controller);
    empty.SetActive(false);
    // An inactive icon of type None gives the level a real object to point to when no boost is
    // meant, instead of a null pointer.
    scene.level->emptyBoostIcon = &empty.AddComponent<BoostIcon>(BoostType::None);

    GameObject& gratz = world.CreateObject("Gratz", scene.canvas);
    for (const char* word : {"Nice", "Cool", "Fantastic", "Marvellous", "Incredible", "Excellent"}) {
        GameObject& compliment = world.CreateObject(word, &gratz);
        compliment.SetActive(false);
        // The words are stored in the order of the list and start hidden, so a position in
        // gratzWords always refers to the same word.
        scene.level->gratzWords.emplace_back(&compliment);
    }
    GameObject& noMatches = world.CreateObject("NoMoreMatches", scene.canvas);
    noMatches.SetActive(false);

    scene.ai = &world.CreateObject("AI").AddComponent<AI>();
    world.CreateObject("EventsListener").AddComponent<EventsListener>();
    return scene;
}

}  // namespace sugarloop
