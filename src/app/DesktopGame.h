#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "platform/InputScript.h"
#include "platform/sdl/FramePace.h"
#include "platform/Vector3.h"

namespace sugarloop {

class BoardScene;
class FramePacer;
class GameServices;
class Input;
class LoadingScene;
class NativeDialogs;
class SceneRenderer;
class ScreenNotes;
class SdlEventPump;
class SdlNativeDialogs;
class SdlWindow;
class World;

// The game on the desktop: the real backends wired to the world, the loading screen, then the
// board scene with the main menu or the chosen level, and the frame loop until the window closes
// (or the screenshot is taken).
class DesktopGame {
public:
    // `resources`: the shipped resources, as FindResources found them.
    DesktopGame(AppOptions options, std::filesystem::path resources)
        : options(std::move(options)), resources(std::move(resources)) {}

    // The shipped resources beside the program, or nothing when they are missing or from another
    // version (said before any window opens).
    static std::optional<std::filesystem::path> FindResources();

    // The process exit code: 0 when all went well.
    int Run();

private:
    // The game scene with its services, on the main menu or the chosen level; a scene without a
    // level controller when the level could not be opened.
    BoardScene OpenGame(World& world, GameServices& services, NativeDialogs& dialogs) const;
    static void FitCamera(const BoardScene& scene);
    static void AddBackground(World& world);
    // Tells the world that the game went to the background or came back, and saves on the way out.
    static void NotifyPause(World& world, bool paused);
    // True while the loop goes on.
    bool Frame(World& world, SdlWindow& window, SceneRenderer& renderer, SdlEventPump& events, FramePacer& pacer);
    // The --pieces layout, once the level's board is in play.
    void PlacePieces(World& world);
    // The player moved or pressed the pointer in this frame.
    bool Acted(const Input& input);
    // The menus, a board waiting for the player's move, or anything else.
    static FramePace::Screen PacedScreen();
    // A scripted "hint": the drag of the move the move search finds, as timed pointer events.
    void ScheduleHintedDrag(World& world, double at);
    // The frame figures and, in a level, where the game stands (--stats).
    void PrintStats(const BoardScene& scene) const;
    // Game seconds after which the run ends: --quit-after, else the last screenshot, else never.
    double QuitTime() const;

    AppOptions options;
    std::filesystem::path resources;
    const LoadingScene* loadingScene = nullptr;
    std::optional<InputScript> script;
    // The --pieces layout until it is on the board.
    std::optional<std::string> pieces;
    // Set while the game runs with --notes.
    ScreenNotes* screenNotes = nullptr;
    // Where the script's answers to questions go; set while the game runs.
    SdlNativeDialogs* dialogs = nullptr;
    FrameStats stats;
    FramePace pace;
    Vector3 lastPointer;
    bool drawing = true;
    int exitCode = 0;
};

}  // namespace sugarloop
