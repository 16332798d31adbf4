/*
 * Opens a window under SDL's dummy video driver and checks that the session-bus and Compose
 * variables read the same as before, whether they started unset or set. The environment belongs to
 * the whole process, so the three listed variables are saved first and put back last, and a
 * missing variable is kept distinct from an empty one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/sdl/SdlWindow.h"

namespace sugarloop {
namespace {

// Copies the text, because the pointer from getenv may go stale once setenv or unsetenv runs.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// What SDL is given while it starts stays with SDL: the browser and whatever else the game
// launches later see the player's own environment.
TEST(SdlWindowTest, StartingLeavesThePlayersEnvironmentAsItWas) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The process id keeps two runs at the same time out of each other's folder.
    const std::filesystem::path runtime = std::filesystem::temp_directory_path() / ("sugarloop-runtime-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    const char* names[] = {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "XCOMPOSEFILE"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) saved[i] = Variable(names[i]);
    struct Case {
        const char* what;
        std::optional<std::string> bus;
        std::optional<std::string> compose;
    };
    const Case cases[] = {
        {"no session bus, no Compose table of the player's", std::nullopt, std::nullopt},
        {"a session bus and a Compose table of the player's", "unix:path=/run/user/1000/bus", "/home/player/.XCompose"},
    };
    for (const Case& c : cases) {
        Put("DBUS_SESSION_BUS_ADDRESS", c.bus);
        Put("XCOMPOSEFILE", c.compose);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);  // without a bus socket in it
        {
            const SdlWindow window("test", 90, 160);
            // Checked while the window is still open, so a restore made only by its destructor
            // would not pass.
            EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), c.bus) << c.what;
            EXPECT_EQ(Variable("XCOMPOSEFILE"), c.compose) << c.what;
        }
    }
    for (int i = 0; i < 3; ++i) Put(names[i], saved[i]);
    std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace sugarloop
