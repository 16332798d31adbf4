#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/SdlPictureDownloader.h"

namespace sugarloop {
namespace {

// A player's picture as a server sends it: a PNG of `side` pixels a side with some texture.
std::string Png(int side) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto v = static_cast<Uint8>((x * 7 + y * 13 + (x * y) % 31) & 0xff);
            pixels[y * surface->pitch / 4 + x] = SDL_MapRGBA(surface->format, v, static_cast<Uint8>(255 - v), 120, 255);
        }
    }
    // Written the way a server's picture file would be, then read as it arrives.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "sugarloop-bench-picture.png";
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return bytes.str();
}

void Decode(benchmark::State& state, const std::string& encoded) {
    for (auto _ : state) {
        SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())), 1);
        benchmark::DoNotOptimize(surface);
        SDL_FreeSurface(surface);
    }
}

// On the download thread: an arrived picture decoded, shrunk and kept.
void BM_PictureArrivedPrepared(benchmark::State& state) {
    const std::string png = Png(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SdlPictureDownloader::Prepare(png));
}
BENCHMARK(BM_PictureArrivedPrepared)->Arg(200)->Arg(2048)->Unit(benchmark::kMillisecond);

// On the frame loop, the first time a picture is drawn: what the kept picture costs to read ...
void BM_PictureFirstDrawnKept(benchmark::State& state) {
    Decode(state, SdlPictureDownloader::Prepare(Png(static_cast<int>(state.range(0)))).bitmap);
}
BENCHMARK(BM_PictureFirstDrawnKept)->Arg(200)->Arg(2048)->Unit(benchmark::kMillisecond);

// ... and what the picture as downloaded would cost there.
void BM_PictureFirstDrawnAsDownloaded(benchmark::State& state) { Decode(state, Png(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_PictureFirstDrawnAsDownloaded)->Arg(200)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sugarloop
