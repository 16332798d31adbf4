#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/PictureDownloader.h"
#include "platform/http/HttpClient.h"

namespace sugarloop {

class PictureStore;

// Downloads pictures of players over HTTP (following the Graph host's redirect), checks with
// SDL_image that they are pictures, and keeps them in the picture store for drawing. A download
// that yields no picture is tried again after `backoff`, then twice that, then given up.
class SdlPictureDownloader final : public PictureDownloader {
public:
    static constexpr int attempts = 3;
    static constexpr std::size_t maxPictureBytes = 4u << 20;
    static constexpr int maxSide = 2048;

    SdlPictureDownloader(PictureStore& store, double timeoutSeconds,
                         std::chrono::milliseconds backoff = std::chrono::milliseconds{1000});
    ~SdlPictureDownloader() override;

    void Download(const std::string& url, PictureCallback done) override;
    void Poll() override;

    // Why the bytes are no picture we show; empty when they are one.
    static std::string Check(const std::string& bytes);

private:
    using Steady = std::chrono::steady_clock;
    struct Retry {
        std::string url;
        PictureCallback done;
        int attempt;
        Steady::time_point at;
    };

    void Start(std::string url, PictureCallback done, int attempt);
    // `problem` is why the reply is no picture; empty when it is one.
    void Arrived(const HttpReply& reply, const std::string& problem, const std::string& url, PictureCallback done, int attempt);

    PictureStore& store;
    const std::chrono::milliseconds backoff;
    std::vector<Retry> retries;
    MainThreadQueue queue;
    HttpClient http;
};

}  // namespace sugarloop
