/*
 * Downloads pictures from a local HTTP server and examines what ends up in the picture store. PNGs
 * of a known size and colour are made in memory, served by the handler, fetched by polling the
 * downloader, then decoded again to compare size and middle pixel. Replies that are not pictures,
 * are missing or are too large must give an error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/PictureStore.h"
#include "platform/sdl/SdlPictureDownloader.h"
#include "platform/http/TestHttpServer.h"

namespace sugarloop {
namespace {

std::string Png(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
    // Room for the raw pixels plus a margin for the PNG's own headers: 8 by 8 gives 256 + 4096 =
    // 4352 bytes. The memory stream cannot grow, so the buffer has to be large enough from the
    // start.
    std::vector<char> buffer(static_cast<size_t>(width * height * 4 + 4096));
    SDL_RWops* memory = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The final 0 leaves the stream open, because its position is the encoded length that is read
    // next.
    IMG_SavePNG_RW(surface, memory, 0);
    const auto size = static_cast<size_t>(SDL_RWtell(memory));
    SDL_RWclose(memory);
    SDL_FreeSurface(surface);
    return std::string(buffer.data(), size);
}

// The size and the colour of the middle pixel of a stored picture.
struct Looks {
    int width = 0, height = 0;
    Uint8 r = 0, g = 0, b = 0;
};
Looks LooksOf(const std::string& encoded) {
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())), 1);
    // Bytes that do not decode give a Looks of all zeros, which fails the size checks.
    if (!decoded) return {};
    // A fixed 32-bit format makes it valid to read a pixel as one Uint32 below.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    Looks looks{pixels->w, pixels->h};
    // The row is found in bytes through the pitch, which may be more than width * 4. For 8 by 8
    // this is row 4, and the pixel read is column 4.
    const auto* row = static_cast<const Uint8*>(pixels->pixels) + (pixels->h / 2) * pixels->pitch;
    Uint8 a = 0;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[pixels->w / 2], pixels->format, &looks.r, &looks.g, &looks.b, &a);
    SDL_FreeSurface(pixels);
    return looks;
}

DownloadedPicture Fetch(SdlPictureDownloader& pictures, const std::string& url) {
    std::optional<DownloadedPicture> answer;
    pictures.Download(url, [&answer](const DownloadedPicture& p) { answer = p; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (!answer && std::chrono::steady_clock::now() < end) {
        pictures.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    // The empty first field is the sprite, so a timeout looks like any failed download.
    return answer.value_or(DownloadedPicture{{}, "no answer in time"});
}

TEST(SdlPictureDownloader, APictureIsKeptForDrawingAndAnythingElseIsTriedAgainThenGivenUp) {
    const std::string png = Png(8, 8);
    // Counted on the server's thread and read on the test's.
    std::atomic<int> junkRequests = 0;
    TestHttpServer host([&](const TestHttpServer::Request& request) -> TestHttpServer::Response {
        if (request.path == "/mira.png") return {200, png};
        // 2100 by 10 is just 21,000 pixels, against 500,000 in the accepted wide picture, so it is
        // the length of a side that gets it refused.
        if (request.path == "/huge.png") return {200, Png(2100, 10)};
        if (request.path == "/wide.png") return {200, Png(1000, 500)};
        if (request.path == "/junk") ++junkRequests;
        // Junk arrives with status 200, so the request succeeds and the decoding is what fails;
        // unknown paths give 404.
        return {request.path == "/junk" ? 200 : 404, "<html>no</html>"};
    });
    PictureStore store;
    SdlPictureDownloader pictures(store, 2.0, std::chrono::milliseconds{20});

    const DownloadedPicture mira = Fetch(pictures, host.Url("/mira.png"));
    ASSERT_TRUE(mira.error.empty()) << mira.error;
    ASSERT_TRUE(store.Find(mira.sprite));
    const Looks small = LooksOf(*store.Find(mira.sprite));
    EXPECT_EQ(small.width, 8) << "a small picture keeps its size";
    EXPECT_EQ(small.height, 8);
    // The surface was filled with one colour and PNG is lossless, so the middle pixel must match
    // exactly.
    EXPECT_EQ(std::tuple(small.r, small.g, small.b), std::tuple(200, 40, 90));

    // A large picture is kept at the size it is shown at, its shape kept.
    const DownloadedPicture wide = Fetch(pictures, host.Url("/wide.png"));
    ASSERT_TRUE(store.Find(wide.sprite)) << wide.error;
    const Looks shrunk = LooksOf(*store.Find(wide.sprite));
    EXPECT_EQ(shrunk.width, SdlPictureDownloader::shownSide);
    // 1000 by 500 is two to one, so the longer side becomes shownSide and the shorter one half of
    // it.
    EXPECT_EQ(shrunk.height, SdlPictureDownloader::shownSide / 2);
    EXPECT_EQ(std::tuple(shrunk.r, shrunk.g, shrunk.b), std::tuple(200, 40, 90));

    const DownloadedPicture junk = Fetch(pictures, host.Url("/junk"));
    EXPECT_TRUE(junk.sprite.empty());
    EXPECT_NE(junk.error.find("not a picture"), std::string::npos) << junk.error;
    // The exact count shows both that a bad picture is asked for again and that the retries end.
    EXPECT_EQ(junkRequests, SdlPictureDownloader::attempts);

    EXPECT_NE(Fetch(pictures, host.Url("/gone.png")).error.find("HTTP 404"), std::string::npos);
    EXPECT_NE(Fetch(pictures, host.Url("/huge.png")).error.find("larger than"), std::string::npos);
}

TEST(SdlPictureDownloader, APictureOverTheSizeLimitIsRefusedWithoutKeepingIt) {
    // One byte over the limit is the smallest body that has to be refused.
    const std::string big(SdlPictureDownloader::maxPictureBytes + 1, 'x');
    // The handler refers to the body without copying it, so the body is declared before the server
    // and outlives it.
    TestHttpServer host([&](const TestHttpServer::Request&) -> TestHttpServer::Response { return {200, big}; });
    PictureStore store;
    SdlPictureDownloader pictures(store, 5.0, std::chrono::milliseconds{1});
    const DownloadedPicture answer = Fetch(pictures, host.Url("/big.png"));
    EXPECT_TRUE(answer.sprite.empty());
    EXPECT_FALSE(answer.error.empty());
}

}  // namespace
}  // namespace sugarloop
