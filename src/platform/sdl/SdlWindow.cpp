#include "platform/sdl/SdlWindow.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/RectTransform.h"
#include "platform/UICanvas.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/RendererVerdict.h"

namespace sugarloop {

namespace {
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// The name of the OpenGL rasteriser when the renderer draws through one that runs on the CPU
// (Mesa's llvmpipe under Xvfb or without a graphics driver); empty otherwise.
std::string SoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int rendererName = 0x1F01;  // GL_RENDERER
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(rendererName)) : nullptr;
    if (!name) return {};
    const std::string_view n(name);
    const bool cpu = n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software") != n.npos;
    return cpu ? std::string(n) : std::string();
}

// Xlib reads the keyboard's whole Compose table when SDL opens its input method: tens of
// milliseconds before the first frame, for typed text this game never takes. An empty table
// while SDL starts; the player's own setting is back for whatever the game launches later.
class EmptyComposeTable {
public:
    EmptyComposeTable() {
        if (const char* own = std::getenv(variable)) previous = own;
        setenv(variable, "/dev/null", 1);
    }
    ~EmptyComposeTable() {
        if (previous) {
            setenv(variable, previous->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

private:
    static constexpr const char* variable = "XCOMPOSEFILE";
    std::optional<std::string> previous;
};

// Where the window opens: the video driver and its display.
std::string DisplayName() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display) display = std::getenv("DISPLAY");
    return std::string(driver ? driver : "?") + " " + (display ? display : "");
}
}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height, const std::filesystem::path& verdictFile) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch is read as touch and the mouse as the mouse: SDL copies neither into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    {
        const EmptyComposeTable noCompose;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("SDL could not start its video");
    }
    const auto open = [&] {
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) Fail("could not open the window");
        SDL_SetWindowMinimumSize(window, 180, 320);
    };
    const auto software = [&] {
        // The window's pixels go to the screen as they are, not through OpenGL either.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        open();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    };
    // OpenGL emulated on the CPU costs several times what SDL's own software drawing does; the
    // player's choice of renderer (SDL_RENDER_DRIVER) goes first.
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const RendererVerdict verdict(verdictFile, DisplayName());
    if (const std::string reason = chosen ? "" : verdict.SoftwareReason(); !reason.empty()) {
        spdlog::info("{}: drawing with SDL's software renderer", reason);
        software();
    } else {
        open();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (const std::string cpuGl = renderer && !chosen ? SoftwareOpenGl(renderer) : ""; !cpuGl.empty()) {
            spdlog::info("OpenGL runs on the CPU here ({}); drawing with SDL's software renderer", cpuGl);
            verdict.RecordCpuOpenGl(cpuGl);
            SDL_DestroyRenderer(renderer);
            SDL_DestroyWindow(window);
            software();
        }
    }
    if (!renderer) {
        spdlog::warn("no accelerated renderer ({}), drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) Fail("could not create a renderer");
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlWindow::~SdlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Letterbox SdlWindow::DrawingFit() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h, static_cast<float>(UICanvas::WidthFor(w, h)), RectTransform::ReferenceHeight};
}

Letterbox SdlWindow::PointerFit() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h, static_cast<float>(UICanvas::WidthFor(w, h)), RectTransform::ReferenceHeight};
}

int SdlWindow::CanvasWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return UICanvas::WidthFor(w, h);
}

bool SdlWindow::Hidden() const {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool SdlWindow::SavePng(const std::filesystem::path& file) const {
    std::string error;
    const ImageLibrary* image = ImageLibrary::Get(error);
    if (!image) {
        spdlog::error("could not save the screenshot {}: {}", file.string(), error);
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool saved = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
                 image->savePng(shot, file.c_str()) == 0;
    if (!saved) spdlog::error("could not save the screenshot {}: {}", file.string(), SDL_GetError());
    SDL_FreeSurface(shot);
    return saved;
}

}  // namespace sugarloop
