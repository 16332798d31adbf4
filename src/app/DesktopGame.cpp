#include "app/DesktopGame.h"

#include <cstdio>
#include <functional>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/GameServices.h"
#include "app/LevelLauncher.h"
#include "board/AI.h"
#include "board/Item.h"
#include "board/Square.h"
#include "level/BoardScene.h"
#include "level/LevelManager.h"
#include "platform/Camera.h"
#include "platform/DataDirectory.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextFile.h"
#include "platform/UIEventSystem.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "ui/LoadingScene.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioPlayer.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlNativeDialogs.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/XdgWebOpener.h"
#include "platform/sqlite/SqlitePlayerPrefs.h"

namespace sugarloop {

namespace {
constexpr double framesPerSecond = 60;
// While minimised the game still keeps time, a few frames a second, drawing nothing.
constexpr double hiddenFramesPerSecond = 10;
// A menu or the map left alone for a while has nothing moving: a slower pace there saves power.
constexpr double restingFramesPerSecond = 20;
constexpr double restAfterSeconds = 2;
}  // namespace

DesktopGame::WindowSize DesktopGame::ReadWindowSize() const {
    WindowSize size;
    const std::filesystem::path file = Settings::Resolve(options.config);
    if (const auto text = TextFile::Read(file)) {
        const auto settings = nlohmann::json::parse(*text, nullptr, false);
        if (settings.is_discarded() || !settings.is_object()) {
            spdlog::error("{} is not a JSON object; using the default settings", file.string());
        } else {
            size.width = std::max(100, settings.value("window_width", size.width));
            size.height = std::max(100, settings.value("window_height", size.height));
        }
    } else if (options.config) {
        spdlog::error("could not read the settings file {}; using the default settings", file.string());
    }
    if (options.width) size.width = *options.width;
    if (options.height) size.height = *options.height;
    return size;
}

void DesktopGame::FitCamera(const BoardScene& scene) {
    // The widest board and its frame across the portrait canvas, with a margin at the sides,
    // whichever level is played.
    constexpr float margin = 0.6f;
    constexpr int widestBoard = 9;
    scene.camera->minimumWidth = static_cast<float>(widestBoard) * scene.level->squareWidth * scene.gameField->localScale.x + margin;
}

void DesktopGame::AddBackground(World& world) {
    // Behind the board, covering what the camera sees.
    const Camera* camera = world.MainCamera();
    GameObject& background = world.CreateObject("GameBackground");
    auto& picture = background.AddComponent<SpriteRenderer>("game_background");
    picture.sortingLayer = -1;
    picture.height = 2 * camera->HalfHeight();
    picture.width = picture.height * static_cast<float>(world.screenWidth) / static_cast<float>(world.screenHeight);
    const Vector3 eye = camera->gameObject().Position();
    background.localPosition = {eye.x, eye.y, 0};
}

void DesktopGame::NotifyPause(World& world, bool paused) {
    // Minimising is the desktop's way of sending the game to the background.
    world.ApplicationPause(paused);
    if (paused) world.Prefs().Save();
}

int DesktopGame::Run() {
    if (options.script) {
        std::string problem;
        const auto text = TextFile::Read(*options.script, &problem);
        if (!text) {
            spdlog::error("could not read the input script {}: {}", options.script->string(), problem);
            return 2;
        }
        auto parsed = InputScript::Parse(*text);
        if (auto* fault = std::get_if<InputScript::Fault>(&parsed)) {
            spdlog::error("{}:{}: {}", options.script->string(), fault->line, fault->message);
            return 2;
        }
        script = std::get<InputScript>(std::move(parsed));
    }
    const std::filesystem::path dataDir = DataDirectory::Resolve(options.dataDir);
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    if (made) spdlog::error("could not create the data folder {}: {}", dataDir.string(), made.message());

    const WindowSize size = ReadWindowSize();
    SdlNativeDialogs dialogs;
    SdlWindow window("Sugarloop", size.width, size.height);
    dialogs.SetParent(window.Window());
    this->dialogs = &dialogs;
    // Opened while the loading screen shows; kept until the world is gone.
    std::optional<SqlitePlayerPrefs> prefs;

    // Screenshots are for checks: the same board every run unless a seed is given.
    const uint32_t seed = options.seed.value_or(!options.screenshots.empty() ? 1 : std::random_device{}());
    World world(seed);
    std::optional<SdlAudioPlayer> audio;
    XdgWebOpener browser;
    world.SetWeb(&browser);
    SceneRenderer renderer(window, world.resources.Root() / "sprites");
    world.render = [this, &renderer](World& w) {
        if (drawing) renderer.Draw(w);
    };

    // The loading screen is the first frame; what the game scene needs from the machine is
    // made behind it, a piece a frame, and the scene itself comes in once it has gone.
    std::optional<GameServices> services;
    BoardScene scene;
    std::vector<std::function<void()>> steps{
        [&] {
            prefs.emplace(dataDir, dialogs);
            world.SetPrefs(&*prefs);
        },
        [&] {
            audio.emplace(world.resources.Root() / "sounds");
            world.SetAudio(&*audio);
        },
        [&] { services.emplace(world, Settings::Load(Settings::Resolve(options.config)), dataDir); },
    };
    // The level states start the music that fits: the map's on the menus, the level's in play.
    auto openGame = [&] {
        scene = OpenGame(world, *services, dialogs);
        return scene.level != nullptr;
    };
    // Runs that open a level at once or play a script want the game without the second of grace.
    LoadingScene loading(world, std::move(steps), openGame, options.level || options.script);

    SdlEventPump events(window, world.input);
    FramePacer pacer;
    while (Frame(world, window, renderer, events, pacer)) {
        if (loading.AfterFrame() == LoadingScene::Stage::Failed) return 2;
    }
    if (prefs) prefs->Save();
    if (options.stats) {
        std::fputs(stats.Report().c_str(), stdout);
        if (const LevelManager* level = scene.level) {
            std::printf("stats: level %d state %d score %d lives %d\n", level->currentLevel, static_cast<int>(level->gameStatus()),
                        level->Score, InitScript::Lifes);
            std::string open;
            for (const GameObject* panel : scene.canvasGlobal->Children()) {
                if (panel->activeSelf()) open += " " + panel->name;
            }
            std::printf("stats: open panels:%s\n", open.c_str());
        }
    }
    return exitCode;
}

BoardScene DesktopGame::OpenGame(World& world, GameServices& services, NativeDialogs& dialogs) const {
    world.CreateObject("EventSystem").AddComponent<UIEventSystem>();
    BoardScene scene = BoardScene::Build(world);
    services.Attach(scene, dialogs);
    if (!options.level) {
        LevelLauncher::OpenMainMenu(world, scene);
    } else if (!LevelLauncher::Start(world, scene, *options.level)) {
        spdlog::error("level {} could not be opened", *options.level);
        return {};
    }
    FitCamera(scene);
    AddBackground(world);
    return scene;
}

bool DesktopGame::Frame(World& world, SdlWindow& window, SceneRenderer& renderer, SdlEventPump& events,
                        FramePacer& pacer) {
    const bool visible = !window.Hidden();
    if (visible != drawing) NotifyPause(world, !visible);
    drawing = visible;
    const float elapsed = pacer.Wait(!drawing ? hiddenFramesPerSecond : Resting(world) ? restingFramesPerSecond : framesPerSecond);
    if (!events.Pump()) return false;
    if (events.TakeExposed()) renderer.Invalidate();
    // A run with screenshots steps in even frames so that it shows the same moment every time.
    const float frame = options.screenshots.empty() ? elapsed : static_cast<float>(1 / framesPerSecond);
    if (script) {
        script->Feed(world.clock.unscaledTime + frame, world.input, [&](double at) { ScheduleHintedDrag(world, at); },
                     [this](bool yes) {
                         if (dialogs) dialogs->QueueAnswer(yes);
                     });
    }
    stats.BeginFrame();
    world.Step(frame);
    const double now = world.clock.unscaledTime;
    for (const auto& shot : options.screenshots) {
        if (shot.atSeconds > now || shot.atSeconds <= now - frame) continue;
        if (!drawing) renderer.Draw(world);
        if (!window.SavePng(shot.file)) exitCode = 1;
    }
    if (drawing) renderer.Present();
    stats.EndFrame();
    if (drawing) stats.FirstFramePresented();
    return now < QuitTime() && !world.QuitRequested();
}

bool DesktopGame::Resting(World& world) {
    const Input& input = world.input;
    const Vector3 pointer = input.mousePosition();
    const double now = world.clock.unscaledTime;
    if (input.GetMouseButton() || input.GetMouseButtonUp() || pointer.x != lastPointer.x || pointer.y != lastPointer.y) {
        lastActivity = now;
    }
    lastPointer = pointer;
    const LevelManager* level = LevelManager::THIS;
    const bool onMenus = level && (level->gameStatus() == GameState::Map || level->gameStatus() == GameState::MainMenu);
    return onMenus && now - lastActivity > restAfterSeconds;
}

void DesktopGame::ScheduleHintedDrag(World& world, double at) {
    AI* search = AI::THIS;
    const Camera* camera = world.MainCamera();
    if (!search || !camera || !search->FindMove() || search->nextMoveItems.empty()) {
        spdlog::warn("input script: no move to hint at {:.2f} s", at);
        return;
    }
    const Item* mover = search->nextMoveItems.front().Get();
    const Square* target = search->moveTarget.Get();
    if (!mover || !target) return;
    const Vector3 from = camera->WorldToScreenPoint(mover->gameObject().Position());
    const Vector3 to = camera->WorldToScreenPoint(target->gameObject().Position());
    using Action = InputScript::Action;
    const Vector3 halfway{(from.x + to.x) / 2, (from.y + to.y) / 2, 0};
    script->Schedule({{at, Action::Press, from.x, from.y},
                      {at + 0.05, Action::Move, halfway.x, halfway.y},
                      {at + 0.1, Action::Move, to.x, to.y},
                      {at + 0.2, Action::Release, to.x, to.y}});
}

double DesktopGame::QuitTime() const {
    if (options.quitAfter) return *options.quitAfter;
    double last = std::numeric_limits<double>::infinity();
    if (!options.screenshots.empty()) {
        last = 0;
        for (const auto& shot : options.screenshots) last = std::max(last, shot.atSeconds);
    }
    return last;
}

}  // namespace sugarloop
