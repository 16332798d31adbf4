/*
 * Carries each download from the HTTP worker to the game thread and repeats the failed ones. Start
 * sends the request, and its reply is checked on the worker and posted to the queue. Poll runs
 * that queue on the game thread, where Arrived stores the picture, schedules a retry or reports
 * the failure. Poll must therefore be called regularly, or neither callbacks nor retries happen.
 * Since only Arrived and Poll touch the retry list, it needs no lock.
 */
#include "platform/sdl/SdlPictureDownloader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "platform/PictureStore.h"

namespace sugarloop {

SdlPictureDownloader::SdlPictureDownloader(PictureStore& store, double timeoutSeconds, std::chrono::milliseconds backoff)
    : store(store), backoff(backoff), http(timeoutSeconds, maxPictureBytes) {}

SdlPictureDownloader::~SdlPictureDownloader() = default;

std::string SdlPictureDownloader::Check(const std::string& bytes) {
    if (bytes.empty()) return "nothing arrived";
    SDL_RWops* data = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the data stream, also when decoding fails.
    SDL_Surface* surface = IMG_Load_RW(data, 1);
    if (!surface) return std::string("not a picture: ") + IMG_GetError();
    // The limit itself is allowed: 2048 by 2048 passes, 2049 by 10 does not.
    const bool fits = surface->w <= maxSide && surface->h <= maxSide;
    SDL_FreeSurface(surface);
    return fits ? std::string() : "a picture larger than " + std::to_string(maxSide) + " pixels a side";
}

void SdlPictureDownloader::Download(const std::string& url, PictureCallback done) { Start(url, std::move(done), 1); }

void SdlPictureDownloader::Start(std::string url, PictureCallback done, int attempt) {
    HttpCall call{"GET", url, {}, {}, true};
    http.Send(std::move(call), [this, url, done = std::move(done), attempt](HttpReply reply) {
        // Decoding takes long enough to stall a frame, so the picture is checked here, on the
        // HTTP worker, and only the verdict goes to the game thread.
        std::string problem = !reply.error.empty() ? reply.error : !reply.Ok() ? "HTTP " + std::to_string(reply.status) : Check(reply.body);
        queue.Post([this, url, done, attempt, reply = std::move(reply), problem = std::move(problem)] {
            Arrived(reply, problem, url, done, attempt);
        });
    });
}

void SdlPictureDownloader::Arrived(const HttpReply& reply, const std::string& problem, const std::string& url, PictureCallback done,
                                   int attempt) {
    // Addresses of pictures carry no secret, but keep the log to where they point.
    const std::string where = url.substr(0, url.find('?'));
    if (problem.empty()) {
        if (done) done({store.Add(reply.body), {}});
        return;
    }
    if (attempt < attempts) {
        spdlog::info("pictures: {} gave no picture ({}); trying again", where, problem);
        // The wait doubles with each failure: with a backoff of 1000 ms, attempt 1 waits 1000 and
        // attempt 2 waits 2000. Attempt 3 is the last and falls through to the warning.
        retries.push_back({url, done, attempt + 1, Steady::now() + backoff * (1 << (attempt - 1))});
        return;
    }
    spdlog::warn("pictures: {} gave no picture after {} tries: {}", where, attempts, problem);
    if (done) done({{}, problem});
}

void SdlPictureDownloader::Poll() {
    queue.Run();
    // Taken after the queue has run, so a failure that just arrived with a backoff of zero is
    // already due.
    const Steady::time_point now = Steady::now();
    std::vector<Retry> due;
    std::erase_if(retries, [&](Retry& retry) {
        if (retry.at > now) return false;
        due.push_back(std::move(retry));
        return true;
    });
    // Started only once the due entries have left the list, so the list is not being edited
    // meanwhile.
    for (Retry& retry : due) Start(std::move(retry.url), std::move(retry.done), retry.attempt);
}

}  // namespace sugarloop
