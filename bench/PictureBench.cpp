#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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
    std::vector<char> buffer(static_cast<size_t>(side) * static_cast<size_t>(side) * 4 + 4096);
    SDL_RWops* memory = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(surface, memory, 0);
    const auto size = static_cast<size_t>(SDL_RWtell(memory));
    SDL_RWclose(memory);
    SDL_FreeSurface(surface);
    return std::string(buffer.data(), size);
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
