#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <optional>

#include "platform/MainThreadQueue.h"
#include "platform/PictureDownloader.h"
#include "platform/SerialWorker.h"
#include "platform/http/HttpClient.h"

namespace sugarloop {

class PictureStore;

// Downloads pictures of players over HTTP (following the Graph host's redirect), decodes them with
// SDL_image on a thread of its own, and keeps them in the picture store for drawing, made no
// larger than `shownSide` a side and stored as an uncompressed bitmap: the frame that first draws
// one only copies it. A download that yields no picture is tried again after `backoff`, then
// twice that, then given up.
class SdlPictureDownloader final : public PictureDownloader {
public:
    static constexpr int attempts = 3;
    static constexpr std::size_t maxPictureBytes = 4u << 20;
    static constexpr int maxSide = 2048;
    // Players' pictures show at most about this big on the largest windows.
    static constexpr int shownSide = 128;

    SdlPictureDownloader(PictureStore& store, double timeoutSeconds,
                         std::chrono::milliseconds backoff = std::chrono::milliseconds{1000});
    ~SdlPictureDownloader() override;

    void Download(const std::string& url, PictureCallback done) override;
    void Poll() override;

    // The bytes as the picture the store keeps, or why they are no picture we show.
    struct Prepared {
        std::string bitmap;
        std::string problem;
    };
    static Prepared Prepare(const std::string& bytes);

private:
    using Steady = std::chrono::steady_clock;
    struct Retry {
        std::string url;
        PictureCallback done;
        int attempt;
        Steady::time_point at;
    };

    void Start(std::string url, PictureCallback done, int attempt);
    void Arrived(const Prepared& picture, const std::string& url, PictureCallback done, int attempt);

    PictureStore& store;
    const std::chrono::milliseconds backoff;
    std::vector<Retry> retries;
    MainThreadQueue queue;
    SerialWorker decoder;
    // Gone first at destruction, so that nothing is decoded after the decoder has let go of SDL's
    // state for its thread.
    std::optional<HttpClient> http;
};

}  // namespace sugarloop
