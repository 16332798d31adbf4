#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteCache.h"

namespace sugarloop {
namespace {

using Rgb = std::array<int, 3>;

// Draws into SDL's window-less video driver, with one-colour sprites, and reads pixels back.
class SceneRendererTest : public testing::Test {
protected:
    SceneRendererTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        folder = std::filesystem::temp_directory_path() / ("sugarloop-sprites-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        for (auto [name, fill] : {std::pair{"red", "#ff0000"}, {"green", "#00ff00"}, {"blue", "#0000ff"}}) {
            std::ofstream(folder / (std::string(name) + ".svg"))
                << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
                << "<rect width=\"16\" height=\"16\" fill=\"" << fill << "\"/></svg>";
        }
        // Red on the left, blue on the right, with a soft edge, to see which way it turns.
        std::ofstream(folder / "split.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
            << "<rect width=\"8\" height=\"16\" fill=\"#ff0000\"/><rect x=\"8\" width=\"8\" height=\"16\" fill=\"#0000ff\" "
            << "fill-opacity=\"0.6\"/><circle cx=\"4\" cy=\"3\" r=\"2\" fill=\"#00ff00\"/></svg>";
        GameObject& eye = world.CreateObject("Main Camera");
        eye.SetLocalPosition({0, 0, -10});
        // 100 reference pixels per world unit.
        eye.AddComponent<Camera>().orthographicSize = 6.4f;
    }
    ~SceneRendererTest() override { std::filesystem::remove_all(folder); }

    void Open(int width, int height) {
        window = std::make_unique<SdlWindow>("test", width, height);
        renderer = std::make_unique<SceneRenderer>(*window, folder);
        // Rasters go to disk and are read back whenever they are needed again.
        renderer->KeepRastersIn(folder / "kept");
    }

    SpriteRenderer& Sprite(const char* sprite, Vector3 at, int layer, int order) {
        GameObject& object = world.CreateObject(sprite);
        object.SetLocalPosition(at);
        auto& picture = object.AddComponent<SpriteRenderer>(sprite, order);
        picture.sortingLayer = layer;
        picture.width = picture.height = 2;
        return picture;
    }

    Rgb Pixel(int x, int y) const {
        Uint8 rgba[4] = {};
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(window->Renderer(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return {rgba[0], rgba[1], rgba[2]};
    }

    // Every pixel of the window, as 0xRRGGBBAA.
    std::vector<uint32_t> Frame() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window->Renderer(), &w, &h);
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        SDL_RenderReadPixels(window->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), w * 4);
        return pixels;
    }

    // The world drawn by a renderer of its own, with nothing in memory yet, keeping its rasters
    // and labels in `keptIn` (none kept: empty).
    std::vector<uint32_t> DrawnFresh(const std::filesystem::path& keptIn) {
        SceneRenderer fresh(*window, folder);
        fresh.KeepRastersIn(keptIn);
        fresh.Draw(world);
        return Frame();
    }

    World world;
    std::filesystem::path folder;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
};

constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0};

TEST_F(SceneRendererTest, SortingLayerComesBeforeSortingOrder) {
    // Half the reference size: 50 window pixels per world unit, the world origin at (180, 320).
    Open(360, 640);
    Sprite("blue", {-1, 0}, 0, 10);
    Sprite("green", {1, 0}, 0, 11);
    Sprite("blue", {1.5f, 1}, 0, 12);
    Sprite("red", {0, 0}, 1, 0).width = 1;
    world.render = [this](World& w) { renderer->Draw(w); };
    world.Step(1 / 60.0f);
    struct Case {
        Vector3 at;
        Rgb seen;
    };
    const Case cases[] = {
        {{0, 0}, red},
        {{-0.3f, 0}, red},     // over blue
        {{0.3f, 0}, red},      // over green, whose order is higher but whose layer is lower
        {{-1.5f, 0}, blue},
        {{1.5f, -0.5f}, green},
        {{1.5f, 0.5f}, blue},  // same layer, higher order on top
    };
    for (const Case& c : cases) {
        const int x = static_cast<int>(180 + c.at.x * 50), y = static_cast<int>(320 - c.at.y * 50);
        EXPECT_EQ(c.seen, Pixel(x, y)) << "world " << c.at.x << "," << c.at.y;
    }
}

TEST_F(SceneRendererTest, CanvasGoesOverTheWorldAndFillsShowTheirShare) {
    Open(360, 640);
    Sprite("green", {0, 5.4f}, 5, 100);  // under the top bar
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& bar = world.CreateObject("Bar", &canvas);
    auto& rect = bar.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, 200};
    auto& image = bar.AddComponent<Image>();
    image.fill = Image::Fill::Horizontal;
    image.fillAmount = 0.5f;
    renderer->Draw(world);
    EXPECT_EQ(white, Pixel(170, 30));  // left half of the bar, over the sprite
    EXPECT_EQ(green, Pixel(190, 30));  // the bar's empty half shows the sprite
    image.fillAmount = 1;
    renderer->Draw(world);
    EXPECT_EQ(white, Pixel(190, 30));
}

TEST_F(SceneRendererTest, WideWindowKeepsTheCanvasShapeBetweenBars) {
    // 720×640: the canvas is 360 wide in the middle, bars of 180 on each side.
    Open(720, 640);
    Sprite("red", {-1.7f, 0}, 0, 0);  // reaches past the canvas' left edge (−3.6)
    renderer->Draw(world);
    EXPECT_EQ(black, Pixel(100, 320));
    EXPECT_EQ(black, Pixel(620, 320));
    EXPECT_EQ(red, Pixel(360 - 85, 320));  // world (−1.7, 0)
    EXPECT_NE(black, Pixel(360, 320));
}

TEST_F(SceneRendererTest, RedrawingWhatChangedGivesTheWholeFrame) {
    Open(360, 640);
    SpriteRenderer& back = Sprite("blue", {-1, 0}, 0, 0);
    SpriteRenderer& middle = Sprite("green", {-0.4f, 0.3f}, 0, 1);
    SpriteRenderer& front = Sprite("red", {1.2f, -1.1f}, 0, 2);
    SpriteRenderer& turned = Sprite("split", {0.3f, 2.05f}, 1, 0);
    turned.gameObject().SetLocalRotation(90);
    renderer->Draw(world);
    renderer->Present();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"moved by a fraction", [&] { back.gameObject().SetLocalPosition(back.gameObject().localPosition() + Vector3{0.013f, 0, 0}); }},
        {"moved over another", [&] { front.gameObject().SetLocalPosition({-0.7f, 0.1f, 0}); }},
        {"brought to the front", [&] { back.sortingOrder = 5; }},
        {"hidden", [&] { middle.enabled = false; }},
        {"faded", [&] { back.color.a = 0.4f; }},
        {"grown", [&] { turned.width = 2.37f; }},
        {"turned on by a quarter", [&] { turned.gameObject().SetLocalRotation(180); }},
        {"turned by a little", [&] { turned.gameObject().SetLocalRotation(200); }},
        {"shown again", [&] { middle.enabled = true; }},
    };
    for (const Change& change : changes) {
        change.make();
        renderer->Draw(world);
        renderer->Present();
        const std::vector<uint32_t> updated = Frame();
        SceneRenderer fresh(*window, folder);
        fresh.Draw(world);
        EXPECT_TRUE(updated == Frame()) << change.what;
    }
}

TEST_F(SceneRendererTest, AreasDrawnOverTheSteadyPicturesGiveTheWholeFrame) {
    // A piece pulsing over pictures that stay as they are, long enough for those to be kept
    // drawn; then it rests while one over it pulses, and is kept drawn with them; then it moves,
    // and so does one of those under it.
    Open(360, 640);
    SpriteRenderer& back = Sprite("blue", {-1, 0}, 0, 0);
    Sprite("split", {0.3f, 0.5f}, 0, 1).gameObject().SetLocalRotation(200);
    Sprite("green", {0.4f, -0.3f}, 0, 2).color.a = 0.4f;
    SpriteRenderer& piece = Sprite("split", {-0.2f, 0.1f}, 0, 3);
    SpriteRenderer& top = Sprite("red", {0.5f, 0.6f}, 0, 4);
    renderer->Draw(world);
    renderer->Present();
    for (int frame = 0; frame < 70; ++frame) {
        const float pulse = 2 + 0.05f * static_cast<float>(frame % 7);
        SpriteRenderer& pulsing = frame < 25 ? piece : top;
        pulsing.width = pulsing.height = pulse;
        if (frame == 50) piece.gameObject().SetLocalPosition(piece.gameObject().localPosition() + Vector3{0.2f, 0, 0});
        if (frame == 60) back.gameObject().SetLocalPosition(back.gameObject().localPosition() + Vector3{0.3f, 0, 0});
        renderer->Draw(world);
        renderer->Present();
        const std::vector<uint32_t> updated = Frame();
        EXPECT_TRUE(updated == DrawnFresh({})) << "frame " << frame;
    }
}

TEST_F(SceneRendererTest, PicturesOfEqualOrderStackAsTheirObjectsWereMade) {
    Open(360, 640);
    // Made first but placed under an object made later: still drawn first, so under it.
    SpriteRenderer& first = Sprite("red", {0, 0}, 0, 3);
    SpriteRenderer& second = Sprite("blue", {0, 0}, 0, 3);
    first.gameObject().SetParent(&second.gameObject());
    first.gameObject().SetLocalPosition({});
    renderer->Draw(world);
    EXPECT_EQ(blue, Pixel(180, 320));
    first.sortingOrder = 4;
    renderer->Draw(world);
    EXPECT_EQ(red, Pixel(180, 320));
}

TEST_F(SceneRendererTest, OnlyAFrameThatChangedIsPresented) {
    Open(360, 640);
    SpriteRenderer& piece = Sprite("green", {-1, 0}, 0, 0);
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& panel = world.CreateObject("Panel", &canvas);
    panel.AddComponent<RectTransform>().sizeDelta = {300, 120};
    auto& shade = panel.AddComponent<Image>();
    shade.color = {0, 0, 0, 0.5f};
    GameObject& title = world.CreateObject("Title", &panel);
    title.AddComponent<RectTransform>().sizeDelta = {300, 120};
    auto& label = title.AddComponent<Text>("Level 1", 48);
    const auto presented = [&] {
        renderer->Draw(world);
        return renderer->Present();
    };
    EXPECT_TRUE(presented()) << "the first frame";
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a piece moved by a pixel", [&] { piece.gameObject().SetLocalPosition(piece.gameObject().localPosition() + Vector3{0.02f, 0, 0}); }},
        {"a piece scaled", [&] { piece.gameObject().SetLocalScale({0.95f, 1.05f, 1}); }},
        {"a label's text", [&] { label.text = "Level 2"; }},
        {"a panel's shade", [&] { shade.color.a = 0.6f; }},
        {"a panel hidden with what is on it", [&] { panel.SetActive(false); }},
        {"a panel shown again", [&] { panel.SetActive(true); }},
        {"the window's pixels lost", [&] { renderer->Invalidate(); }},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_TRUE(presented()) << change.what;
        EXPECT_FALSE(presented()) << "the frame after: " << change.what;
    }
    // A change undone before the frame is drawn leaves nothing new to show.
    piece.gameObject().SetLocalPosition(piece.gameObject().localPosition() + Vector3{1, 0, 0});
    piece.gameObject().SetLocalPosition(piece.gameObject().localPosition() - Vector3{1, 0, 0});
    EXPECT_FALSE(presented());
}

TEST_F(SceneRendererTest, RastersAndLabelsFromTheDiskCacheDrawTheSameFrame) {
    Open(360, 640);
    Sprite("split", {0.3f, 2.05f}, 1, 0).gameObject().SetLocalRotation(90);
    Sprite("split", {-1, 0}, 0, 0).width = 2.37f;
    Sprite("green", {1.2f, -1.1f}, 0, 2);
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& title = world.CreateObject("Title", &canvas);
    title.AddComponent<RectTransform>().sizeDelta = {300, 120};
    auto& words = title.AddComponent<Text>("Getting the sweets ready", 48);
    words.outlineWidth = 4;
    words.wrap = true;
    const std::filesystem::path cache = folder / "cache";
    const std::vector<uint32_t> drawn = DrawnFresh({});
    EXPECT_TRUE(drawn == DrawnFresh(cache)) << "drawn and stored";
    ASSERT_FALSE(std::filesystem::is_empty(cache));
    const auto labels = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(cache)) count += entry.path().filename().string().starts_with("label-");
        return count;
    };
    EXPECT_EQ(labels(), 1);
    EXPECT_TRUE(drawn == DrawnFresh(cache)) << "read back";
    for (const auto& entry : std::filesystem::directory_iterator(cache)) std::filesystem::resize_file(entry.path(), 60);
    EXPECT_TRUE(drawn == DrawnFresh(cache)) << "truncated files";
    std::ofstream(folder / "blocked") << "x";
    EXPECT_TRUE(drawn == DrawnFresh(folder / "blocked" / "cache")) << "a cache that cannot be written";

    // Once the start is over, new labels are drawn but no longer kept.
    SceneRenderer playing(*window, folder);
    playing.KeepRastersIn(cache);
    playing.StopKeepingLabels();
    words.text = "Level 12";
    playing.Draw(world);
    EXPECT_EQ(labels(), 1);
}

TEST_F(SceneRendererTest, BigOpaquePicturesReadBackDrawTheSamePixels) {
    // Opaque and bigger than the rasters that stay in memory: read from the disk cache straight
    // into its texture, in the window's format.
    std::ofstream(folder / "dusk.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
        << "<defs><linearGradient id=\"g\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"#d02060\"/>"
        << "<stop offset=\"1\" stop-color=\"#30c0f0\"/></linearGradient></defs><rect width=\"16\" height=\"16\" fill=\"url(#g)\"/></svg>";
    Open(360, 640);
    GameObject& canvas = world.CreateObject("Canvas");
    const auto image = [&](const char* name, Vector3 at, float size) {
        GameObject& object = world.CreateObject(name, &canvas);
        object.AddComponent<RectTransform>(at, size, size);
        object.AddComponent<Image>("dusk");
    };
    image("AtItsRasterSize", {0.3f, 0.3f, 0}, 416);  // 208 window pixels, a raster step
    image("Stretched", {0.6f, 0.75f, 0}, 360);      // 180 pixels, from a raster of 192
    const std::filesystem::path cache = folder / "cache";
    const std::vector<uint32_t> drawn = DrawnFresh({});
    EXPECT_TRUE(drawn == DrawnFresh(cache)) << "drawn and stored";
    EXPECT_TRUE(drawn == DrawnFresh(cache)) << "read back";
}

TEST_F(SceneRendererTest, WhatAnOpaquePictureHidesIsNeverRasterised) {
    Open(360, 640);
    Sprite("red", {0, 0}, 0, 0);
    Sprite("split", {1, 1}, 0, 1);
    SpriteRenderer& cover = Sprite("blue", {0, 0}, 1, 0);
    cover.width = 8, cover.height = 13;  // past every edge of the canvas
    const auto rasterised = [&](const std::string& sprite) {
        for (const auto& entry : std::filesystem::directory_iterator(folder / "kept")) {
            if (entry.path().filename().string().starts_with(sprite + "-")) return true;
        }
        return false;
    };
    renderer->Draw(world);
    EXPECT_EQ(blue, Pixel(180, 320));
    EXPECT_TRUE(rasterised("blue"));
    EXPECT_FALSE(rasterised("red"));
    EXPECT_FALSE(rasterised("split"));
    cover.gameObject().SetLocalPosition({5, cover.gameObject().localPosition().y, cover.gameObject().localPosition().z});  // off the left half of the canvas
    renderer->Draw(world);
    EXPECT_EQ(red, Pixel(150, 320));
    EXPECT_TRUE(rasterised("red")) << "seen once the cover has moved";
}

TEST_F(SceneRendererTest, FrameArtKeepsItsBorderOnABoxOfAnotherShape) {
    // A 64-unit frame, a red border of 8 units round green, cut 16 units in; at half the
    // reference size its border is 4 pixels thick on every box of another shape. A box of its
    // own shape shows it scaled as a whole, as any picture.
    std::ofstream(folder / "frame.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                                        << "viewBox=\"0 0 16 16\" data-slice=\"4\"><rect width=\"16\" height=\"16\" "
                                        << "fill=\"#ff0000\"/><rect x=\"2\" y=\"2\" width=\"12\" height=\"12\" fill=\"#00ff00\"/></svg>";
    Open(360, 640);
    GameObject& canvas = world.CreateObject("Canvas");
    struct Case {
        const char* shape;
        float width, height;
        int border;
    };
    for (const Case& c : {Case{"tall", 128, 384, 4}, {"wide", 400, 96, 4}, {"square", 128, 128, 8}}) {
        GameObject& card = world.CreateObject(c.shape, &canvas);
        card.AddComponent<RectTransform>(Vector3{0, 0}, c.width, c.height);
        card.SetLocalPosition({360, 640, 0});  // window (180, 320)
        card.AddComponent<Image>("frame");
        renderer->Draw(world);
        const int left = 180 - static_cast<int>(c.width / 4), top = 320 - static_cast<int>(c.height / 4);
        EXPECT_EQ(red, Pixel(left + c.border - 2, 320)) << c.shape;
        EXPECT_EQ(green, Pixel(left + c.border + 2, 320)) << c.shape;
        EXPECT_EQ(red, Pixel(180, top + c.border - 2)) << c.shape;
        EXPECT_EQ(green, Pixel(180, top + c.border + 2)) << c.shape;
        card.SetActive(false);
    }
}

class QuarterTurnTest : public SceneRendererTest, public testing::WithParamInterface<float> {};

TEST_P(QuarterTurnTest, LooksAsTheRendererTurnsIt) {
    // At 50 window pixels per world unit the sprite covers 96.5 pixels from (131.75, 171.75).
    Open(360, 640);
    SpriteRenderer& split = Sprite("split", {0, 2}, 0, 0);
    split.width = split.height = 1.93f;
    split.gameObject().SetLocalRotation(GetParam());
    renderer->Draw(world);
    const std::vector<uint32_t> ours = Frame();

    SDL_Renderer* sdl = window->Renderer();
    SpriteCache cache(sdl, folder);
    SDL_SetRenderDrawColor(sdl, 40, 24, 60, 255);
    SDL_RenderClear(sdl);
    const SDL_FRect at{180 - 48.25f, 220 - 48.25f, 96.5f, 96.5f};
    SDL_RenderCopyExF(sdl, cache.Get("split", 97, 97), nullptr, &at, -GetParam(), nullptr, SDL_FLIP_NONE);
    EXPECT_TRUE(ours == Frame());
    // A quarter turn counter-clockwise takes the red left half to the bottom.
    if (GetParam() == 90) {
        EXPECT_EQ(red, Pixel(180, 260));
    }
}

INSTANTIATE_TEST_SUITE_P(Quarters, QuarterTurnTest, testing::Values(90.0f, 180.0f, 270.0f, -90.0f, 360.0f),
                         [](const auto& info) {
                             return (info.param < 0 ? "Minus" : "") + std::to_string(static_cast<int>(std::abs(info.param))) + "Degrees";
                         });

}  // namespace
}  // namespace sugarloop
