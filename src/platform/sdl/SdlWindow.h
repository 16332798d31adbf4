#pragma once

#include <filesystem>
#include <string>

#include "platform/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace sugarloop {

// The game's resizable window and its renderer. SDL video, fonts and images are set up
// here and shut down with the window. Throws std::runtime_error naming what SDL could not do.
class SdlWindow {
public:
    // `verdictFile` keeps, between runs, that OpenGL runs on the CPU here (see RendererVerdict).
    SdlWindow(const std::string& title, int width, int height, const std::filesystem::path& verdictFile = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }
    // Where the reference canvas lies in the renderer's pixels (drawing).
    Letterbox DrawingFit() const;
    // Where it lies in window coordinates (mouse positions); differs on high-density screens.
    Letterbox PointerFit() const;
    // The width of the canvas the window's shape calls for (UICanvas::WidthFor).
    int CanvasWidth() const;
    // Minimised or hidden: nothing to draw.
    bool Hidden() const;
    // Saves the frame drawn last, before it is presented.
    bool SavePng(const std::filesystem::path& file) const;

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace sugarloop
