#include "platform/sdl/SdlPictureDownloader.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "platform/PictureStore.h"

namespace sugarloop {

SdlPictureDownloader::SdlPictureDownloader(PictureStore& store, double timeoutSeconds, std::chrono::milliseconds backoff)
    : store(store), backoff(backoff) {
    http.emplace(timeoutSeconds, maxPictureBytes);
}

SdlPictureDownloader::~SdlPictureDownloader() {
    http.reset();
    // SDL keeps an error text per thread; a thread SDL did not start must hand it back itself.
    decoder.Post([] { SDL_TLSCleanup(); });
}

SdlPictureDownloader::Prepared SdlPictureDownloader::Prepare(const std::string& bytes) {
    if (bytes.empty()) return {{}, "nothing arrived"};
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!decoded) return {{}, std::string("not a picture: ") + IMG_GetError()};
    if (decoded->w > maxSide || decoded->h > maxSide) {
        SDL_FreeSurface(decoded);
        return {{}, "a picture larger than " + std::to_string(maxSide) + " pixels a side"};
    }
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!pixels) return {{}, std::string("cannot convert the picture: ") + SDL_GetError()};
    const double scale = std::min(1.0, static_cast<double>(shownSide) / std::max(pixels->w, pixels->h));
    const int width = std::max(1, static_cast<int>(pixels->w * scale + 0.5));
    const int height = std::max(1, static_cast<int>(pixels->h * scale + 0.5));
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool stretched = sized && SDL_SoftStretchLinear(pixels, nullptr, sized, nullptr) == 0;
    SDL_FreeSurface(pixels);
    std::string bitmap;
    if (stretched) {
        bitmap.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4 + 1024);
        SDL_RWops* out = SDL_RWFromMem(bitmap.data(), static_cast<int>(bitmap.size()));
        const bool saved = SDL_SaveBMP_RW(sized, out, 0) == 0;
        bitmap.resize(saved ? static_cast<size_t>(SDL_RWtell(out)) : 0);
        SDL_RWclose(out);
    }
    SDL_FreeSurface(sized);
    if (bitmap.empty()) return {{}, std::string("cannot keep the picture: ") + SDL_GetError()};
    return {std::move(bitmap), {}};
}

void SdlPictureDownloader::Download(const std::string& url, PictureCallback done) { Start(url, std::move(done), 1); }

void SdlPictureDownloader::Start(std::string url, PictureCallback done, int attempt) {
    HttpCall call{"GET", url, {}, {}, true};
    // Decoded on the decoder's thread: a large picture holds up neither a frame nor other downloads.
    http->Send(std::move(call), [this, url, done = std::move(done), attempt](HttpReply reply) {
        decoder.Post([this, url, done, attempt, reply = std::move(reply)] {
            Prepared picture = !reply.error.empty() ? Prepared{{}, reply.error}
                               : !reply.Ok()        ? Prepared{{}, "HTTP " + std::to_string(reply.status)}
                                                    : Prepare(reply.body);
            queue.Post([this, url, done, attempt, picture = std::move(picture)] { Arrived(picture, url, done, attempt); });
        });
    });
}

void SdlPictureDownloader::Arrived(const Prepared& picture, const std::string& url, PictureCallback done, int attempt) {
    const std::string& problem = picture.problem;
    // Addresses of pictures carry no secret, but keep the log to where they point.
    const std::string where = url.substr(0, url.find('?'));
    if (problem.empty()) {
        if (done) done({store.Add(picture.bitmap), {}});
        return;
    }
    if (attempt < attempts) {
        spdlog::info("pictures: {} gave no picture ({}); trying again", where, problem);
        retries.push_back({url, done, attempt + 1, Steady::now() + backoff * (1 << (attempt - 1))});
        return;
    }
    spdlog::warn("pictures: {} gave no picture after {} tries: {}", where, attempts, problem);
    if (done) done({{}, problem});
}

void SdlPictureDownloader::Poll() {
    queue.Run();
    const Steady::time_point now = Steady::now();
    std::vector<Retry> due;
    std::erase_if(retries, [&](Retry& retry) {
        if (retry.at > now) return false;
        due.push_back(std::move(retry));
        return true;
    });
    for (Retry& retry : due) Start(std::move(retry.url), std::move(retry.done), retry.attempt);
}

}  // namespace sugarloop
