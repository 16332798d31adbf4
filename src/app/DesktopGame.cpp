#include "app/DesktopGame.h"

#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <utility>

#include <spdlog/spdlog.h>

#include "app/GameServices.h"
#include "app/LevelLauncher.h"
#include "app/QuitSignals.h"
#include "app/ScreenNotes.h"
#include "board/AI.h"
#include "board/Item.h"
#include "board/Square.h"
#include "level/BoardNotation.h"
#include "level/LevelManager.h"
#include "platform/Camera.h"
#include "platform/DataDirectory.h"
#include "platform/GameObject.h"
#include "platform/ResourceFolder.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextFile.h"
#include "platform/UIEventSystem.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "scene/BoardScene.h"
#include "ui/LoadingScene.h"
#include "ui/MessageFallbackDialogs.h"
#include "platform/sdl/FramePace.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioPlayer.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlNativeDialogs.h"
#include "platform/sdl/SdlProgramFolder.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/XdgWebOpener.h"
#include "platform/local/DataDirectoryLock.h"
#include "platform/sqlite/SqlitePlayerPrefs.h"

namespace sugarloop {

std::optional<std::filesystem::path> DesktopGame::FindResources() {
    const std::optional<std::filesystem::path> programs = SdlProgramFolder::Find();
    if (!programs) {
        SdlNativeDialogs::ShowFatal("Sugarloop cannot start",
                                    "cannot tell which folder the game was started from, so its resources cannot be found");
        return std::nullopt;
    }
    const std::filesystem::path root = ResourceFolder::Beside(*programs);
    if (const std::optional<std::string> problem = ResourceFolder::Problem(root)) {
        SdlNativeDialogs::ShowFatal("Sugarloop cannot start", *problem);
        return std::nullopt;
    }
    return root;
}

void DesktopGame::FitCamera(const BoardScene& scene) {
    // The widest board and its frame across the portrait canvas, with a margin at the sides,
    // whichever level is played.
    constexpr float margin = 0.6f;
    constexpr int widestBoard = 9;
    scene.camera->minimumWidth = static_cast<float>(widestBoard) * scene.level->squareWidth * scene.gameField->localScale().x + margin;
}

void DesktopGame::AddBackground(World& world) {
    // Behind the board, covering what the camera sees, wherever the camera looks.
    Camera* camera = world.MainCamera();
    GameObject& background = world.CreateObject("GameBackground", &camera->gameObject());
    auto& picture = background.AddComponent<SpriteRenderer>("game_background");
    picture.sortingLayer = -1;
    picture.height = 2 * camera->HalfHeight();
    picture.width = picture.height * static_cast<float>(world.screenWidth) / static_cast<float>(world.screenHeight);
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
    if (options.pieces) {
        std::string problem;
        pieces = TextFile::Read(*options.pieces, &problem);
        if (!pieces) {
            spdlog::error("could not read the pieces file {}: {}", options.pieces->string(), problem);
            return 2;
        }
    }
    const std::filesystem::path dataDir = DataDirectory::Resolve(options.dataDir);
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    if (made) spdlog::error("could not create the data folder {}: {}", dataDir.string(), made.message());
    const DataDirectoryLock lock(dataDir);
    if (lock.state() == DataDirectoryLock::State::HeldElsewhere) {
        std::fprintf(stderr, "sugarloop: the game is already running with the data folder %s\n", dataDir.c_str());
        return 1;
    }
    if (lock.state() == DataDirectoryLock::State::Unavailable) {
        spdlog::warn("{}; a second game on this data folder would go unnoticed", lock.fault());
    }

    const std::filesystem::path settingsFile = Settings::Resolve(options.config);
    if (std::error_code absent; options.config && !std::filesystem::exists(settingsFile, absent)) {
        spdlog::error("could not read the settings file {}; using the default settings", settingsFile.string());
    }
    const Settings settings = Settings::Load(settingsFile);
    const QuitSignals quitSignals;
    SdlNativeDialogs systemDialogs;
    MessageFallbackDialogs dialogs(systemDialogs);
    SdlWindow window("Sugarloop", options.width.value_or(settings.windowWidth), options.height.value_or(settings.windowHeight),
                     dataDir / "renderer-verdict.txt");
    systemDialogs.SetParent(window.Window());
    this->dialogs = &systemDialogs;
    // Opened while the loading screen shows; kept until the world is gone.
    std::optional<SqlitePlayerPrefs> prefs;

    // Screenshots are for checks: the same board every run unless a seed is given.
    const uint32_t seed = options.seed.value_or(!options.screenshots.empty() ? 1 : std::random_device{}());
    World world(seed);
    world.screenWidth = window.CanvasWidth();
    world.resources.SetRoot(resources);
    std::optional<SdlAudioPlayer> audio;
    std::optional<ScreenNotes> notes;
    if (options.notes) {
        notes.emplace(world);
        world.SetAudio(&*notes);
        screenNotes = &*notes;
    }
    XdgWebOpener browser;
    world.SetWeb(&browser);
    SceneRenderer renderer(window, world.resources.Root() / "sprites");
    renderer.KeepRastersIn(DataDirectory::Cache() / "rasters");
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
            if (notes) {
                notes->PassOnTo(&*audio);
            } else {
                world.SetAudio(&*audio);
            }
        },
        [&] { services.emplace(world, settings, dataDir); },
    };
    // The level states start the music that fits: the map's on the menus, the level's in play.
    auto openGame = [&] {
        // The frames the scene runs while it opens are never shown: the next one is its first.
        const bool shown = std::exchange(drawing, false);
        renderer.ForgetPictures();
        scene = OpenGame(world, *services, dialogs);
        drawing = shown;
        dialogs.ShowPanelsIn(&world);
        return scene.level != nullptr;
    };
    // Runs that open a level at once or play a script want the game without the second of grace.
    LoadingScene loading(world, std::move(steps), openGame, options.level || options.script);
    loadingScene = &loading;

    SdlEventPump events(window, world.input);
    FramePacer pacer;
    bool failed = false;
    while (!failed && Frame(world, window, renderer, events, pacer)) {
        const bool wasLoading = loading.stage() == LoadingScene::Stage::Loading;
        const LoadingScene::Stage stage = loading.AfterFrame();
        failed = stage == LoadingScene::Stage::Failed;
        // The game scene's first frame is due as soon as the scene is built, and so is each frame
        // that only shows the load's progress.
        if ((wasLoading && stage == LoadingScene::Stage::Open) || loading.Hurrying()) pacer.Restart();
    }
    screenNotes = nullptr;
    if (options.stats && !failed) PrintStats(scene);
    // Quitting is a scene change to nothing: the profile saves the lives countdown as it goes.
    dialogs.ShowPanelsIn(nullptr);
    world.Shutdown();
    if (prefs) prefs->Save();
    if (failed) return 2;
    return exitCode;
}

void DesktopGame::PrintStats(const BoardScene& scene) const {
    std::fputs(stats.Report().c_str(), stdout);
    const LevelManager* level = scene.level;
    if (!level) return;
    std::printf("stats: level %d state %d score %d lives %d\n", level->currentLevel, static_cast<int>(level->gameStatus()),
                level->Score, InitScript::Lifes.Here());
    std::string open;
    for (const GameObject* panel : scene.canvasGlobal->Children()) {
        if (panel->activeSelf()) open += " " + panel->name;
    }
    std::printf("stats: open panels:%s\n", open.c_str());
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
    const double rate = pace.Rate(!drawing, PacedScreen());
    // Between slower frames the game waits for the player: what comes is answered at once. (A
    // hidden window has nothing to wake it that way; SDL would poll for it.)
    const bool woke = drawing && rate < FramePace::fullRate && events.Await(pacer.Left(rate));
    const float elapsed = pacer.Wait(woke ? FramePace::fullRate : rate);
    if (!events.Pump()) return false;
    if (events.TakeExposed()) renderer.Invalidate();
    // The screen is the canvas: a window made wider or narrower lays the UI out anew.
    world.screenWidth = window.CanvasWidth();
    // A run with screenshots steps in even frames so that it shows the same moment every time.
    const float frame = options.screenshots.empty() ? elapsed : static_cast<float>(1 / FramePace::fullRate);
    if (script) {
        script->Feed(world.clock.unscaledTime + frame, world.input, [&](double at) { ScheduleHintedDrag(world, at); },
                     [this](bool yes) {
                         if (dialogs) dialogs->QueueAnswer(yes);
                     });
    }
    if (pieces) PlacePieces(world);
    stats.BeginFrame();
    world.Step(frame);
    const double now = world.clock.unscaledTime;
    for (const auto& shot : options.screenshots) {
        if (shot.atSeconds > now || shot.atSeconds <= now - frame) continue;
        if (!drawing) renderer.Draw(world);
        if (!window.SavePng(shot.file)) exitCode = 1;
        if (screenNotes && !screenNotes->Write(std::filesystem::path(shot.file).replace_extension(".txt"))) {
            spdlog::error("could not write the notes of {}", shot.file.string());
            exitCode = 1;
        }
    }
    // The loading screen stays on screen until the game scene's first frame replaces it.
    const bool presented = drawing && !loadingScene->Between() && renderer.Present();
    pace.Frame(now, presented, woke || Acted(world.input));
    stats.EndFrame();
    if (drawing) stats.FirstFramePresented();
    if (drawing && loadingScene->stage() == LoadingScene::Stage::Open) {
        stats.GameScenePresented();
        // The labels of play change all the time: only those of the start are worth keeping.
        renderer.StopKeepingLabels();
    }
    return now < QuitTime() && !world.QuitRequested() && !QuitSignals::Raised();
}

void DesktopGame::PlacePieces(World& world) {
    LevelManager* level = LevelManager::THIS;
    if (!level || level->gameStatus() != GameState::Playing) return;
    try {
        BoardNotation::Place(*level, BoardNotation::ParsePieces(*pieces, level->maxCols, level->maxRows));
    } catch (const std::invalid_argument& fault) {
        spdlog::error("{}: {}", options.pieces->string(), fault.what());
        exitCode = 2;
        world.Quit();
    }
    pieces.reset();
}

bool DesktopGame::Acted(const Input& input) {
    const Vector3 pointer = input.mousePosition();
    const bool moved = pointer.x != lastPointer.x || pointer.y != lastPointer.y;
    lastPointer = pointer;
    return moved || input.GetMouseButton() || input.GetMouseButtonUp();
}

FramePace::Screen DesktopGame::PacedScreen() {
    const LevelManager* level = LevelManager::THIS;
    if (!level) return FramePace::Screen::Other;
    const GameState state = level->gameStatus();
    if (state == GameState::Map || state == GameState::MainMenu) return FramePace::Screen::Menus;
    // Between moves nothing falls or matches: only the pieces' idle pulse and the hint move.
    return state == GameState::Playing && !level->DragBlocked() ? FramePace::Screen::WaitingBoard : FramePace::Screen::Other;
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
