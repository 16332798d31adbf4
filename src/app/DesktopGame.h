#pragma once

#include <filesystem>
#include <optional>

#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "platform/InputScript.h"
#include "platform/Vector3.h"

namespace sugarloop {

class BoardScene;
class FramePacer;
class GameServices;
class NativeDialogs;
class SceneRenderer;
class SdlEventPump;
class SdlNativeDialogs;
class SdlWindow;
class World;

// The game on the desktop: the real backends wired to the world, the loading screen, then the
// board scene with the main menu or the chosen level, and the frame loop until the window closes
// (or the screenshot is taken).
class DesktopGame {
public:
    explicit DesktopGame(AppOptions options) : options(std::move(options)) {}

    // The process exit code: 0 when all went well.
    int Run();

private:
    struct WindowSize {
        int width = 540;
        int height = 960;
    };
    WindowSize ReadWindowSize() const;
    // The game scene with its services, on the main menu or the chosen level; a scene without a
    // level controller when the level could not be opened.
    BoardScene OpenGame(World& world, GameServices& services, NativeDialogs& dialogs) const;
    static void FitCamera(const BoardScene& scene);
    static void AddBackground(World& world);
    // Tells the world that the game went to the background or came back, and saves on the way out.
    static void NotifyPause(World& world, bool paused);
    // True while the loop goes on.
    bool Frame(World& world, SdlWindow& window, SceneRenderer& renderer, SdlEventPump& events, FramePacer& pacer);
    // Nothing has moved on the map or a menu for a while.
    bool Resting(World& world);
    // A scripted "hint": the drag of the move the move search finds, as timed pointer events.
    void ScheduleHintedDrag(World& world, double at);
    // Game seconds after which the run ends: --quit-after, else the last screenshot, else never.
    double QuitTime() const;

    AppOptions options;
    std::optional<InputScript> script;
    // Where the script's answers to questions go; set while the game runs.
    SdlNativeDialogs* dialogs = nullptr;
    FrameStats stats;
    double lastActivity = 0;
    Vector3 lastPointer;
    bool drawing = true;
    int exitCode = 0;
};

}  // namespace sugarloop
