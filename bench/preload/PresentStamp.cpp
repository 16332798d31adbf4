// Preloaded into a game (LD_PRELOAD) to see what it puts on screen from outside, without its
// help. Every SDL_RenderPresent appends the wall clock in microseconds since the epoch, one line
// each, to the file named by PRESENT_STAMP_FILE: the first line is the first frame on screen.
// With PRESENT_STAMP_FRAMES naming a folder, the first frames are also saved there as
// NNNN.ppm, as they were presented.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Rect;

namespace {
constexpr int savedFrames = 300;
constexpr uint32_t rgb24 = 0x17101803;  // SDL_PIXELFORMAT_RGB24

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

long long EpochMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void WriteAll(int file, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(file, bytes, size);
        if (written <= 0) return;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

void Stamp() {
    static const int file = [] {
        const char* name = std::getenv("PRESENT_STAMP_FILE");
        return name ? open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    if (file < 0) return;
    const std::string line = std::to_string(EpochMicroseconds()) + "\n";
    WriteAll(file, line.data(), line.size());
}

void SaveFrame(SDL_Renderer* renderer) {
    static const char* folder = std::getenv("PRESENT_STAMP_FRAMES");
    static int saved = 0;
    if (!folder || saved >= savedFrames) return;
    using OutputSize = int (*)(SDL_Renderer*, int*, int*);
    using ReadPixels = int (*)(SDL_Renderer*, const SDL_Rect*, uint32_t, void*, int);
    static const auto outputSize = Next<OutputSize>("SDL_GetRendererOutputSize");
    static const auto readPixels = Next<ReadPixels>("SDL_RenderReadPixels");
    int w = 0, h = 0;
    if (!outputSize || !readPixels || outputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    if (readPixels(renderer, nullptr, rgb24, pixels.data(), w * 3) != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "/%04d.ppm", saved++);
    const int file = open((std::string(folder) + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return;
    const std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    WriteAll(file, header.data(), header.size());
    WriteAll(file, pixels.data(), pixels.size());
    close(file);
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto next = Next<Present>("SDL_RenderPresent");
    // Stamped before the frame goes out, as the caller asked for it.
    Stamp();
    SaveFrame(renderer);
    if (next) next(renderer);
}
